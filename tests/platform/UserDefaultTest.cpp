/*
 * Tests the settings store through its shared instance, against real files in a temporary folder.
 * The usual path is to set values, flush, destroy the instance and read again, so that the second
 * read has to come from disk. Other tests damage the file, hold its lock or edit it by hand before
 * the instance is first used, since that is when it gets loaded. LogCapture checks that a problem
 * is reported once, and that normal cases stay silent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "engine/platform/DurableFileWriter.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

using engine::FileUtils;
using engine::UserDefault;

namespace {

// Gives each test its own folder and settings path. The instance, the path and FileUtils are
// shared by the whole process, so they are put back after each test, or one test's state would
// reach the next.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.path() + "settings/UserDefault.xml";
        // The folder is made here because a flush doesn't create it;
        // FlushIntoAMissingFolderFailsWithALogLine relies on that.
        std::filesystem::create_directories(folder.path() + "settings");
        UserDefault::setFilePath(path);
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        UserDefault::setFilePath("");
        FileUtils::destroyInstance();
    }
    // Asks for the instance on each call, because the tests destroy it midway and a stored pointer
    // would dangle.
    static UserDefault* settings() { return UserDefault::getInstance(); }

    TemporaryFolder folder;
    std::string path;
};

TEST_F(UserDefaultTest, EveryTypeSurvivesAReload) {
    settings()->setBoolForKey("isBGMusicMute", true);
    settings()->setIntegerForKey("VantelleCharisma", std::numeric_limits<int>::min());
    settings()->setFloatForKey("volume", 0.1f);
    settings()->setDoubleForKey("ratio", 1.0 / 3.0);
    settings()->setStringForKey("LanguageType", "zh & <en>");
    settings()->setStringForKey("blank", "");
    ASSERT_TRUE(settings()->flush());

    // Without this the reads below would be answered from memory and prove nothing about the file.
    UserDefault::destroyInstance();
    EXPECT_TRUE(settings()->getBoolForKey("isBGMusicMute"));
    EXPECT_EQ(settings()->getIntegerForKey("VantelleCharisma"), std::numeric_limits<int>::min());
    EXPECT_EQ(settings()->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(settings()->getDoubleForKey("ratio"), 1.0 / 3.0);
    EXPECT_EQ(settings()->getStringForKey("LanguageType"), "zh & <en>");
    // A stored empty string counts as present and must win over the default.
    EXPECT_EQ(settings()->getStringForKey("blank", "default"), "");
}

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults) {
    LogCapture log;
    EXPECT_TRUE(settings()->getBoolForKey("isStoryFirstEnter", true));
    EXPECT_EQ(settings()->getIntegerForKey("level", 15), 15);
    EXPECT_EQ(settings()->getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_EQ(settings()->getDoubleForKey("d", -1.0), -1.0);
    EXPECT_EQ(settings()->getStringForKey("s", "fallback"), "fallback");
    EXPECT_EQ(log.count(), 0u) << "a missing file is not damage";
}

TEST_F(UserDefaultTest, DeletedAndUnflushedValuesAreGoneAfterReload) {
    settings()->setIntegerForKey("kept", 1);
    settings()->setIntegerForKey("deleted", 2);
    ASSERT_TRUE(settings()->flush());
    settings()->deleteValueForKey("deleted");
    // The deletion shows at once in memory, before any flush.
    EXPECT_EQ(settings()->getIntegerForKey("deleted", -1), -1);
    ASSERT_TRUE(settings()->flush());
    settings()->setIntegerForKey("unflushed", 3);
    // Reloading drops the value 3 that was set but not flushed, so the default -1 comes back for
    // it.
    settings()->reload();
    EXPECT_EQ(settings()->getIntegerForKey("kept"), 1);
    EXPECT_EQ(settings()->getIntegerForKey("deleted", -1), -1);
    EXPECT_EQ(settings()->getIntegerForKey("unflushed", -1), -1);
    // A finished flush may leave none of its temporary files behind; they are recognised by a
    // prefix derived from the settings path.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "settings")) {
        EXPECT_FALSE(
            entry.path().string().starts_with(engine::DurableFileWriter::temporaryPrefixFor(path)))
            << "left behind: " << entry.path();
    }
}

TEST_F(UserDefaultTest, DamagedFileReadsAsDefaultsOnceAndIsReplacedOnFlush) {
    // Four kinds of damage: bytes that aren't XML, an unclosed document, an empty file, and sound
    // XML whose top is an array. An empty file counts as damage, while a missing one doesn't.
    const char* damaged[] = {"\x01\x02garbage\xff", "<plist><dict><key>a</key>", "",
                             "<plist><array/></plist>"};
    for (const char* contents : damaged) {
        SCOPED_TRACE(contents);
        // The old instance has to go before the file is overwritten, so that the next access loads
        // the damaged contents. Each pass flushes only once, which leaves no earlier good copy, so
        // the defaults are expected again.
        UserDefault::destroyInstance();
        folder.write("settings/UserDefault.xml", contents);
        LogCapture log;
        EXPECT_EQ(settings()->getIntegerForKey("level", 9), 9);
        // A second read must not report the damage again; the count below is still 1.
        EXPECT_EQ(settings()->getIntegerForKey("other", 8), 8);
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos) << log.lines()[0];
        settings()->setIntegerForKey("level", 20);
        ASSERT_TRUE(settings()->flush());

        log.clear();
        // The new instance must load the flushed file without a report, which shows that the
        // damaged contents were replaced.
        UserDefault::destroyInstance();
        EXPECT_EQ(settings()->getIntegerForKey("level"), 20);
        EXPECT_EQ(log.count(), 0u);
    }
}

// Generation `tag` of a settings file of `count` keys.
void storeGeneration(const std::string& tag, int count) {
    // Sets values in memory only, for example key300 = "a300" for tag "a"; the caller has to
    // flush.
    for (int i = 0; i < count; ++i) {
        UserDefault::getInstance()->setStringForKey("key" + std::to_string(i),
                                                    tag + std::to_string(i));
    }
}

TEST_F(UserDefaultTest, ADamagedFileFallsBackToTheLastGoodCopyAndIsKeptAside) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
    };
    // The first case changes only the five characters of one opening tag and leaves the length and
    // the remaining text alone. It needs the writer's exact text for key150: if that isn't found,
    // replace throws.
    const Case cases[] = {
        {"one broken tag",
         [](std::string file) {
             const size_t at = file.find("<key>key150</key>");
             return file.replace(at, 5, "<kye>");
         }},
        {"cut in the middle", [](std::string file) { return file.substr(0, file.size() / 2); }},
        {"noise", [](const std::string&) { return std::string("\x01\x02garbage\xff"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears out the copies kept from the previous case, which could otherwise serve as the
        // fallback in this one.
        std::filesystem::remove_all(folder.path() + "settings");
        std::filesystem::create_directories(folder.path() + "settings");
        UserDefault::destroyInstance();
        storeGeneration("a", 301);
        ASSERT_TRUE(settings()->flush());
        // The second flush is what turns generation "a" into the last good copy, while "b" becomes
        // the current file that gets damaged.
        storeGeneration("b", 301);
        ASSERT_TRUE(settings()->flush());
        UserDefault::destroyInstance();
        const std::string damaged = c.damage(TemporaryFolder::read(path));
        folder.write("settings/UserDefault.xml", damaged);

        LogCapture log;
        EXPECT_EQ(settings()->getStringForKey("key0"), "a0") << "only the last flush is lost";
        // With the first key, this shows that the values come from the whole older copy and not
        // from the readable start of the damaged file.
        EXPECT_EQ(settings()->getStringForKey("key300"), "a300");
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("last good"), std::string::npos) << log.lines()[0];
        // The damaged bytes are kept unchanged under another name, so they can still be examined
        // or rescued.
        EXPECT_EQ(TemporaryFolder::read(path + UserDefault::kDamagedSuffix), damaged);

        // The next flush must not make the damaged file the last good copy.
        settings()->setStringForKey("key0", "c0");
        ASSERT_TRUE(settings()->flush());
        UserDefault::destroyInstance();
        folder.write("settings/UserDefault.xml", "damaged again");
        // If the flush above had saved the damaged file as the last good copy, there would now be
        // nothing readable and key1 would be lost.
        EXPECT_EQ(settings()->getStringForKey("key1"), "a1");
    }
}

// The hook runs a complete inner write to the same target just before the outer write renames its
// file. With a shared temporary name the inner rename would take the file away and the outer one
// would fail.
TEST_F(UserDefaultTest, TwoWritesInFlightUseTheirOwnTemporaryFiles) {
    const std::string target = folder.path() + "settings/two.xml";
    bool nested = false;
    engine::DurableFileWriter::setStepHookForTesting(
        [&](engine::DurableFileWriter::Step step, std::size_t) {
            if (step != engine::DurableFileWriter::Step::Rename || nested) return;
            // Set before the inner write, because that write reaches this hook too and would
            // otherwise start another without end.
            nested = true;
            EXPECT_TRUE(engine::DurableFileWriter::write(target, "inner", 5));
        });
    const bool outer = engine::DurableFileWriter::write(target, "outer", 5);
    // The hook refers to locals of this test, so it must be removed before they go out of scope.
    engine::DurableFileWriter::setStepHookForTesting({});
    EXPECT_TRUE(nested);
    EXPECT_TRUE(outer) << "the inner write took the outer one's temporary file";
    // The outer rename comes last, so its contents replace "inner".
    EXPECT_EQ(TemporaryFolder::read(target), "outer");
}

TEST_F(UserDefaultTest, ASecondProcessReadsTheSettingsButNeverWritesThem) {
    settings()->setIntegerForKey("level", 4);
    ASSERT_TRUE(settings()->flush());
    // The instance gives up its own lock here; otherwise the acquire below could not succeed. A
    // second lock object in this process then plays the part of the other process.
    UserDefault::destroyInstance();
    engine::FileLock otherProcess;
    ASSERT_EQ(otherProcess.acquire(path + UserDefault::kLockSuffix),
              engine::FileLock::Result::Held);
    LogCapture log;
    EXPECT_TRUE(settings()->isReadOnly());
    EXPECT_EQ(settings()->getIntegerForKey("level"), 4);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("another game process"), std::string::npos) << log.lines()[0];
    // The new value may change memory, but the flush refuses, so the file keeps 4, as the last
    // line of the test confirms.
    settings()->setIntegerForKey("level", 5);
    EXPECT_FALSE(settings()->flush());
    EXPECT_EQ(log.count(), 1u) << "said once, at start";
    otherProcess.release();
    // A new instance, made after the lock is free, can write again.
    UserDefault::destroyInstance();
    EXPECT_FALSE(settings()->isReadOnly());
    EXPECT_EQ(settings()->getIntegerForKey("level"), 4);
}

TEST_F(UserDefaultTest, HandEditedValuesOfAnotherKindReadLeniently) {
    // Written before the first use of the instance, so these values are what it loads.
    folder.write(
        "settings/UserDefault.xml",
        "<plist><dict><key>huge</key><real>1e300</real><key>tiny</key><real>-1e300</real>"
        "<key>nan</key><real>nan</real><key>text</key><string>12</string>"
        "<key>flag</key><integer>1</integer><key>real</key><real>2.75</real></dict></plist>");
    // 1e300 doesn't fit an int, and a plain cast would be undefined behaviour, so out-of-range
    // numbers are clamped to the nearest limit. NaN has no nearest limit and gives the default 5.
    EXPECT_EQ(settings()->getIntegerForKey("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(settings()->getIntegerForKey("tiny"), std::numeric_limits<int>::min());
    EXPECT_EQ(settings()->getIntegerForKey("nan", 5), 5);
    EXPECT_EQ(settings()->getIntegerForKey("text"), 12);
    // The fraction is cut off, not rounded: 2.75 gives 2.
    EXPECT_EQ(settings()->getIntegerForKey("real"), 2);
    EXPECT_TRUE(settings()->getBoolForKey("flag"));
    EXPECT_EQ(settings()->getStringForKey("flag"), "1");
}

TEST_F(UserDefaultTest, DefaultFileLivesInTheWritableFolder) {
    UserDefault::destroyInstance();
    // Clearing the path set by the fixture makes the store use the writable folder. That folder
    // has to be set before the instance is first asked for.
    UserDefault::setFilePath("");
    FileUtils::getInstance()->setWritablePath(folder.path() + "writable");
    EXPECT_EQ(settings()->getFilePath(), folder.path() + "writable/UserDefault.xml");
    settings()->setStringForKey("k", "v");
    // The test doesn't create the writable folder itself, yet the flush has to succeed.
    ASSERT_TRUE(settings()->flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "writable/UserDefault.xml"));
}

TEST_F(UserDefaultTest, FlushIntoAMissingFolderFailsWithALogLine) {
    // The path is changed before the instance exists, so the missing folder is only met at the
    // flush.
    UserDefault::setFilePath(folder.path() + "gone/UserDefault.xml");
    settings()->setBoolForKey("k", true);
    LogCapture log;
    EXPECT_FALSE(settings()->flush());
    // At least one line, since a failing write may be reported at more than one level.
    EXPECT_GE(log.count(), 1u);
    EXPECT_TRUE(settings()->getBoolForKey("k")) << "values stay in memory";
}

// Needs no fixture, because parsing touches neither the instance nor a file. Problems come back in
// the error text instead of the log, which leaves the reporting to the caller.
TEST(UserDefaultParseTest, AcceptsOnlyADictAndLogsNothing) {
    LogCapture log;
    const std::string dict = "<plist><dict><key>a</key><true/></dict></plist>";
    const std::string array = "<plist><array/></plist>";
    std::string error;
    const std::optional<engine::ValueMap> values =
        UserDefault::parse(dict.data(), dict.size(), error);
    ASSERT_TRUE(values.has_value());
    EXPECT_TRUE(values->at("a").asBool());
    EXPECT_FALSE(UserDefault::parse(array.data(), array.size(), error).has_value());
    EXPECT_EQ(error, "the settings are not a dict");
    EXPECT_FALSE(UserDefault::parse("<a", 2, error).has_value());
    EXPECT_NE(error.find("malformed XML"), std::string::npos);
    EXPECT_EQ(log.count(), 0u);
}

}  // namespace
