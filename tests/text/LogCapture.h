#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// Collects log lines (warnings and errors apart) while alive, instead of printing them.
class LogCapture {
public:
    LogCapture() {
        Log::setSink([this](LogLevel level, std::string_view, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });
    }
    ~LogCapture() { Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

}  // namespace engine
