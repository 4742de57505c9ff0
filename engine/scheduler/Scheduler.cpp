/*
 * Runs per-frame updates, then interval timers, then functions queued through runOnMainThread,
 * once per Scheduler::update. The entry lists own the memory and set the running order, while a
 * map from target to state holds raw pointers for lookup, pausing and removal. During an update
 * the main lists neither grow nor shrink: new entries wait in pending lists and removed ones are
 * only flagged, and both are settled at the end. The map changes at once, so a callback sees the
 * effect of its own schedule and unschedule calls. Only the function queue is locked.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

namespace {

constexpr const char* kTag = "Scheduler";
// Frame deltas are floats; without a little slack 6 x 1/60 s would not reach 0.1 s.
constexpr double kTimeEpsilon = 1e-6;

struct UpdateEntry {
    Scheduler::Callback callback;
    void* target = nullptr;
    int priority = 0;
    // Copy of the target's pause state, so that walking the list needs no map lookup; pauseEntries
    // keeps the two in step.
    bool paused = false;
    bool removed = false;
};

// One keyed callback of a target. The time compared with the threshold and the time reported to
// the callback are counted apart, because the first may carry a remainder over to the next call.
struct Timer {
    Scheduler::Callback callback;
    void* target = nullptr;
    std::string key;
    float interval = 0.0f;
    unsigned int repeat = Scheduler::REPEAT_FOREVER;
    float delay = 0.0f;
    double accumulated = 0.0;
    double sinceLastCall = 0.0;
    unsigned int timesExecuted = 0;
    bool waitingForDelay = false;
    bool paused = false;
    bool removed = false;

    // The delay replaces the first interval instead of adding to it: with delay 0.5 and interval
    // 0.1 the calls are due at 0.5, 0.6, 0.7.
    double threshold() const { return waitingForDelay ? delay : interval; }
    // Asked before timesExecuted is raised, so repeat counts the calls after the first. With
    // repeat 2 the checks see 0, 1 and 2, and the third call is the last.
    bool isLastCall() const {
        return repeat != Scheduler::REPEAT_FOREVER && timesExecuted >= repeat;
    }
};

// What the scheduler knows about one target. Kept while the target has entries or is paused.
struct TargetState {
    bool paused = false;
    UpdateEntry* update = nullptr;
    std::vector<Timer*> timers;

    // A paused target is remembered even without entries, so that whatever it schedules later
    // starts paused.
    bool isUnused() const { return !paused && !update && timers.empty(); }
};

template <typename T>
void eraseRemoved(std::vector<std::unique_ptr<T>>& entries) {
    std::erase_if(entries, [](const std::unique_ptr<T>& e) { return e->removed; });
}

}  // namespace

struct Scheduler::Impl {
    // Sorted by priority, equal priorities in the order they were scheduled.
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<Timer>> timers;
    // Scheduled while an update runs; merged once it is over.
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates;
    std::vector<std::unique_ptr<Timer>> pendingTimers;
    // References to an element survive inserts and the erasure of other elements, so a TargetState
    // stays valid until forgetIfUnused erases that very target.
    std::unordered_map<const void*, TargetState> targets;
    bool updating = false;
    bool hasRemoved = false;

    std::mutex queueMutex;
    std::vector<std::function<void()>> queued;
    // Empty between runs, which is what lets the swap leave an empty queue behind.
    std::vector<std::function<void()>> draining;

    // The pause argument counts only for a target not yet known; a known one keeps its present
    // state.
    TargetState& stateFor(void* target, bool pausedIfNew) {
        auto [it, inserted] = targets.try_emplace(target);
        if (inserted) it->second.paused = pausedIfNew;
        return it->second;
    }

    TargetState* findState(const void* target) {
        auto it = targets.find(target);
        return it == targets.end() ? nullptr : &it->second;
    }

    Timer* findTimer(const void* target, const std::string& key) {
        TargetState* state = findState(target);
        if (!state) return nullptr;
        for (Timer* timer : state->timers) {
            if (timer->key == key) return timer;
        }
        return nullptr;
    }

    void forgetIfUnused(const void* target) {
        auto it = targets.find(target);
        if (it != targets.end() && it->second.isUnused()) targets.erase(it);
    }

    // Entries are only marked here; their memory (and the callback that may be running) lives
    // until no update is walking the lists.
    void removeTimer(Timer* timer) {
        TargetState* state = findState(timer->target);
        if (state) std::erase(state->timers, timer);
        timer->removed = true;
        hasRemoved = true;
        forgetIfUnused(timer->target);
        // Outside an update this frees the timer, so callers must not touch the pointer
        // afterwards.
        compactUnlessUpdating();
    }

    void removeUpdate(UpdateEntry* entry) {
        TargetState* state = findState(entry->target);
        if (state && state->update == entry) state->update = nullptr;
        entry->removed = true;
        hasRemoved = true;
        forgetIfUnused(entry->target);
        compactUnlessUpdating();
    }

    void compactUnlessUpdating() {
        if (updating || !hasRemoved) return;
        eraseRemoved(updates);
        eraseRemoved(timers);
        eraseRemoved(pendingUpdates);
        eraseRemoved(pendingTimers);
        hasRemoved = false;
    }

    void insertUpdate(std::unique_ptr<UpdateEntry> entry) {
        // upper_bound lands behind equal priorities: a new 0 put into 0, 0, 5 becomes the third
        // entry.
        auto pos = std::upper_bound(updates.begin(), updates.end(), entry->priority,
                                    [](int priority, const std::unique_ptr<UpdateEntry>& e) {
                                        return priority < e->priority;
                                    });
        updates.insert(pos, std::move(entry));
    }

    void addUpdate(std::unique_ptr<UpdateEntry> entry) {
        if (updating) {
            pendingUpdates.push_back(std::move(entry));
        } else {
            insertUpdate(std::move(entry));
        }
    }

    void addTimer(std::unique_ptr<Timer> timer) {
        (updating ? pendingTimers : timers).push_back(std::move(timer));
    }

    void mergePending() {
        for (auto& entry : pendingUpdates) insertUpdate(std::move(entry));
        pendingUpdates.clear();
        for (auto& timer : pendingTimers) timers.push_back(std::move(timer));
        pendingTimers.clear();
    }

    void runUpdates(float dt) {
        // The size cannot change during the walk, since additions go to the pending list and
        // removals only set a flag. An entry removed by an earlier callback is therefore still
        // here and is skipped by its flag.
        for (size_t i = 0, n = updates.size(); i < n; ++i) {
            UpdateEntry& entry = *updates[i];
            if (!entry.paused && !entry.removed) entry.callback(dt);
        }
    }

    void runTimers(float dt) {
        for (size_t i = 0, n = timers.size(); i < n; ++i) {
            Timer& timer = *timers[i];
            if (!timer.paused && !timer.removed) tick(timer, dt);
        }
    }

    void tick(Timer& timer, float dt) {
        timer.accumulated += dt;
        timer.sinceLastCall += dt;
        if (timer.accumulated + kTimeEpsilon < timer.threshold()) return;

        // The callback gets the whole scaled time since its last call, including any part that the
        // catch-up rule below discards.
        auto passed = static_cast<float>(timer.sinceLastCall);
        timer.sinceLastCall = 0.0;
        // The remainder is carried over to keep the average rate: at interval 0.1, reaching 0.12
        // leaves 0.02, while reaching 0.35 would leave 0.25 and is reset to zero. The slack can
        // let a call through slightly early, hence the clamp.
        timer.accumulated = std::max(0.0, timer.accumulated - timer.threshold());
        // A frame longer than the interval fires once, not in a burst to catch up.
        if (timer.accumulated >= timer.interval) timer.accumulated = 0.0;
        // Cleared only after the subtraction above, which still has to use the delay as its
        // threshold.
        timer.waitingForDelay = false;
        bool last = timer.isLastCall();
        ++timer.timesExecuted;
        // Removed before the call so that the callback may schedule the same key afresh.
        if (last) removeTimer(&timer);
        // The timer is still alive here even if it was just removed, because ticks run only while
        // updating is set and that holds back the freeing.
        timer.callback(passed);
    }

    void runMainThreadQueue() {
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            if (queued.empty()) return;
            draining.swap(queued);
        }
        // Runs without the lock, so a function may queue another one without deadlock; that one
        // waits for the next update.
        for (auto& function : draining) function();
        draining.clear();
    }

    // Reaches entries still in the pending lists too, since the state points to them from the
    // moment they are scheduled.
    void pauseEntries(TargetState& state, bool paused) {
        state.paused = paused;
        if (state.update) state.update->paused = paused;
        for (Timer* timer : state.timers) timer->paused = paused;
    }
};

Scheduler::Scheduler() : _impl(new Impl) {}

Scheduler::~Scheduler() {
    delete _impl;
}

void Scheduler::update(float dt) {
    if (_impl->updating) {
        logError(kTag, "update called from inside an update; ignored");
        return;
    }
    // A callback may drop the last reference to this scheduler.
    RefPtr<Scheduler> keepAlive(this);
    // A negative product counts as no time. At zero, updates and zero-interval timers are still
    // called, with a delta of 0.
    float scaled = std::max(0.0f, dt * _timeScale);
    _frameBudget.startFrame();
    _impl->updating = true;
    _impl->runUpdates(scaled);
    _impl->runTimers(scaled);
    _impl->runMainThreadQueue();
    // The flag must drop first, or compaction would return at once. Compaction then discards
    // entries both scheduled and removed during this update, before the merge moves the remaining
    // ones into the main lists.
    _impl->updating = false;
    _impl->compactUnlessUpdating();
    _impl->mergePending();
}

void Scheduler::schedule(const Callback& callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    if (!callback || key.empty()) {
        logError(kTag, "schedule: a callback and a key are needed (key \"%s\")", key.c_str());
        return;
    }
    // Scheduling a known key again changes only its interval; the callback, repeat count, delay
    // and time already counted stay as they were.
    if (Timer* existing = _impl->findTimer(target, key)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->waitingForDelay = timer->delay > 0.0f;
    TargetState& state = _impl->stateFor(target, paused);
    // Taken from the state rather than the argument, so a timer added to a paused target is paused
    // as well.
    timer->paused = state.paused;
    state.timers.push_back(timer.get());
    _impl->addTimer(std::move(timer));
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = _impl->findTimer(target, key)) _impl->removeTimer(timer);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return _impl->findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(const Callback& callback, void* target, int priority, bool paused) {
    if (!callback) {
        logError(kTag, "scheduleUpdate: no callback");
        return;
    }
    TargetState& state = _impl->stateFor(target, paused);
    if (state.update) {
        // Same priority: keep the running entry (its callback may be the caller).
        if (state.update->priority == priority) return;
        // The state reference may dangle after this call: an unpaused target with no timers is
        // erased together with its only entry.
        _impl->removeUpdate(state.update);
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = callback;
    entry->target = target;
    entry->priority = priority;
    // removeUpdate may have forgotten the state; look it up again.
    TargetState& current = _impl->stateFor(target, paused);
    entry->paused = current.paused;
    current.update = entry.get();
    _impl->addUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    TargetState* state = _impl->findState(target);
    if (state && state->update) _impl->removeUpdate(state->update);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    TargetState* state = _impl->findState(target);
    if (!state) return;
    // Unpausing lets the state count as unused once its last entry is gone.
    state->paused = false;
    // Copies: each removal edits the state's lists and may erase the state.
    std::vector<Timer*> timers = state->timers;
    UpdateEntry* update = state->update;
    for (Timer* timer : timers) _impl->removeTimer(timer);
    if (update) _impl->removeUpdate(update);
    // Covers a target that was paused but had no entries, where no removal above would have erased
    // the state.
    _impl->forgetIfUnused(target);
}

void Scheduler::unscheduleAll() {
    // Collected first, because removals can erase elements of the map being iterated.
    std::vector<Timer*> timers;
    std::vector<UpdateEntry*> updates;
    for (const auto& [target, state] : _impl->targets) {
        timers.insert(timers.end(), state.timers.begin(), state.timers.end());
        // System-priority updates survive, but timers are removed whatever their target; paused
        // targets stay paused.
        if (state.update && state.update->priority != PRIORITY_SYSTEM) {
            updates.push_back(state.update);
        }
    }
    for (Timer* timer : timers) _impl->removeTimer(timer);
    for (UpdateEntry* update : updates) _impl->removeUpdate(update);
}

void Scheduler::pauseTarget(void* target) {
    // Creates a state for an unknown target, so pausing before scheduling anything works.
    _impl->pauseEntries(_impl->stateFor(target, true), true);
}

void Scheduler::resumeTarget(void* target) {
    TargetState* state = _impl->findState(target);
    if (!state) return;
    _impl->pauseEntries(*state, false);
    // A state kept only for its pause has no further use once resumed.
    _impl->forgetIfUnused(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    TargetState* state = _impl->findState(target);
    return state && state->paused;
}

void Scheduler::runOnMainThread(std::function<void()> function) {
    if (!function) return;
    // The lock covers just the append, so a caller on another thread never waits for queued
    // functions to run.
    std::lock_guard<std::mutex> lock(_impl->queueMutex);
    _impl->queued.push_back(std::move(function));
}

}  // namespace engine
