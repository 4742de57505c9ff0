#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class Node;

// Calls a function with the action's target once, on the first step after it starts.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

    CallFuncN* clone() const override;
    // A call has no opposite: the reverse calls the same function.
    CallFuncN* reverse() const override;
    void update(float progress) override;

private:
    CallFuncN() = default;

    std::function<void(Node*)> _function;
};

}  // namespace engine
