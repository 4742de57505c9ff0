#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionChain.h"

namespace engine {

// Runs an action over and over until it is removed; never done. Time is kept as one running
// total, so a repeated 0.5 s delay fires exactly every 30 frames at 60 fps however long it
// runs. An action that takes no time runs once per step.
class RepeatForever : public Action {
public:
    // Null (logged) when `action` is null.
    static RepeatForever* create(FiniteTimeAction* action);

    FiniteTimeAction* getInnerAction() const { return _chain.getActions().front().get(); }

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

private:
    explicit RepeatForever(FiniteTimeAction* action);

    ActionChain _chain;
    double _elapsed = 0.0;
};

}  // namespace engine
