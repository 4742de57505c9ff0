/*
 * Formats printf-style messages and sends them to one process-wide output. The helpers build the
 * whole text first and hand it to `Log::write`, which picks the sink or stderr under a mutex. The
 * debug switch is atomic, so it is read without that mutex.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::atomic<bool> g_debugEnabled{false};
std::mutex g_sinkMutex;
Log::Sink g_sink;

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // This first pass just measures, and it uses up its va_list, hence the copy. For "%d" with 42
    // it gives 2.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string out(static_cast<size_t>(length), '\0');
    // The extra byte is for the terminator, which lands on the string's own final '\0'.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

const char* levelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

}  // namespace

void Log::setDebugEnabled(bool enabled) {
    g_debugEnabled = enabled;
}
bool Log::isDebugEnabled() {
    return g_debugEnabled;
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void Log::write(LogLevel level, std::string_view tag, std::string_view message) {
    if (level == LogLevel::Debug && !g_debugEnabled) return;
    std::lock_guard lock(g_sinkMutex);
    if (g_sink) {
        g_sink(level, tag, message);
        return;
    }
    // A string_view need not end in '\0', so the lengths are passed explicitly.
    std::fprintf(stderr, "%s/%.*s: %.*s\n", levelLetter(level), static_cast<int>(tag.size()),
                 tag.data(), static_cast<int>(message.size()), message.data());
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = vformat(format, args);
    va_end(args);
    return s;
}

// A macro because va_start must run in the variadic function itself, and the early return must
// leave that function before any formatting is done.
#define ENGINE_LOG_AT(level)                                   \
    if ((level) == LogLevel::Debug && !g_debugEnabled) return; \
    va_list args;                                              \
    va_start(args, format);                                    \
    std::string message = vformat(format, args);               \
    va_end(args);                                              \
    Log::write(level, tag, message)

void logDebug(const char* tag, const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Debug);
}
void logWarning(const char* tag, const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Warning);
}
void logError(const char* tag, const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Error);
}

#undef ENGINE_LOG_AT

}  // namespace engine
