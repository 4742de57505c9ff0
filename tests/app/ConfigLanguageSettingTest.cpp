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
    void TearDown() override {
        ConfigLanguageSetting::release();
        engine::EngineContext::reset();
        engine::Application::setLanguageOverride(std::nullopt);
    }
    TemporaryFolder temporary;
    std::filesystem::path path = temporary.dir() / "settings.xml";
};

}  // namespace

TEST_F(LanguageSetting, NamesAndFoldersFollowTheLanguageTable) {
    struct Case {
        int code;
        const char* name;
        const char* folder;
    };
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

TEST_F(LanguageSetting, WithoutAStoredCodeTheDeviceLanguageIsUsed) {
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 0);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "English");
}

TEST_F(LanguageSetting, ASetLanguageIsStoredDurablyAndReadBack) {
    ConfigLanguageSetting::instance()->setCurLanguage(8);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Korean");
    ConfigLanguageSetting::release();
    engine::UserDefault::destroyInstance();  // only what was flushed survives
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 8);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LanguageType", -1), 8);
}
