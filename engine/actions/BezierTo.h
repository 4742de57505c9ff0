#pragma once

#include "engine/actions/BezierBy.h"

namespace engine {

// Moves the target along a cubic Bézier curve whose points are in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    // The curve travelled back to where this one started; null (logged) before it has started.
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    BezierTo() = default;

    BezierConfig _absolute;
    bool _started = false;
};

}  // namespace engine
