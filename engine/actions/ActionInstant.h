#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that takes no time. Starting it does nothing visible; its first step calls
// update(1), where subclasses do their work, and then it is done.
class ActionInstant : public FiniteTimeAction {
public:
    // The manager and the composite actions step an action before asking whether it is done,
    // so an instant runs exactly once.
    bool isDone() const override { return true; }
    void step(float dt) override { update(1.0f); }

    // Instants that support neither copying nor reversing keep these defaults: they log an
    // error and answer null.
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
};

}  // namespace engine
