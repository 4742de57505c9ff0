/*
 * Sends messages to one process-wide sink, or to stderr while none is set, under a shared mutex.
 */
#include "spine/RuntimeLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace spine {
namespace {

std::mutex& sinkMutex() {
    // Created on first use, so logging also works during static initialisation.
    static std::mutex mutex;
    return mutex;
}

RuntimeLog::Sink& currentSink() {
    static RuntimeLog::Sink sink;
    return sink;
}

}  // namespace

void RuntimeLog::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

void RuntimeLog::write(std::string_view message) {
    // Skeletons may load on worker threads, so the sink is guarded.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        // The lock is held during this call, so a sink must not call back into RuntimeLog.
        currentSink()(message);
        return;
    }
    std::fprintf(stderr, "spine: %.*s\n", static_cast<int>(message.size()), message.data());
}

void RuntimeLog::format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 511 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    write(buffer);
}

}  // namespace spine
