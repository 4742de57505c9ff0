#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise), the short way round: from 350 to 10
// it turns 20 degrees forward. It ends on exactly the angle given.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    RotateTo* clone() const override;
    // A turn back to the angle this one started from; null (logged) before it has started.
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateTo() = default;

    float _end = 0.0f;
    float _start = 0.0f;
    float _startedFrom = 0.0f;
    bool _started = false;
};

}  // namespace engine
