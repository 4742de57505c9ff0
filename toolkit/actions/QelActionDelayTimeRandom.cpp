/*
 * Draws a random duration between two bounds and restarts the plain delay with it each time the
 * action starts.
 */
#include "toolkit/actions/QelActionDelayTimeRandom.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "platform/QelUtils.h"

namespace {

constexpr float kStepsPerSecond = 10000.0f;
// Far beyond any real wait; keeps the conversion to an integer defined.
constexpr double kMostSteps = 1e15;

}  // namespace

QelActionDelayTimeRandom::QelActionDelayTimeRandom(float minSeconds, float maxSeconds)
    : _min(minSeconds), _max(maxSeconds) {
    // Negated so that a maximum that is not a number also falls back to the minimum; a plain
    // less-than test would let it through.
    if (!(maxSeconds >= minSeconds)) {
        QelUtils::log("QelActionDelayTimeRandom", "max below min: waits min");
        _max = _min;
    }
}

QelActionDelayTimeRandom* QelActionDelayTimeRandom::create(float minSeconds, float maxSeconds) {
    auto* action = engine::autoreleased(new QelActionDelayTimeRandom(minSeconds, maxSeconds));
    action->initWithDuration(action->getNewDuration());
    return action;
}

float QelActionDelayTimeRandom::getNewDuration() const {
    // For 0.5 to 2 seconds the range is 15000 steps; a draw of 5000 gives 0.5 + 0.5 = 1 second.
    const double range = static_cast<double>(_max - _min) * kStepsPerSecond;
    const auto steps = static_cast<long>(std::min(range, kMostSteps));
    return _min + static_cast<float>(QelUtils::randomInt(steps)) / kStepsPerSecond;
}

void QelActionDelayTimeRandom::startWithTarget(engine::Node* target) {
    // The new duration must be in place before the base class starts.
    initWithDuration(getNewDuration());
    engine::DelayTime::startWithTarget(target);
}
