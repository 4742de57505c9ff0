#pragma once

#include <functional>
#include <string_view>

namespace spine {

// Where the runtime reports things it skips on purpose (unsupported constraint kinds and the
// like). The runtime stays free of engine headers, so the engine side installs a sink that
// forwards to its own log; without one, lines go to stderr.
class RuntimeLog {
public:
    using Sink = std::function<void(std::string_view message)>;

    static void setSink(Sink sink);
    static void write(std::string_view message);
    static void format(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace spine
