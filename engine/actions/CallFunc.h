#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once, on the first step after it starts.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    // A call has no opposite: the reverse calls the same function.
    CallFunc* reverse() const override;
    void update(float progress) override;

private:
    CallFunc() = default;

    std::function<void()> _function;
};

}  // namespace engine
