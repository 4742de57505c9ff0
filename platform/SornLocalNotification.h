#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Schedules a week of reminders with the host: one notification a day for the days 2 to 8
// counted from today, at fixed local times, with texts the application gives.
class SornLocalNotification {
public:
    static constexpr int kFirstDay = 2;
    static constexpr int kLastDay = 8;

    // The text of a message key ("notifi:nextday"), empty when there is none. The
    // application installs it (the message table); without one there are no texts.
    using TextSource = std::function<std::string(const std::string& key)>;
    static void setTextSource(TextSource source);

    // Asks the host to register its notification channel (or the user's permission).
    static void registerNotification();
    static void clearLocalNotification();
    static void setLocalNotification();

    // Seconds from now to the reminder of `day`, given the local wall-clock seconds now.
    static int64_t getNotificationDelay(int64_t localSeconds, int day);
    // The reminder text of `day`: one of the record's "|||"-separated variants, at random.
    static std::string getNotificationMessage(int day);
    // The local date and time now, counted as if it were universal time.
    static int64_t localWallClockSeconds();
};
