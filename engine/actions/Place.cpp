/*
 * Sets a position in update, after startWithTarget has saved the old one for reverse.
 */
#include "engine/actions/Place.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = autoreleased(new Place());
    action->_position = position;
    return action;
}

Place* Place::clone() const {
    return withSameTag(create(_position));
}

Place* Place::reverse() const {
    if (!startedForReverse(_started, "Place")) return nullptr;
    return create(_previous);
}

void Place::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    if (!target) return;
    // Must be read before update runs, since that overwrites the position and the old one would be
    // lost.
    _previous = target->getPosition();
    _started = true;
}

void Place::update(float progress) {
    if (_target) _target->setPosition(_position);
}

}  // namespace engine
