#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible; its reverse hides it.
class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float progress) override;

private:
    Show() = default;
};

}  // namespace engine
