/*
 * Plays several actions side by side on one clock. Steps and eased updates both end in play, which
 * gives each action its own fraction of its own duration and keeps a finished flag per action, so
 * that completed ones are not run again. Starting clears those flags and measures the length anew.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/ActionList.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = autoreleased(new Spawn(action_list::retainAll(actions, "Spawn")));
    return spawn;
}

// The flags are sized from the member, not the moved-from parameter; this relies on _actions being
// declared before _finished.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : _actions(std::move(actions)), _finished(_actions.size(), 0) {
    initWithDuration(longestDuration());
}

Spawn* Spawn::clone() const {
    auto copies =
        action_list::transformAll(_actions, [](FiniteTimeAction* a) { return a->clone(); });
    if (copies.size() != _actions.size()) return nullptr;
    return withSameTag(create(copies));
}

Spawn* Spawn::reverse() const {
    float longest = _duration;
    auto reversed = action_list::transformAll(_actions, [longest](FiniteTimeAction* a) {
        FiniteTimeAction* back = a->reverse();
        if (!back || a->getDuration() >= longest) return back;
        // With a longest of 3 seconds, a 1 second action waits 2 and then runs reversed. The cast
        // gives both returns of the lambda the same type.
        return static_cast<FiniteTimeAction*>(
            Sequence::create(DelayTime::create(longest - a->getDuration()), back));
    });
    if (reversed.size() != _actions.size()) {
        logError("Action", "Spawn: an action in it cannot be reversed");
        return nullptr;
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& action : _actions) action->startWithTarget(target);
    std::fill(_finished.begin(), _finished.end(), 0);
    // Measured after the actions have started, as an action may settle its length only then.
    _duration = longestDuration();
}

void Spawn::stop() {
    for (auto& action : _actions) action->stop();
    ActionInterval::stop();
}

void Spawn::step(float dt) {
    advanceElapsed(dt);
    play(clampedElapsed(), progress());
}

void Spawn::update(float progress) {
    play(static_cast<double>(progress) * _duration, progress);
}

float Spawn::longestDuration() const {
    float longest = 0.0f;
    for (const auto& action : _actions) longest = std::max(longest, action->getDuration());
    return longest;
}

void Spawn::play(double time, float progress) {
    bool overshoot = progress < 0.0f || progress > 1.0f;
    // The target is checked on every pass, so the loop ends if an action's effect clears it.
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        FiniteTimeAction* action = _actions[i].get();
        double duration = action->getDuration();
        if (_finished[i] && !overshoot) continue;
        if (duration <= 0.0) {
            if (!_finished[i]) action->step(0.0f);
            _finished[i] = 1;
            continue;
        }
        // The small tolerance lets rounding in the summed time still count as the end, and the
        // action then gets exactly 1.
        bool reached = time + kTimeEpsilon >= duration;
        float local = overshoot ? progress : (reached ? 1.0f : static_cast<float>(time / duration));
        action->update(local);
        if (reached && !overshoot) _finished[i] = 1;
    }
}

}  // namespace engine
