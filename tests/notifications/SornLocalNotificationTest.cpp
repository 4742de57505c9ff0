/*
 * Checks the reminder notifications from their timing to the calls that reach the host. The delays
 * are tested as plain arithmetic on a given local time, without a fixture. For texts and
 * scheduling the fixture writes a small message table into a temporary folder, makes that folder a
 * search path and sets a host that records each request, so the tests read back codes and texts
 * and nothing is shown on a device.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigLanguageSetting.h"
#include "app/NotificationTexts.h"
#include "config/ConfigLanguage.h"
#include "config/MessageTemplate.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "platform/NativeBridge.h"
#include "platform/NativeBridgeHost.h"
#include "platform/SornLocalNotification.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr int64_t kHour = 3600;

// Records what the game asks of the host.
class RecordingHost : public NativeBridgeHost {
public:
    // The only call that is recorded, in order of arrival; the other two do nothing or answer an
    // empty string.
    void actionVoid(int code, const std::string& text) override { actions.push_back({code, text}); }
    void actionVoidCallback(int, int, const std::string&) override {}
    std::string actionRetString(int, const std::string&) override { return {}; }
    std::vector<std::pair<int, std::string>> actions;
};

class LocalNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "configXml");
        std::filesystem::create_directories(dir / "sound");
        engine::UserDefault::setFilePath((dir / "UserDefault.xml").string());
        engine::FileUtils::getInstance()->addSearchPath(dir.string(), true);
        ConfigLanguageSetting::installAsTableLanguage();
        installNotificationTexts();
        ConfigLanguageSetting::instance()->setCurLanguage(0);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test can read it. Three bars part the variants of a text.
        std::ofstream(dir / "configXml" / "MessageTemplate.xml")
            << "<XML_TABLE>"
            << "<Row Key=\"notifi:nextday\" Text=\"morning|||evening|||\"/>"
            << "<Row Key=\"notifi:thirdday\" Text=\"odd day|||\"/>"
            << "<Row Key=\"notifi:fourthday\" Text=\"even day\"/>"
            << "</XML_TABLE>";
        host = std::make_shared<RecordingHost>();
        NativeBridge::setHost(host);
    }
    void TearDown() override {
        // Host, table, language and text source belong to the whole process, so they are emptied
        // here; otherwise a later test would meet this one's table and host.
        NativeBridge::setHost(nullptr);
        ConfigDataTemplateXml<MessageTemplate>::reset();
        ConfigLanguageSetting::release();
        ConfigLanguage::setSource({});
        SornLocalNotification::setTextSource({});
        engine::EngineContext::reset();
    }
    TemporaryFolder temporary;
    // Initialised from the member above, so it must stay declared after it.
    std::filesystem::path dir = temporary.dir();
    std::shared_ptr<RecordingHost> host;
};

}  // namespace

TEST(NotificationDelay, RemindersComeAtTheirLocalHours) {
    struct Case {
        int64_t localTime;
        int day;
        int64_t delay;
    };
    // The product is 1,728,000,000, which still fits an int before it is widened.
    const int64_t someDay = 20'000 * 86400;  // any midnight
    // Day 1 is today, and a time up to and including 06:00 still belongs to the day before. From
    // 10:00, day 3 is 50 hours away, at noon two days on; from 05:00 it is 31 hours, noon the next
    // day. One second decides the last two cases: 06:00:01 reaches 18:00 seven days on, 06:00
    // sharp six days on.
    const Case cases[] = {
        {10 * kHour, 3, 180000}, {10 * kHour, 4, 288000}, {23 * kHour, 2, 82800},
        {5 * kHour, 2, 61200},   {12 * kHour, 2, 86400},  {5 * kHour, 3, 111600},
        {22 * kHour, 2, 86400},  {6 * kHour, 2, 57600},   {6 * kHour + 1, 8, 647999},
        {6 * kHour, 8, 561600},
    };
    for (const Case& c : cases) {
        // Whole hours only, so the two cases around 06:00 read alike here and are told apart by
        // the expected delay.
        SCOPED_TRACE(::testing::Message() << c.localTime / kHour << "h day " << c.day);
        EXPECT_EQ(SornLocalNotification::getNotificationDelay(someDay + c.localTime, c.day),
                  c.delay);
    }
}

TEST_F(LocalNotifications, MessagesPickOneVariantAtRandom) {
    int morning = 0;
    int evening = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string text = SornLocalNotification::getNotificationMessage(2);
        ASSERT_TRUE(text == "morning" || text == "evening") << "'" << text << "'";
        (text == "morning" ? morning : evening)++;
    }
    // An even choice gives about 1000 of each with a spread near 22, so falling to 850 by chance
    // is practically ruled out.
    EXPECT_GT(morning, 850);
    EXPECT_GT(evening, 850);
    EXPECT_EQ(SornLocalNotification::getNotificationMessage(5), "odd day")
        << "a single variant loses its trailing separator";
    EXPECT_EQ(SornLocalNotification::getNotificationMessage(8), "even day");
}

TEST_F(LocalNotifications, AWeekOfRemindersGoesToTheHost) {
    SornLocalNotification::registerNotification();
    SornLocalNotification::clearLocalNotification();
    SornLocalNotification::setLocalNotification();
    // One request to register, one to clear and seven reminders, in the order of the three calls.
    ASSERT_EQ(host->actions.size(), 9u);
    EXPECT_EQ(host->actions[0].first, 123);
    EXPECT_EQ(host->actions[1].first, 49);
    for (size_t i = 2; i < host->actions.size(); ++i) {
        EXPECT_EQ(host->actions[i].first, 50);
        EXPECT_EQ(host->actions[i].second.substr(host->actions[i].second.size() - 3), "|0|")
            << "no sound without sound/notifi.mp3: " << host->actions[i].second;
    }
    // The sound is looked for at each scheduling, so adding the file now changes the next batch.
    // That batch alone is counted, as the list is emptied first.
    std::ofstream(dir / "sound" / "notifi.mp3") << "a sound";
    host->actions.clear();
    SornLocalNotification::setLocalNotification();
    ASSERT_EQ(host->actions.size(), 7u);
    const std::string& last = host->actions.back().second;
    EXPECT_EQ(last.rfind("even day|", 0), 0u) << last;
    // The expected ending is 19 characters long: 3 for the bars and the zero, 6 for the prefix and
    // 10 for the file name.
    EXPECT_EQ(last.substr(last.size() - 19), "|0|sound:notifi.mp3");
}
