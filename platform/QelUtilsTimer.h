#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// The scheduler target behind delayed execution and volume fades: one instance, created on
// first use and kept for the process.
class QelUtilsTimer : public engine::Ref {
public:
    static QelUtilsTimer* getInstance();

    // Schedules `function` once after `seconds` under "_utilsTimer<n>".
    void delayExecute(float seconds, const std::function<void(float)>& function);
    // Every frame after `delay` until unscheduled with `unschedule(key)`.
    void scheduleEveryFrame(const std::function<void(float)>& step, float delay,
                            const std::string& key);
    void unschedule(const std::string& key);

private:
    QelUtilsTimer() = default;
    unsigned int _scheduledCalls = 0;
};
