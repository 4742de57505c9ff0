#pragma once

#include <string>

// The application around the game, as the native bridge sees it: numbered actions with a text
// argument. The Android host forwards them to Java; the desktop host serves them itself.
// Called on the main thread. Answers come back through NativeBridge::cppcallback.
class NativeBridgeHost {
public:
    virtual ~NativeBridgeHost() = default;

    // An action without answer.
    virtual void actionVoid(int code, const std::string& text) = 0;
    // An action whose answer arrives later as a callback of the same kind.
    virtual void actionVoidCallback(int kind, int value, const std::string& text) = 0;
    // An action with an immediate text answer; empty when the host has none.
    virtual std::string actionRetString(int code, const std::string& text) = 0;
};
