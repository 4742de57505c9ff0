#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Hops the target to a position in its parent's space.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    // Hops back to where this one started; null (logged) before it has started.
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    JumpTo() = default;

    Vec2 _end;
    bool _started = false;
};

}  // namespace engine
