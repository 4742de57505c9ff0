#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the target by an offset in a number of hops of the given height (parabolic arcs).
class JumpBy : public ActionInterval {
public:
    // A negative number of jumps counts as 0 (a straight move).
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    JumpBy() = default;
    void initWithJumps(float duration, const Vec2& delta, float height, int jumps);

    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 0;
    Vec2 _start;
};

}  // namespace engine
