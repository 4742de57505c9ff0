#pragma once

#include <string>

// Local notifications on the desktop: recorded, one line each, in a file of the writable
// folder ("<due time>\t<repeat>\t<extra>\t<text>"), for the player's information and tests.
class NotificationLog {
public:
    static constexpr const char* kFileName = "local-notifications.txt";

    // `request` is "text|seconds|repeat|extra" (the text may hold "|" itself).
    static bool add(const std::string& request);
    static void clear();
    static std::string filePath();
};
