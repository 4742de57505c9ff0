#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

// Process-wide log. Debug lines appear only when debug logging is on; warnings and errors
// always do. Each line is written as "<tag>: <message>" to stderr, or handed to a sink.
class Log {
public:
    using Sink =
        std::function<void(LogLevel level, std::string_view tag, std::string_view message)>;

    static void setDebugEnabled(bool enabled);
    static bool isDebugEnabled();
    // Replaces stderr output (tests capture lines this way); an empty sink restores stderr.
    static void setSink(Sink sink);
    static void write(LogLevel level, std::string_view tag, std::string_view message);
};

// printf-style helpers.
void logDebug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logWarning(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
