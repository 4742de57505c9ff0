/*
 * Keeps the clock of a timed action: step() adds the delta to _elapsed and passes the resulting
 * progress, kept between 0 and 1, to update().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool ActionInterval::isDone() const {
    return !_firstTick && _elapsed + kTimeEpsilon >= _duration;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    advanceElapsed(dt);
    update(progress());
}

void ActionInterval::initWithDuration(float seconds) {
    // NaN would pass the sign test alone, so isfinite has to catch it.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        logWarning("Action", "invalid duration %f, using 0", static_cast<double>(seconds));
        seconds = 0.0f;
    }
    _duration = seconds;
}

void ActionInterval::advanceElapsed(float dt) {
    _firstTick = false;
    if (std::isfinite(dt) && dt > 0.0f) _elapsed += dt;
}

double ActionInterval::clampedElapsed() const {
    // At 0.299995 s of a 0.3 s action isDone() already holds, so the full duration is returned and
    // progress becomes exactly 1.
    return isDone() ? _duration : std::min<double>(_elapsed, _duration);
}

float ActionInterval::progress() const {
    if (_duration <= 0.0f) return 1.0f;
    return static_cast<float>(std::clamp(clampedElapsed() / _duration, 0.0, 1.0));
}

}  // namespace engine
