#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible; its reverse shows it.
class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float progress) override;

private:
    Hide() = default;
};

}  // namespace engine
