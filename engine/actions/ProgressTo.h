#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs a ProgressTimer's percentage from its current value to `percent`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);

    ProgressTo* clone() const override;
    // Back to where this one started; null (logged) before it has started.
    ProgressTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ProgressTo() = default;

    float _to = 0.0f;
    float _from = 0.0f;
    bool _started = false;
};

}  // namespace engine
