/*
 * Checks how Application turns locale names into languages, in which order it looks for the device
 * language, and how it handles its current instance, its launch and its view factory. Much of this
 * is process-wide state: environment variables, the app identity, the language override and the
 * factory. The tests therefore put back what they set, partly through ScopedEnv and partly by
 * explicit calls at their end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/AppIdentity.h"
#include "engine/director/Application.h"

using engine::Application;
using engine::LanguageType;

namespace {

// Counts how often the launch callback runs and lets a test choose its result through succeed.
class CountingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return succeed;
    }
    int launches = 0;
    bool succeed = true;
};

// Sets a variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the lifetime of the object. The name is kept as a bare
    // pointer, so it must outlive the object, as the string literals used here do.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string because a later setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was not set before, so it is removed again rather than
    // set to an empty text.
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// No language stands for a locale that names none of the known ones.
struct LocaleCase {
    const char* locale;
    std::optional<LanguageType> language;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// The cases end the language part at '_', '-', '.' or '@' or at the end of the name, and "NL_nl"
// shows that upper case is accepted.
TEST_P(LocaleTest, ReadsTheLanguagePartOfALocaleName) {
    EXPECT_EQ(Application::languageFromLocale(GetParam().locale), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest,
                         ::testing::Values(LocaleCase{"en_US.UTF-8", LanguageType::ENGLISH},
                                           LocaleCase{"zh_CN.UTF-8", LanguageType::CHINESE},
                                           LocaleCase{"zh-Hans", LanguageType::CHINESE},
                                           LocaleCase{"fr", LanguageType::FRENCH},
                                           LocaleCase{"de_DE@euro", LanguageType::GERMAN},
                                           LocaleCase{"NL_nl", LanguageType::DUTCH},
                                           LocaleCase{"pt_BR", LanguageType::PORTUGUESE},
                                           LocaleCase{"ar_SA.UTF-8", LanguageType::ARABIC},
                                           LocaleCase{"C", std::nullopt},
                                           LocaleCase{"POSIX", std::nullopt},
                                           LocaleCase{"sv_SE", std::nullopt},
                                           LocaleCase{"", std::nullopt}));

TEST(ApplicationTest, LanguageNumbersAndCodesKeepTheirOrder) {
    const char* codes[] = {"en", "zh", "fr", "it", "de", "es", "nl",
                           "ru", "ko", "ja", "hu", "pt", "ar"};
    // The array index is the enumerator's number, so inserting or reordering languages breaks this
    // test. Each code must also lead back to its own language when read as a locale.
    for (int number = 0; number <= 12; ++number) {
        const auto language = static_cast<LanguageType>(number);
        EXPECT_STREQ(Application::languageCode(language), codes[number]);
        EXPECT_EQ(Application::languageFromLocale(codes[number]), language);
    }
}

TEST(ApplicationTest, TheDeviceLanguageFollowsOverrideThenEnvironment) {
    // The second argument is the prefix of the app's own variables, which makes VANTELLE_LANGUAGE
    // the one read below.
    engine::AppIdentity::set("vantelle", "VANTELLE_");
    CountingApplication app;
    // Clears what the machine running the test may have set, so that LC_MESSAGES is the first
    // variable with a value.
    ScopedEnv own("VANTELLE_LANGUAGE", nullptr);
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", "it_IT.UTF-8");
    ScopedEnv lang("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::ITALIAN);
    {
        // LC_ALL beats LC_MESSAGES, and the app's own variable beats LC_ALL. Both are unset again
        // when the block closes.
        ScopedEnv allSet("LC_ALL", "ko_KR.UTF-8");
        EXPECT_EQ(app.getCurrentLanguage(), LanguageType::KOREAN);
        ScopedEnv ownSet("VANTELLE_LANGUAGE", "ru");
        EXPECT_EQ(app.getCurrentLanguageCode(), "ru");
    }
    Application::setLanguageOverride(LanguageType::HUNGARIAN);
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::HUNGARIAN);
    Application::setLanguageOverride(std::nullopt);
    // A locale of no known language falls through to the next variable, then to English.
    ScopedEnv messagesUnknown("LC_MESSAGES", "C");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::JAPANESE);
    ScopedEnv langUnknown("LANG", "sv_SE");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::ENGLISH);
    engine::AppIdentity::reset();
}

TEST(ApplicationTest, TheNewestApplicationIsTheInstanceUntilItGoes) {
    {
        CountingApplication app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(ApplicationTest, LaunchRunsTheGameOnceAndReportsFailure) {
    CountingApplication app;
    app.succeed = false;
    EXPECT_FALSE(app.launch());
    app.succeed = true;
    // The first result sticks: the callback would succeed now, but it is not run again.
    EXPECT_FALSE(app.launch());
    EXPECT_EQ(app.launches, 1);
}

TEST(ApplicationTest, ViewsComeFromTheHostFactory) {
    EXPECT_EQ(Application::createGLView("Drixa Game"), nullptr);
    std::string asked;
    Application::setGLViewFactory([&asked](const std::string& title) {
        asked = title;
        return nullptr;
    });
    Application::createGLView("Drixa Game");
    // The factory holds a reference to the local string, so it is removed before that string goes
    // out of scope.
    Application::setGLViewFactory({});
    EXPECT_EQ(asked, "Drixa Game");
}

}  // namespace
