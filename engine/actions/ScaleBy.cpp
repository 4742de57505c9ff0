/*
 * Scales a node relative to the scale it has when the action starts. That start is captured once,
 * and each update blends from it towards start times factor, so steps do not compound.
 */
#include "engine/actions/ScaleBy.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = autoreleased(new ScaleBy());
    action->initWithDuration(duration);
    action->_factorX = factorX;
    action->_factorY = factorY;
    return action;
}

ScaleBy* ScaleBy::clone() const {
    return withSameTag(create(_duration, _factorX, _factorY));
}

ScaleBy* ScaleBy::reverse() const {
    // The inverse is 1 / factor, so 2 becomes 0.5; a zero factor has no inverse.
    if (_factorX == 0.0f || _factorY == 0.0f) {
        logError("Action", "a ScaleBy with a zero factor cannot be reversed");
        return nullptr;
    }
    return create(_duration, 1.0f / _factorX, 1.0f / _factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleBy::update(float progress) {
    if (!_target) return;
    // With start 2, factor 3 and progress 0.5, the end is 6 and the scale set is 4.
    _target->setScale(std::lerp(_startX, _startX * _factorX, progress),
                      std::lerp(_startY, _startY * _factorY, progress));
}

}  // namespace engine
