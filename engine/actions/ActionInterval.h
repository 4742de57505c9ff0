#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that runs over a duration. Each step adds the frame's delta to the elapsed time
// and calls `update` with the progress. The first step counts its whole delta, so an action
// run before a frame starts moving in that frame and a 0.3 s move at 60 fps ends on frame 18.
// An action is never done before its first step, so even a zero duration gets its update(1).
class ActionInterval : public FiniteTimeAction {
public:
    // Differences below this are rounding noise of summed frame deltas, not time.
    static constexpr double kTimeEpsilon = 1e-5;

    float getElapsed() const { return static_cast<float>(_elapsed); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    // Negative or non-finite durations become 0, with a warning.
    void initWithDuration(float seconds);
    // Adds a step's delta to the elapsed time; negative or non-finite deltas count as 0.
    void advanceElapsed(float dt);
    // The elapsed time, capped at the duration and snapped to it once done.
    double clampedElapsed() const;
    // clampedElapsed() / duration; 1 for a zero duration.
    float progress() const;

    double _elapsed = 0.0;
    bool _firstTick = true;
};

}  // namespace engine
