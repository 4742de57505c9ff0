#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Flips the target's visibility; it is its own reverse.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override;
    ActionInstant* reverse() const override;
    void update(float progress) override;

private:
    ToggleVisibility() = default;
};

}  // namespace engine
