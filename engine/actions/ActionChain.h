#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Plays finite actions one after another along a time line in seconds. Slot i plays
// actions[i % count], so a sequence is one pass over its actions, a repeat n passes over one
// action and a repeat-forever endless passes. Time is given as an absolute position, so the
// leftover of a step flows into the next slot and a long run does not drift.
//
// A slot is started when the time line reaches it and finished (update(1), stop) once the time
// passes its end; an action that takes no time runs with a step at its start, so instants
// inside fire on the step that completes their predecessor. The last slot of a finite chain
// is never finished here: it follows the time even past its end (eases that overshoot) and is
// stopped with the chain.
class ActionChain {
public:
    static constexpr size_t kEndless = SIZE_MAX;

    ActionChain(std::vector<RefPtr<FiniteTimeAction>> actions, size_t passes);

    void start(Node* target);
    void seek(double time);
    // Stops the running slot; a seek in progress returns at its next check.
    void stop();

    // The total length: exact for the slots played and the running one, the actions' present
    // durations for those still ahead (an action may choose its length when it starts).
    double estimatedDuration() const;
    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return _actions; }
    size_t getSlotCount() const { return _slotCount; }

private:
    FiniteTimeAction* actionAt(size_t slot) const;
    // False when the chain was stopped while the action fired.
    bool startSlot(FiniteTimeAction* action);
    double localProgress(double time, double duration) const;
    double remainingDurationFrom(size_t slot) const;

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    size_t _slotCount = 0;
    Node* _target = nullptr;
    size_t _slot = 0;
    double _slotStart = 0.0;
    bool _slotStarted = false;
};

}  // namespace engine
