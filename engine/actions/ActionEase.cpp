#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
    // The inner action may choose its length when it starts (a random delay does).
    _duration = _inner->getDuration();
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    _inner->update(progress == 1.0f ? 1.0f : ease(progress));
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logError("Action", "an ease needs an action to wrap");
        return false;
    }
    _inner = action;
    initWithDuration(action->getDuration());
    return true;
}

}  // namespace engine
