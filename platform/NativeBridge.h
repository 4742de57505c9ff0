#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class EventCustom;
}
class NativeBridgeHost;

// The one narrow channel between the game and its host application. The host program picks
// the host at start-up (setHost); without one, actions are dropped and answers are empty.
//
// Everything runs on the main thread, the host's calls included. An incoming callback takes
// its effect on the engine at once (low memory, quit, sound, frame loop); what reaches game
// code (custom events, the pending function) is deferred to the next frame through the
// scheduler. Only one callback function is pending: an answer goes to the function of the
// most recent action sent with a callback, even when it answers an older one.
//
// Custom events announced by the bridge carry their text as user data, a zero-terminated
// `const char*` valid for the dispatch only; read it with eventText.
class NativeBridge {
public:
    using Callback = std::function<void(int value, const char* text)>;

    static void setHost(std::shared_ptr<NativeBridgeHost> host);
    static std::shared_ptr<NativeBridgeHost> getHost();

    static void callaction_void(int code, const std::string& text);
    static std::string callaction_retstr(int code, const std::string& text);
    // Asks with an empty text once and keeps the first answer that is not empty (device
    // facts that cannot change while the game runs).
    static std::string callaction_retstr_kept(int code);
    // Replaces the pending callback with `function` before sending.
    static void callaction_void_callback(int kind, int value, const std::string& text,
                                         Callback function);
    static void clearActionCallback();
    static int getLastActionCallbackType();

    // The host reports an answer or an event.
    static void cppcallback(int value, const std::string& text, int kind);
    // The host asks the game a question. Thread-safe.
    static std::string javaActionRetString(int code);

    // Runs the effect of the incoming kinds the bridge knows itself (the callback being
    // delivered); answers whether it did. Main thread.
    static bool handleActionCallback();

    // The text an event of the bridge carries, or "".
    static std::string eventText(const engine::EventCustom* event);

    // Forgets the host, the pending callback and the cached answers (tests).
    static void reset();

private:
    static void deliver(int value, const std::string& text);
    static void dispatchEvent(const std::string& text);
    // Schedules the custom event of an announced kind; false for other kinds.
    static bool announce(int kind);
};
