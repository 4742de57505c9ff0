#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, with cleanup (its actions and schedules stop). Placed
// last in a sequence: "fade out, then go away".
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

    RemoveSelf* clone() const override;
    // A removal cannot be undone: logs an error and answers null.
    ActionInstant* reverse() const override;
    void update(float progress) override;

private:
    RemoveSelf() = default;
};

}  // namespace engine
