/*
 * Gathers the engine's log lines in memory and answers questions about them with fresh copies. The
 * constructor points the log's sink at _lines and the destructor removes it; the message queries
 * share one filter, while the text count searches the joined form.
 */
#include "tests/support/LogCapture.h"

LogCapture::LogCapture() {
    engine::Log::setSink(
        [this](engine::LogLevel level, std::string_view tag, std::string_view message) {
            // Tag and message arrive as views, so they are copied to outlive the call.
            _lines.push_back({level, std::string(tag), std::string(message)});
        });
}

LogCapture::~LogCapture() {
    engine::Log::setSink({});
}

std::vector<std::string> LogCapture::lines() const {
    std::vector<std::string> joined;
    for (const Line& line : _lines) joined.push_back(line.tag + ": " + line.message);
    return joined;
}

std::vector<std::string> LogCapture::messages() const {
    return messagesOf(nullptr, {});
}

std::vector<std::string> LogCapture::errors(std::string_view tag) const {
    const engine::LogLevel level = engine::LogLevel::Error;
    return messagesOf(&level, tag);
}

std::vector<std::string> LogCapture::warnings(std::string_view tag) const {
    const engine::LogLevel level = engine::LogLevel::Warning;
    return messagesOf(&level, tag);
}

std::size_t LogCapture::count(std::string_view part) const {
    std::size_t found = 0;
    // A line counts once, however often it contains the part.
    for (const std::string& line : lines()) found += line.find(part) != std::string::npos;
    return found;
}

std::vector<std::string> LogCapture::messagesOf(const engine::LogLevel* level,
                                                std::string_view tag) const {
    std::vector<std::string> found;
    for (const Line& line : _lines) {
        // A null level or an empty tag leaves that test out, so messages() passes both to get
        // every line.
        if ((!level || line.level == *level) && (tag.empty() || line.tag == tag)) {
            found.push_back(line.message);
        }
    }
    return found;
}
