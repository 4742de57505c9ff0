/*
 * Delays two session events through the director's scheduler, counts each one when it fires, then
 * hands the app id and store address to PeripheryHooks. Both events share the same hand-over and
 * differ only in key and counter.
 */
#include "app/SessionTimer.h"

#include "app/PeripheryHooks.h"
#include "config/CommonTemplate.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace {
constexpr const char* kStartKey = "SessionTimer.start";
constexpr const char* kResumeKey = "SessionTimer.resume";

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

std::string commonValue(const char* key) {
    const CommonTemplate* record = ConfigDataTemplate<CommonTemplate>::Tem(key);
    // A missing record becomes an empty string, so the hook is still called, with empty values.
    return record ? record->Value : std::string();
}
}  // namespace

SessionTimer::~SessionTimer() {
    // The application outlives the director at exit; its schedules went with the director.
    if (engine::Director::hasInstance()) scheduler()->unscheduleAllForTarget(this);
}

void SessionTimer::sessionStart() {
    // With a repeat count of zero the callback runs once, after the two-second delay. The start
    // and resume keys differ so that both can be pending for this target.
    scheduler()->schedule([this](float dt) { onSessionStartTimer(dt); }, this, 0.0f, 0,
                          kDelaySeconds, false, kStartKey);
}

void SessionTimer::sessionResume() {
    scheduler()->schedule([this](float dt) { onSessionResumeTimer(dt); }, this, 0.0f, 0,
                          kDelaySeconds, false, kResumeKey);
}

void SessionTimer::onSessionStartTimer(float) {
    ++_starts;
    handOverToPeriphery();
}

void SessionTimer::onSessionResumeTimer(float) {
    ++_resumes;
    handOverToPeriphery();
}

void SessionTimer::handOverToPeriphery() {
    // On this channel nothing is started, though the caller has already raised its counter.
    if (PeripheryHooks::storeChannel() == "Huawei_InTouch") return;
    PeripheryHooks::startSessionServices(commonValue("Google:THIS_APP_ID"),
                                         commonValue("Google:THIS_APP_STORE_URL"));
}
