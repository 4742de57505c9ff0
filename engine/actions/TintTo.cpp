/*
 * Blends a node's colour from the one captured at start to a fixed end colour. The captured colour
 * is also what reverse tints back to.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/Interpolation.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = autoreleased(new TintTo());
    action->initWithDuration(duration);
    action->_end = color;
    return action;
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::clone() const {
    return withSameTag(create(_duration, _end));
}

TintTo* TintTo::reverse() const {
    // Without a start on a real target, _start holds no colour taken from a node, so there is
    // nothing to go back to.
    if (!startedForReverse(_started, "TintTo")) return nullptr;
    return create(_duration, _start);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _start = target->getColor();
    _started = true;
}

void TintTo::update(float progress) {
    if (_target) _target->setColor(interpolation::lerp(_start, _end, progress));
}

}  // namespace engine
