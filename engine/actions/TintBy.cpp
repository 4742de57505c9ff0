/*
 * Shifts a node's colour by signed channel amounts, starting from the colour read when the action
 * starts. Each update recomputes the three channels from that start, so rounding and clamping
 * never build up between steps.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = autoreleased(new TintBy());
    action->initWithDuration(duration);
    action->_deltaRed = deltaRed;
    action->_deltaGreen = deltaGreen;
    action->_deltaBlue = deltaBlue;
    return action;
}

TintBy* TintBy::clone() const {
    return withSameTag(create(_duration, _deltaRed, _deltaGreen, _deltaBlue));
}

TintBy* TintBy::reverse() const {
    return create(_duration, static_cast<int16_t>(-_deltaRed), static_cast<int16_t>(-_deltaGreen),
                  static_cast<int16_t>(-_deltaBlue));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    const Color3B& color = target->getColor();
    _startRed = color.r;
    _startGreen = color.g;
    _startBlue = color.b;
}

void TintBy::update(float progress) {
    if (!_target) return;
    _target->setColor({channel(_startRed, _deltaRed, progress),
                       channel(_startGreen, _deltaGreen, progress),
                       channel(_startBlue, _deltaBlue, progress)});
}

uint8_t TintBy::channel(uint8_t start, int16_t delta, float progress) {
    // Rounding comes first because the cast would drop the fraction. The clamp must precede the
    // cast, as a float outside the range of uint8_t has no defined conversion: start 200 with
    // delta 100 gives 250 halfway and 300, held to 255, at the end.
    float value = std::round(static_cast<float>(start) + static_cast<float>(delta) * progress);
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace engine
