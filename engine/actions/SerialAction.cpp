/*
 * Turns both ways of driving an interval action, by seconds and by progress, into seeks on one
 * chain. Each seek then refreshes the total duration.
 */
#include "engine/actions/SerialAction.h"

namespace engine {

SerialAction::SerialAction(std::vector<RefPtr<FiniteTimeAction>> actions, size_t passes)
    : _chain(std::move(actions), passes) {
    initWithDuration(static_cast<float>(_chain.estimatedDuration()));
}

void SerialAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _chain.start(target);
}

void SerialAction::stop() {
    _chain.stop();
    ActionInterval::stop();
}

void SerialAction::step(float dt) {
    advanceElapsed(dt);
    seek(clampedElapsed());
}

void SerialAction::update(float progress) {
    // Progress 0.5 of a 4 second total seeks to 2 seconds, using the duration known before this
    // seek.
    seek(static_cast<double>(progress) * _duration);
}

void SerialAction::seek(double time) {
    _chain.seek(time);
    // Actions ahead may have chosen their length as they started.
    _duration = static_cast<float>(_chain.estimatedDuration());
}

}  // namespace engine
