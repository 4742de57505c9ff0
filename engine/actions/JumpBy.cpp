/*
 * Adds a vertical arc to a straight move. The start position is recorded once, and update works
 * from it and progress alone, so rounding errors do not build up between frames.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/actions/Interpolation.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = autoreleased(new JumpBy());
    action->initWithJumps(duration, delta, height, jumps);
    return action;
}

JumpBy* JumpBy::clone() const {
    return withSameTag(create(_duration, _delta, _height, _jumps));
}

JumpBy* JumpBy::reverse() const {
    // Only the offset is negated; the height keeps its sign, so the hops still rise the same way.
    return create(_duration, -_delta, _height, _jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getPosition();
}

void JumpBy::update(float progress) {
    if (!_target) return;
    // Each hop is a parabola over its share of the time, 0 at both ends and `_height` between.
    float hop = std::fmod(progress * static_cast<float>(_jumps), 1.0f);
    // With 2 jumps and height 40, progress 0.25 gives hop 0.5 and lift 40. From progress 1 on,
    // lift is 0, so an overshooting ease starts no extra hop.
    float lift = progress >= 1.0f ? 0.0f : 4.0f * _height * hop * (1.0f - hop);
    Vec2 position = interpolation::lerp(_start, _start + _delta, progress);
    _target->setPosition(position.x, position.y + lift);
}

void JumpBy::initWithJumps(float duration, const Vec2& delta, float height, int jumps) {
    initWithDuration(duration);
    _delta = delta;
    _height = height;
    _jumps = jumps < 0 ? 0 : jumps;
}

}  // namespace engine
