/*
 * Switches a node's visibility on and off over the duration and puts back the visibility it had at
 * the start, both at full progress and when stopped early.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    auto* action = autoreleased(new Blink());
    action->initWithDuration(duration);
    if (blinks < 0) {
        logWarning("Action", "Blink: %d blinks, using 0", blinks);
        blinks = 0;
    }
    action->_blinks = blinks;
    return action;
}

Blink* Blink::clone() const {
    return withSameTag(create(_duration, _blinks));
}

Blink* Blink::reverse() const {
    return create(_duration, _blinks);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _originalVisible = target->isVisible();
}

void Blink::stop() {
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float progress) {
    // With no blinks the visibility is left alone.
    if (!_target || _blinks == 0) return;
    if (progress >= 1.0f) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink is hidden for its first half and visible for its second: with 3 blinks, progress
    // 0.1 gives phase 0.3, hidden, and 0.25 gives 0.75, visible.
    float phase = std::fmod(progress * static_cast<float>(_blinks), 1.0f);
    _target->setVisible(phase >= 0.5f);
}

}  // namespace engine
