#pragma once

#include <climits>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scheduler/FrameBudget.h"

namespace engine {

// Per-frame updates ordered by priority, and keyed callbacks with interval, repeat and delay.
// Targets are opaque pointers (usually nodes); a key is unique per target. Callbacks may
// schedule and unschedule (themselves included) while they run; what is scheduled during an
// update starts with the next one.
//
// A keyed callback fires when the time accumulated since its last call reaches its interval
// (the first call waits for `delay` instead when one is given) and receives the time elapsed
// since its last call (since it was scheduled, for the first). It fires at most once a frame.
// The `paused` argument only applies to a target the scheduler does not know yet: a known
// target keeps its paused state (pausing an unknown target also remembers it).
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float dt)>;

    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;
    // Runs before everything else (the action manager uses it).
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler() override;

    // One frame: per-frame updates (lower priority first), then keyed callbacks, then the
    // main-thread queue. `dt` is scaled by the time scale. The frame budget starts afresh.
    void update(float dt);

    // Calls `callback` every `interval` seconds (0 = every frame), `repeat` more times after
    // the first (REPEAT_FOREVER for no end), first after `delay` seconds. Scheduling a key
    // again for the same target only changes its interval.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void scheduleUpdate(const Callback& callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    // Also forgets the target's paused state.
    void unscheduleAllForTarget(void* target);
    // Everything but the system-priority updates, which keep the engine itself running.
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Thread-safe: queues `function` to run on the main thread during the next update.
    void runOnMainThread(std::function<void()> function);

    // Shared by everything that finishes background loads on the main thread; starts afresh
    // with every update.
    FrameBudget& getFrameBudget() { return _frameBudget; }

private:
    struct Impl;
    Impl* _impl;
    float _timeScale = 1.0f;
    FrameBudget _frameBudget;
};

}  // namespace engine
