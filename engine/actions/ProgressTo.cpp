/*
 * Drives a ProgressTimer's percentage to a fixed end from the value read at start; startWithTarget
 * must run first, since update and reverse both use _from.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/2d/ProgressTimer.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* action = autoreleased(new ProgressTo());
    action->initWithDuration(duration);
    action->_to = percent;
    return action;
}

ProgressTo* ProgressTo::clone() const {
    ProgressTo* copy = create(_duration, _to);
    // The tag is set separately because create takes only the duration and the end percentage.
    copy->setTag(_tag);
    return copy;
}

ProgressTo* ProgressTo::reverse() const {
    if (!_started) {
        logError("Action", "ProgressTo can be reversed only once it has started");
        return nullptr;
    }
    return create(_duration, _from);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer) logWarning("Action", "ProgressTo needs a ProgressTimer target");
    _from = timer ? timer->getPercentage() : 0.0f;
    _started = true;
}

void ProgressTo::update(float progress) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) {
        // Not clamped here, so an overshooting ease passes values beyond _to: from 0 to 100,
        // progress 1.1 passes about 110.
        timer->setPercentage(_from + (_to - _from) * progress);
    }
}

}  // namespace engine
