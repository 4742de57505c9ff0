/*
 * Turns one absolute time into start, update and stop calls on a row of actions. start() only
 * rewinds the state; seek() starts the current slot, feeds it progress and walks over as many
 * slots as the time has passed. stop() clears _target, which is also how a seek in progress learns
 * that it must return.
 */
#include "engine/actions/ActionChain.h"

#include <cmath>

#include "engine/actions/ActionInterval.h"

namespace engine {

ActionChain::ActionChain(std::vector<RefPtr<FiniteTimeAction>> actions, size_t passes)
    : _actions(std::move(actions)) {
    // With no actions the slot count stays 0, so seek() never enters its loop and actionAt() never
    // divides by zero.
    if (_actions.empty()) return;
    _slotCount = passes == kEndless ? kEndless : _actions.size() * passes;
}

void ActionChain::start(Node* target) {
    _target = target;
    _slot = 0;
    _slotStart = 0.0;
    _slotStarted = false;
}

void ActionChain::seek(double time) {
    constexpr double eps = ActionInterval::kTimeEpsilon;
    size_t emptySlotsInARow = 0;
    while (_target && _slot < _slotCount) {
        FiniteTimeAction* action = actionAt(_slot);
        if (!_slotStarted && !startSlot(action)) return;
        // Read only after the slot has started, since starting may change the action's length.
        double duration = action->getDuration();
        double end = _slotStart + duration;
        bool last = _slot + 1 == _slotCount;
        // With durations 1 and 2 in one pass, seek(1.5) finishes slot 0, moves _slotStart to 1 and
        // gives slot 1 a progress of 0.25.
        if (last || time + eps < end) {
            if (duration > 0.0) action->update(static_cast<float>(localProgress(time, duration)));
            return;
        }
        if (duration > 0.0) {
            action->update(1.0f);
            // The update may have stopped the chain, and stop() has then already stopped this
            // action.
            if (!_target) return;
        }
        action->stop();
        _slotStarted = false;
        _slotStart = end;
        ++_slot;
        // An endless pass that takes no time runs once per seek instead of forever.
        emptySlotsInARow = duration > 0.0 ? 0 : emptySlotsInARow + 1;
        if (_slotCount == kEndless && emptySlotsInARow >= _actions.size()) return;
    }
}

void ActionChain::stop() {
    if (_slotStarted && _slot < _slotCount) actionAt(_slot)->stop();
    _slotStarted = false;
    _target = nullptr;
}

double ActionChain::estimatedDuration() const {
    return _slotStart + remainingDurationFrom(_slot);
}

FiniteTimeAction* ActionChain::actionAt(size_t slot) const {
    return _actions[slot % _actions.size()].get();
}

bool ActionChain::startSlot(FiniteTimeAction* action) {
    action->startWithTarget(_target);
    _slotStarted = true;
    if (action->getDuration() <= 0.0f) action->step(0.0f);
    return _target != nullptr;
}

double ActionChain::localProgress(double time, double duration) const {
    double end = _slotStart + duration;
    // Snaps rounding noise around the end to exactly 1, the value for which eases and curves take
    // their exact end.
    if (std::fabs(time - end) <= ActionInterval::kTimeEpsilon) return 1.0;
    double progress = (time - _slotStart) / duration;
    // Only the first slot follows an ease below its start; later ones were already reached.
    return _slot > 0 && progress < 0.0 ? 0.0 : progress;
}

double ActionChain::remainingDurationFrom(size_t slot) const {
    if (_slotCount == kEndless || slot >= _slotCount) return 0.0;
    size_t count = _actions.size();
    size_t remaining = _slotCount - slot;
    double total = 0.0;
    for (size_t i = 0; i < count && i < remaining; ++i) {
        // Slots slot + i, slot + i + count, ... play the same action.
        size_t plays = (remaining - i + count - 1) / count;
        // Three actions, two passes, from slot 1: five slots remain, so actions 1 and 2 count
        // twice and action 0 once.
        total += plays * static_cast<double>(actionAt(slot + i)->getDuration());
    }
    return total;
}

}  // namespace engine
