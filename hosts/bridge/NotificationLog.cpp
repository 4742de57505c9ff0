/*
 * Turns a packed notification request into one tab-separated line appended to a text file in the
 * writable folder. Requests are split from the right, and one without a valid delay is refused
 * before the file is opened.
 */
#include "hosts/bridge/NotificationLog.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr const char* kTag = "NotificationLog";

// Cuts the last "|"-separated field off `rest`.
std::string takeLastField(std::string& rest) {
    const std::size_t bar = rest.rfind('|');
    if (bar == std::string::npos) return "";
    std::string field = rest.substr(bar + 1);
    rest.erase(bar);
    return field;
}

// One notification per line.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return text;
}
}  // namespace

bool NotificationLog::add(const std::string& request) {
    // Fields come off the end, so bars inside the text survive: "Feed|me|60|1|x" yields "x", "1",
    // "60" and leaves "Feed|me". With fewer than three bars, seconds comes out empty and the
    // request is refused below.
    std::string text = request;
    const std::string extra = takeLastField(text);
    const std::string repeat = takeLastField(text);
    const std::string seconds = takeLastField(text);
    char* end = nullptr;
    const double delay = std::strtod(seconds.c_str(), &end);
    if (seconds.empty() || *end != '\0' || delay < 0) {
        engine::logWarning(kTag, "notification without a valid delay ignored");
        return false;
    }
    std::ofstream out(filePath(), std::ios::app);
    out << static_cast<long long>(std::time(nullptr) + static_cast<long long>(delay)) << '\t'
        << (repeat == "1" ? "repeat" : "once") << '\t' << oneLine(extra) << '\t' << oneLine(text)
        << '\n';
    // Flushing before the test lets a failed open or write reach the caller as false.
    return static_cast<bool>(out.flush());
}

void NotificationLog::clear() {
    engine::FileUtils::getInstance()->removeFile(filePath());
}

std::string NotificationLog::filePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}
