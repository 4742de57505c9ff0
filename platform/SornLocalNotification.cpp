/*
 * Plans one reminder for each of the days 2 to 8 and hands them to the host through QelUtils. For
 * each day it picks a message key, asks the installed text source for the text, draws one variant
 * and works out the delay from the local clock. The text source has to be set before the reminders
 * are scheduled, otherwise their messages are empty.
 */
#include "platform/SornLocalNotification.h"

#include <ctime>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "platform/QelUtils.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kSixInTheMorning = 21600;
constexpr int64_t kTenInTheEvening = 79200;
constexpr int64_t kNoon = 43200;
constexpr int64_t kSixInTheEvening = 64800;
constexpr int kRegisterAction = 123;
constexpr const char* kSoundFile = "sound/notifi.mp3";
constexpr const char* kSoundParameter = "sound:notifi.mp3";
constexpr const char* kVariantSeparator = "|||";

// Day 2 has its own text; after that days 3, 5 and 7 share one key and days 4, 6 and 8 the other.
const char* messageKey(int day) {
    if (day == SornLocalNotification::kFirstDay) return "notifi:nextday";
    return day % 2 == 1 ? "notifi:thirdday" : "notifi:fourthday";
}

// Cut at every separator; a last piece is kept only when it is not empty.
std::vector<std::string> variants(const std::string& text) {
    // "a|||b|||" gives "a" and "b", while an empty piece between two separators is kept:
    // "a||||||b" gives "a", "" and "b".
    std::vector<std::string> pieces;
    size_t begin = 0;
    for (size_t at = text.find(kVariantSeparator); at != std::string::npos;
         at = text.find(kVariantSeparator, begin)) {
        pieces.push_back(text.substr(begin, at - begin));
        // 3 is the length of kVariantSeparator; the two must change together.
        begin = at + 3;
    }
    if (begin < text.size()) pieces.push_back(text.substr(begin));
    return pieces;
}

SornLocalNotification::TextSource& textSource() {
    // A function-local static is built on first use, so setTextSource may run even during static
    // initialisation.
    static SornLocalNotification::TextSource source;
    return source;
}

}  // namespace

void SornLocalNotification::setTextSource(TextSource source) {
    textSource() = std::move(source);
}

void SornLocalNotification::registerNotification() {
    QelUtils::callaction_void(kRegisterAction, "");
}

void SornLocalNotification::clearLocalNotification() {
    QelUtils::clearAllLocalNotifications();
}

void SornLocalNotification::setLocalNotification() {
    // Read once, so that all the delays count from the same moment.
    int64_t now = localWallClockSeconds();
    std::string sound =
        engine::FileUtils::getInstance()->isFileExist(kSoundFile) ? kSoundParameter : "";
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        QelUtils::addLocalNotification(getNotificationMessage(day),
                                       static_cast<double>(getNotificationDelay(now, day)), false,
                                       sound);
    }
}

int64_t SornLocalNotification::getNotificationDelay(int64_t localSeconds, int day) {
    int64_t t = localSeconds % kDay;
    if (day == kFirstDay) {
        // At 22:13:20 (t = 80000) the delay is 86400 + 79200 - 80000 = 85600, which is 22:00
        // tomorrow. After 06:00 it is exactly one day, and up to 06:00 it leads to 22:00 of the
        // same date.
        if (t > kTenInTheEvening - 1) return kDay + kTenInTheEvening - t;
        if (t > kSixInTheMorning) return kDay;
        return kTenInTheEvening - t;
    }
    int64_t hour = day % 2 == 1 ? kNoon : kSixInTheEvening;
    // Odd days aim at noon, even ones at 18:00. Day 3 asked at 10:00 gives 2 * 86400 + 43200 -
    // 36000 = 180000, noon two dates on; asked at 03:00 it gives 118800 after the correction
    // below, noon tomorrow.
    int64_t delay = (day - 1) * kDay + hour - t;
    // Before 06:00 the night still belongs to yesterday.
    if (t < kSixInTheMorning + 1) delay -= kDay;
    return delay;
}

std::string SornLocalNotification::getNotificationMessage(int day) {
    if (!textSource()) return {};
    const std::string text = textSource()(messageKey(day));
    // A text without separators is returned whole and draws no random number.
    if (text.find(kVariantSeparator) == std::string::npos) return text;
    std::vector<std::string> pieces = variants(text);
    if (pieces.empty()) return {};
    return pieces[static_cast<size_t>(QelUtils::randomInt(static_cast<long>(pieces.size())))];
}

int64_t SornLocalNotification::localWallClockSeconds() {
    // timegm of the local broken-down time: no need to touch the process's time zone.
    std::time_t now = std::time(nullptr);
    // Reading local fields as universal time makes the result modulo 86400 the local time of day,
    // which getNotificationDelay relies on.
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(timegm(&local));
}
