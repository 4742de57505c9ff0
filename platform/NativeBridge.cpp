/*
 * Carries numbered actions from the game to the current host, and the host's reports back into the
 * engine and the game. Outgoing calls fetch the host anew and forward to it. Incoming reports are
 * sorted in cppcallback: low memory first, then named events, then the kinds with a built-in
 * effect or announcement; what is left goes through the scheduler to the one pending function.
 * Answers are not matched to actions by kind, so the order of sending decides who hears them.
 */
#include "platform/NativeBridge.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/BridgeAction.h"
#include "platform/NativeBridgeHost.h"
#include "platform/QelUtils.h"

namespace {

constexpr const char* kTag = "NativeBridge";
constexpr float kAnnounceDelay = 0.1f;

// The mutex guards `host` alone; the other fields rely on being used from one thread.
struct BridgeState {
    std::mutex hostMutex;
    std::shared_ptr<NativeBridgeHost> host;
    // Main thread only from here on.
    NativeBridge::Callback pending;
    int lastCallbackType = 0;
    int deliveredKind = 0;
    std::map<int, std::string> keptAnswers;
};

BridgeState& state() {
    // Never deleted, so a call made while static objects are being destroyed still finds it.
    static BridgeState* const instance = new BridgeState();
    return *instance;
}

void dispatchCustomEvent(const std::string& name, const std::string& text) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        name, const_cast<char*>(text.c_str()));
}

// Kinds the host reports and the game hears as custom events, a tenth of a second later.
struct Announcement {
    int kind;
    const char* event;
    const char* text;
};

// Kinds may share an event and differ in the text, as the three sornMoreGameEvent rows do. The
// interstitial started and closed kinds also appear in applyEngineEffect, so one report of them
// does both.
constexpr Announcement kAnnouncements[] = {
    {BridgeAction::kMoreGameShownKind, "sornMoreGameEvent", "show"},
    {BridgeAction::kMoreGameClosedKind, "sornMoreGameEvent", "close"},
    {BridgeAction::kMoreGameSelectedKind, "sornMoreGameEvent", "selected"},
    {BridgeAction::kInterstitialStartedKind, "sornInterstitialStartedNotif", ""},
    {BridgeAction::kInterstitialClosedKind, "sornInterstitialClosedNotif", ""},
    {BridgeAction::kInterstitialFailedKind, "sornInterstitialFailNotif", ""},
    {BridgeAction::kAdsClickKind, "sornAdsClick", ""},
    {BridgeAction::kOfferwallKind, "sornOfferwallNotifi", ""},
};

// What the host's report does to the engine itself; false when it does nothing.
bool applyEngineEffect(int kind) {
    engine::Director* director = engine::Director::getInstance();
    switch (kind) {
        case BridgeAction::kQuitKind:
            director->end();
            return true;
        case BridgeAction::kSoundPauseKind:
            QelUtils::pauseGameSound();
            return true;
        case BridgeAction::kSoundResumeKind:
        case BridgeAction::kSoundResumeAgainKind:
            QelUtils::resumeGameSound();
            return true;
        case BridgeAction::kInterstitialStartedKind:
            QelUtils::pauseGameSound();
            director->stopAnimation();
            return true;
        case BridgeAction::kInterstitialClosedKind:
            // Undoes the started kind in reverse: the frame loop first, then the sound.
            director->startAnimation();
            QelUtils::resumeGameSound();
            return true;
        default:
            return false;
    }
}

}  // namespace

void NativeBridge::setHost(std::shared_ptr<NativeBridgeHost> host) {
    std::lock_guard lock(state().hostMutex);
    state().host = std::move(host);
}

// The copy keeps the host alive through a call even if setHost replaces it meanwhile. The lock is
// released before the host is called, so the host may use the bridge from inside an action.
std::shared_ptr<NativeBridgeHost> NativeBridge::getHost() {
    std::lock_guard lock(state().hostMutex);
    return state().host;
}

void NativeBridge::callaction_void(int code, const std::string& text) {
    const std::shared_ptr<NativeBridgeHost> host = getHost();
    if (!host) {
        engine::logDebug(kTag, "no host: action %d dropped", code);
        return;
    }
    host->actionVoid(code, text);
}

std::string NativeBridge::callaction_retstr(int code, const std::string& text) {
    const std::shared_ptr<NativeBridgeHost> host = getHost();
    if (!host) {
        engine::logDebug(kTag, "no host: action %d answers nothing", code);
        return "";
    }
    return host->actionRetString(code, text);
}

