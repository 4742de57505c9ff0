#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Adds signed amounts to the target's red, green and blue channels (each kept in 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintBy() = default;
    static uint8_t channel(uint8_t start, int16_t delta, float progress);

    int16_t _deltaRed = 0;
    int16_t _deltaGreen = 0;
    int16_t _deltaBlue = 0;
    uint8_t _startRed = 255;
    uint8_t _startGreen = 255;
    uint8_t _startBlue = 255;
};

}  // namespace engine
