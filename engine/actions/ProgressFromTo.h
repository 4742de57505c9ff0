#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs a ProgressTimer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ProgressFromTo() = default;

    float _from = 0.0f;
    float _to = 0.0f;
};

}  // namespace engine
