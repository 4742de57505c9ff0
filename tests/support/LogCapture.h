#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

// Takes the engine log while alive and gives stderr back when destroyed, so a test that
// stops early at a failed assertion never leaves the log writing into a dead object.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line in order as "tag: message".
    std::vector<std::string> lines() const;
    // The messages alone, of every line or of one level (of one tag when given).
    std::vector<std::string> messages() const;
    std::vector<std::string> errors(std::string_view tag = {}) const;
    std::vector<std::string> warnings(std::string_view tag = {}) const;
    std::size_t count() const { return _lines.size(); }
    // Lines whose "tag: message" contains `part`.
    std::size_t count(std::string_view part) const;
    void clear() { _lines.clear(); }

private:
    struct Line {
        engine::LogLevel level;
        std::string tag;
        std::string message;
    };
    std::vector<std::string> messagesOf(const engine::LogLevel* level, std::string_view tag) const;

    std::vector<Line> _lines;
};
