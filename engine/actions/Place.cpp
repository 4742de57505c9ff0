#include "engine/actions/Place.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->_position = position;
    action->autorelease();
    return action;
}

Place* Place::clone() const { return withSameTag(create(_position)); }

Place* Place::reverse() const {
    if (!_started) {
        logError("Action", "Place can be reversed only once it has started");
        return nullptr;
    }
    return create(_previous);
}

void Place::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    if (!target) return;
    _previous = target->getPosition();
    _started = true;
}

void Place::update(float progress) {
    if (_target) _target->setPosition(_position);
}

}  // namespace engine
