#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the target by an offset from wherever it is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    MoveBy() = default;

    Vec2 _delta;
    Vec2 _start;
    Vec2 _end;
};

}  // namespace engine
