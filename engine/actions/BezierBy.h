#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// A cubic Bézier path: two control points and the end, all relative to the start for
// BezierBy and in the parent's space for BezierTo.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the target along a cubic Bézier curve given relative to where it starts.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    // The same curve travelled backwards.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    BezierBy() = default;
    void initWithConfig(float duration, const BezierConfig& config);

    // The curve in use, relative to `_start`.
    BezierConfig _relative;
    Vec2 _start;
};

}  // namespace engine
