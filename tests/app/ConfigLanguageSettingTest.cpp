/*
 * Checks how a language code becomes a display name and a resource folder, and where the current
 * code comes from. The first test calls the static lookups alone; the other two go through the
 * shared instance, which takes the device's language when no code is stored and the stored code
 * otherwise. Settings go to a file in a temporary folder, and the instance has to be released
 * whenever a test wants the language worked out again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ConfigLanguageSetting.h"
#include "engine/director/Application.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class LanguageSetting : public ::testing::Test {
protected:
    void SetUp() override { engine::UserDefault::setFilePath(path.string()); }
    // The setting, the engine context and the language override are process-wide, so each is put
    // back here; an override left at French would reach the next test.
    void TearDown() override {
        ConfigLanguageSetting::release();
        engine::EngineContext::reset();
        engine::Application::setLanguageOverride(std::nullopt);
    }
    TemporaryFolder temporary;
    // Declared after temporary because members are initialised in declaration order and this one
    // needs the folder to exist.
    std::filesystem::path path = temporary.dir() / "settings.xml";
};

}  // namespace

TEST_F(LanguageSetting, NamesAndFoldersFollowTheLanguageTable) {
    struct Case {
        int code;
        const char* name;
        const char* folder;
    };
    // Code 6 has a folder but no name of its own, while 13, -1 and 99 get the default name and an
    // empty folder.
    const Case cases[] = {
        {0, "English", ""},       {1, "Chinese", "zh-cn/"}, {2, "French", "fr-fr/"},
        {6, "Default", "nl-nl/"}, {8, "Korean", "ko-kr/"},  {12, "Arabic", "ar-sa/"},
        {13, "Default", ""},      {-1, "Default", ""},      {99, "Default", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(c.code), c.name);
        EXPECT_EQ(ConfigLanguageSetting::calcLanguageFolder(c.code), c.folder);
    }
}

// An application object stands in for the device; English would also be the fallback, so
// other languages show that the device was asked.
class DeviceApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

TEST_F(LanguageSetting, WithoutAStoredCodeTheDeviceLanguageIsUsed) {
    DeviceApplication device;
    struct Case {
        engine::LanguageType language;
        int code;
        const char* name;
    };
    const Case cases[] = {{engine::LanguageType::FRENCH, 2, "French"},
                          {engine::LanguageType::CHINESE, 1, "Chinese"},
                          {engine::LanguageType::ENGLISH, 0, "English"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::setLanguageOverride(c.language);
        // Without this the instance made for the previous language would answer again.
        ConfigLanguageSetting::release();
        EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), c.code);
        EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), c.name);
    }
}

TEST_F(LanguageSetting, ASetLanguageIsStoredDurablyAndReadBack) {
    ConfigLanguageSetting::instance()->setCurLanguage(8);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Korean");
    ConfigLanguageSetting::release();
    engine::UserDefault::destroyInstance();  // only what was flushed survives
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 8);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LanguageType", -1), 8);
}
