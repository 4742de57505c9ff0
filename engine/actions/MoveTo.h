#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the target in a straight line from where it is to a position in its parent's space.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    // A move back to where this one started; null (logged) before it has started.
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    MoveTo() = default;

    Vec2 _end;
    Vec2 _start;
    bool _started = false;
};

}  // namespace engine
