#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's opacity from its present value to the given one (0..255).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    // A fade back to the opacity this one started from; null (logged) before it has started.
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo() = default;
    void initWithOpacity(float duration, uint8_t opacity);

    uint8_t _end = 255;
    uint8_t _start = 255;
    bool _started = false;
};

}  // namespace engine
