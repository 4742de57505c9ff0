/*
 * Wraps one action and scales the time it receives. Start, stop, copy and reverse are all
 * forwarded to the inner action, and the reversed or copied wrapper keeps the same speed.
 */
#include "engine/actions/Speed.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) {
    if (!action) {
        logError("Action", "Speed needs an action");
        return nullptr;
    }
    auto* wrapper = autoreleased(new Speed(action));
    wrapper->setSpeed(speed);
    return wrapper;
}

void Speed::setSpeed(float speed) {
    // The finite check is needed because NaN would pass the comparison with 0. At speed 0 the
    // inner action is still stepped, with a delta of zero.
    if (!std::isfinite(speed) || speed < 0.0f) {
        logWarning("Action", "Speed: invalid speed %f, using 0", static_cast<double>(speed));
        speed = 0.0f;
    }
    _speed = speed;
}

Speed* Speed::clone() const {
    Action* copy = _inner->clone();
    return copy ? withSameTag(create(copy, _speed)) : nullptr;
}

Speed* Speed::reverse() const {
    Action* reversed = _inner->reverse();
    return reversed ? create(reversed, _speed) : nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

}  // namespace engine
