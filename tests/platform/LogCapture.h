/*
 * Routes the engine's log sink into a vector for the lifetime of one object, dropping Debug lines
 * and storing the rest as "tag: message"; the sink captures the object's address, so the object
 * can't be copied.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects warning and error lines while alive, so tests can count what was reported.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setSink(
            [this](engine::LogLevel level, std::string_view tag, std::string_view message) {
                if (level == engine::LogLevel::Debug) return;
                _lines.push_back(std::string(tag) + ": " + std::string(message));
            });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Installs an empty sink, not the one set before, so two captures must not overlap.
    ~LogCapture() { engine::Log::setSink({}); }

    const std::vector<std::string>& lines() const { return _lines; }
    std::size_t count() const { return _lines.size(); }
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
};
