/*
 * Moves a node along a cubic curve stored as offsets from its starting position. startWithTarget()
 * records that position in _start and update() adds the curve's offset to it, so a subclass only
 * has to fill _relative to reuse the motion.
 */
#include "engine/actions/BezierBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// One coordinate of the cubic through 0, c1, c2 and end at t.
float cubicBezier(float c1, float c2, float end, float t) {
    // The start point is 0, so its term drops out. At t = 0.5 c1 and c2 weigh 0.375 each and end
    // 0.125.
    float u = 1.0f - t;
    return 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * end;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = autoreleased(new BezierBy());
    action->initWithConfig(duration, config);
    return action;
}

BezierBy* BezierBy::clone() const {
    return withSameTag(create(_duration, _relative));
}

BezierBy* BezierBy::reverse() const {
    const Vec2& end = _relative.endPosition;
    // Offsets are now measured from the old end: controls (2,5), (8,5) and end (10,0) become
    // (-2,5), (-8,5) and (-10,0).
    return create(_duration, {_relative.controlPoint2 - end, _relative.controlPoint1 - end, -end});
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getPosition();
}

void BezierBy::update(float progress) {
    if (!_target) return;
    if (progress == 1.0f) {
        _target->setPosition(_start + _relative.endPosition);
        return;
    }
    const BezierConfig& c = _relative;
    Vec2 offset{cubicBezier(c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, progress),
                cubicBezier(c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, progress)};
    _target->setPosition(_start + offset);
}

void BezierBy::initWithConfig(float duration, const BezierConfig& config) {
    initWithDuration(duration);
    _relative = config;
}

}  // namespace engine
