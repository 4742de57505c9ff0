#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle in degrees (clockwise for positive angles).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateBy() = default;

    float _delta = 0.0f;
    float _start = 0.0f;
};

}  // namespace engine
