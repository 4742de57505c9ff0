#pragma once

#include "engine/actions/DelayTime.h"

// Waits a random time in [min, max), in steps of 0.1 ms, drawn anew each time it starts
// (so inside a repeat every pass waits its own time). Copies and reverses are plain delays
// of the time drawn last.
class QelActionDelayTimeRandom : public engine::DelayTime {
public:
    static QelActionDelayTimeRandom* create(float minSeconds, float maxSeconds);

    void startWithTarget(engine::Node* target) override;
    float getNewDuration() const;
    float getMinDuration() const { return _min; }
    float getMaxDuration() const { return _max; }

private:
    QelActionDelayTimeRandom(float minSeconds, float maxSeconds);

    float _min;
    float _max;
};
