/*
 * Wraps the director's scheduler for delayed and per-frame calls. The one instance is the target
 * of each timer, so a timer is found again by its key alone, and it is never deleted, which keeps
 * that target valid.
 */
#include "platform/QelUtilsTimer.h"

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace {
engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}
}  // namespace

QelUtilsTimer* QelUtilsTimer::getInstance() {
    static QelUtilsTimer* instance = new QelUtilsTimer();
    return instance;
}

void QelUtilsTimer::delayExecute(float seconds, const std::function<void(float)>& function) {
    // A fresh number per call keeps pending calls from sharing a key.
    std::string key = "_utilsTimer" + std::to_string(++_scheduledCalls);
    scheduler()->schedule(function, this, 0.0f, 0, seconds, false, key);
}

void QelUtilsTimer::scheduleEveryFrame(const std::function<void(float)>& step, float delay,
                                       const std::string& key) {
    scheduler()->schedule(step, this, 0.0f, engine::Scheduler::REPEAT_FOREVER, delay, false, key);
}

void QelUtilsTimer::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}