std::string NativeBridge::callaction_retstr_kept(int code) {
    std::string& kept = state().keptAnswers[code];
    // An empty entry counts as not yet answered, so a code asked before a host is set gets "" now
    // and is asked again next time.
    if (kept.empty()) kept = callaction_retstr(code, "");
    return kept;
}

void NativeBridge::callaction_void_callback(int kind, int value, const std::string& text,
                                            Callback function) {
    // Stored before sending, because a host may answer from inside actionVoidCallback. An empty
    // `function` also replaces the one that was waiting.
    state().pending = std::move(function);
    state().lastCallbackType = kind;
    const std::shared_ptr<NativeBridgeHost> host = getHost();
    if (!host) {
        engine::logDebug(kTag, "no host: action %d dropped", kind);
        return;
    }
    host->actionVoidCallback(kind, value, text);
}

void NativeBridge::clearActionCallback() {
    state().pending = nullptr;
}

// The kind last sent, not last answered; 0 before the first such action and after reset.
int NativeBridge::getLastActionCallbackType() {
    return state().lastCallbackType;
}

void NativeBridge::cppcallback(int value, const std::string& text, int kind) {
    // Tested on the value before the kind is looked at, so a report with value 15 stops here
    // whatever its kind and does not reach the pending function.
    if (value == BridgeAction::kLowMemoryValue) {
        engine::TextureCache::getInstance()->removeUnusedTextures();
        return;
    }
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (kind == BridgeAction::kEventKind) {
        scheduler->runOnMainThread([text] { dispatchEvent(text); });
        return;
    }
    // handleActionCallback takes no argument and reads the kind from here. Kind 16 ends the
    // director and goes no further, while kind 3 has no effect or announcement of its own and is
    // queued for deliver.
    state().deliveredKind = kind;
    // Right away, not in a frame: the kind that restarts a stopped frame loop is among them.
    if (handleActionCallback()) return;
    // The copy of the text lives in the queued function until it has been delivered.
    scheduler->runOnMainThread([value, text] { deliver(value, text); });
}

// Touches none of the shared state, so it needs no lock.
std::string NativeBridge::javaActionRetString(int code) {
    // The game shows no advertising, so even the advertising query has nothing to report.
    engine::logDebug(kTag, "host question %d answered with an empty text", code);
    return "";
}

void NativeBridge::deliver(int value, const std::string& text) {
    // The function waiting now, which may belong to a newer action than the answered one.
    if (!state().pending) {
        engine::logDebug(kTag, "answer %d dropped: nothing is waiting", value);
        return;
    }
    // A copy: the function may send a new action and so replace itself while it runs.
    const Callback function = state().pending;
    // The function stays pending afterwards, so a second answer calls it again until it is
    // replaced or cleared. The text pointer is valid only during the call.
    function(value, text.c_str());
}

void NativeBridge::dispatchEvent(const std::string& text) {
    // Only the first comma separates: "a,b,c" is event "a" with text "b,c", and "a," is event "a"
    // with an empty text.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0) {
        engine::logWarning(kTag, "event without a name or a comma ignored: \"%s\"", text.c_str());
        return;
    }
    dispatchCustomEvent(text.substr(0, comma), text.substr(comma + 1));
}

bool NativeBridge::handleActionCallback() {
    const int kind = state().deliveredKind;
    const bool applied = applyEngineEffect(kind);
    // Kept apart from the line above so that an applied effect does not skip the announcement:
    // kind 119 needs both.
    const bool announced = announce(kind);
    return applied || announced;
}

bool NativeBridge::announce(int kind) {
    for (const Announcement& announcement : kAnnouncements) {
        if (announcement.kind != kind) continue;
        const std::string name = announcement.event;
        const std::string text = announcement.text;
        QelUtils::delayExecute(kAnnounceDelay,
                               [name, text](float) { dispatchCustomEvent(name, text); });
        // The search ends at the first match, so a second row for the same kind would not be
        // heard.
        return true;
    }
    return false;
}

// The cast holds only for events whose user data is zero-terminated text, as the bridge's own are.
std::string NativeBridge::eventText(const engine::EventCustom* event) {
    if (!event || !event->getUserData()) return "";
    return static_cast<const char*>(event->getUserData());
}

// Work already queued is not withdrawn: a waiting answer finds no function and is dropped, but a
// delayed announcement is still dispatched.
void NativeBridge::reset() {
    setHost(nullptr);
    state().pending = nullptr;
    state().lastCallbackType = 0;
    state().deliveredKind = 0;
    state().keptAnswers.clear();
}
