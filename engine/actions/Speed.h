#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs another action faster or slower: each step passes on the delta times the speed.
// It wraps any action, a repeat-forever included, and is done when the inner action is.
class Speed : public Action {
public:
    // Null (logged) when `action` is null; a negative or non-finite speed becomes 0.
    static Speed* create(Action* action, float speed);

    Action* getInnerAction() const { return _inner.get(); }
    float getSpeed() const { return _speed; }
    void setSpeed(float speed);

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override { return _inner->isDone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override { _inner->step(dt * _speed); }

private:
    explicit Speed(Action* action) : _inner(action) {}

    RefPtr<Action> _inner;
    float _speed = 1.0f;
};

}  // namespace engine
