/*
 * Launches the app inside a test harness and checks what follows: language and search paths,
 * screen scales, home page timing, session restarts and sounds. The fixture sets up process-wide
 * state before the launch, each test calls launch() itself, and TearDown clears that state so that
 * it does not leak into the next test. Time passes in two ways: stepping the harness runs frames,
 * while advancing its clock lets time go by without any. The app lives inside the harness, so a
 * test that launches twice must reset the app first and then the harness.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/ConfigLanguageSetting.h"
#include "app/ScreenScale.h"
#include "app/Splash.h"
#include "config/SoundTemplate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "platform/QelUtils.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class AppLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the launch, which stores the language. A file in a temporary folder gives
        // each test empty settings and leaves real ones alone.
        engine::UserDefault::setFilePath(settings.string());
        // Optional: without the variable the default resource root stays in place.
        if (const char* assets = std::getenv("VANTELLE_ASSETS")) {
            engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
        }
        // Must be in place before the launch, because the launch already preloads the common
        // sounds.
        engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
        engine::Log::setDebugEnabled(true);
    }

    void TearDown() override {
        engine::Log::setDebugEnabled(false);
        // The app goes before the harness it runs in; the shared state is cleared after both are
        // gone.
        app.reset();
        harness.reset();
        // The builder set by the splash test captures the fixture and a loop variable, neither of
        // which outlives that test.
        Splash::setNextSceneBuilder(nullptr);
        // An empty list of exceptions clears every sound.
        Common::sound.clearAllExcept(std::vector<std::string>{});
        QelUtils::resetSoundState();
        ConfigDataTemplate<SoundTemplate>::reset();
        ConfigLanguageSetting::release();
        engine::Application::setLanguageOverride(std::nullopt);
        engine::EngineContext::reset();
    }

    void launch(engine::Size frame = {1080, 1920}) {
        EngineHarness::Options options;
        options.frameSize = frame;
        // The harness must exist before the delegate is constructed. emplace destroys an old value
        // first, so a second launch without resetting would remove the harness under a living app.
        harness.emplace(options);
        app.emplace();
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    bool homeIsShown() const {
        // There may be no running scene yet. The page is recognised by the name of a direct child
        // of the scene.
        engine::Scene* scene = harness->runningScene();
        return scene && scene->getChildByName("P001Welcome") != nullptr;
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : log.messages()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    TemporaryFolder temporary;
    // Built from temporary, so it must be declared after it.
    std::filesystem::path settings = temporary.dir() / "settings.xml";
    std::optional<EngineHarness> harness;
    // Declared after the harness, so it is also destroyed first if TearDown does not get that far.
    std::optional<AppDelegate> app;
    LogCapture log;
};

}  // namespace

TEST_F(AppLaunch, AFrenchDeviceStillRunsInChineseAndSearchesTheChineseFolderFirst) {
    engine::Application::setLanguageOverride(engine::LanguageType::FRENCH);
    launch();
    // The default of -1 tells a missing key from a stored one: the launch must have written 1
    // despite the French device.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LanguageType", -1), 1);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Chinese");
    std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_NE(paths.front().find("zh-cn/"), std::string::npos) << paths.front();
}

TEST_F(AppLaunch, ScreenScalesAreTheVisibleDesignAreaOverTheFrame) {
    struct Case {
        engine::Size frame;
        float expected;
    };
    // Fill and crop scales both axes alike, so both factors are 1 / scale.
    const Case cases[] = {{{1080, 1920}, 1363.0f / 1920.0f}, {{1536, 2048}, 768.0f / 1536.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.width);
        launch(c.frame);
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        EXPECT_NEAR(TO_SCALE_WIDTH, visible.width / c.frame.width, 1e-5f);
        EXPECT_NEAR(TO_SCALE_HEIGHT, visible.height / c.frame.height, 1e-5f);
        EXPECT_NEAR(TO_SCALE_WIDTH, c.expected, 1e-4f);
        app.reset();
        harness.reset();
    }
}

TEST_F(AppLaunch, TheHomePageWaitsForThreeSecondsAfterTheSplashStarted) {
    struct Case {
        int64_t buildMillis;
        int64_t shownAtMillis;
    };
    // Built in 500 ms: shown about 2500 ms later. Built in 3500 ms: shown at once.
    const Case cases[] = {{500, 3000}, {3500, 3500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildMillis);
        // Runs when the splash builds the next scene. Advancing the clock here stands for a slow
        // build: 500 ms leaves a wait until 3000 ms, while 3500 ms has already used it up.
        Splash::setNextSceneBuilder([this, &c] {
            harness->clock().advanceMillis(c.buildMillis);
            engine::Scene* scene = engine::Scene::create();
            engine::Node* home = engine::Node::create();
            home->setName("P001Welcome");
            scene->addChild(home);
            return scene;
        });
        launch();
        int64_t start = QelUtils::millisecond();
        int64_t shownAt = -1;
        // The limit ends the loop if the page does not appear. shownAt then stays at -1 and fails
        // the lower bound.
        for (int frame = 0; frame < 400 && shownAt < 0; ++frame) {
            harness->stepFrames(1);
            if (homeIsShown()) shownAt = QelUtils::millisecond() - start;
        }
        EXPECT_GE(shownAt, c.shownAtMillis);
        // The page can appear just on a frame, so it may be a little late, but not early.
        EXPECT_LE(shownAt, c.shownAtMillis + 50);
        app.reset();
        harness.reset();
    }
}

TEST_F(AppLaunch, ANewSessionStartsOnlyAfterNinetySecondsAway) {
    launch();
    harness->step(3.0);
    EXPECT_EQ(app->getSessionTimer().startCount(), 1);

    app->applicationDidEnterBackground();
    // One millisecond short of the limit. The three seconds stepped afterwards outlast the
    // two-second delay, so a count of 0 means refused, not pending.
    harness->clock().advanceMillis(89'999);
    app->applicationWillEnterForeground();
    harness->step(3.0);
    EXPECT_EQ(app->getSessionTimer().resumeCount(), 0);
    EXPECT_TRUE(logged("session resume less than:90000"));

    app->applicationDidEnterBackground();
    // Exactly 90 seconds already counts as a new session.
    harness->clock().advanceMillis(90'000);
    app->applicationWillEnterForeground();
    // 1.9 s and then 2.1 s after the return lie on either side of the two-second delay.
    harness->step(1.9);
    EXPECT_EQ(app->getSessionTimer().resumeCount(), 0) << "two seconds after the return";
    harness->step(0.2);
    EXPECT_EQ(app->getSessionTimer().resumeCount(), 1);
}

TEST_F(AppLaunch, TheCrossPromotionEventPlaysItsSounds) {
    launch();
    struct Case {
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"show", "Common:popup"}, {"close", "Common:close"}, {"selected", "Common:button"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Playing a sound gives its record a new id, so a changed id shows that this key was
        // played.
        int before = Common::sound.getFreeConParam(c.key).playId;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            "sornMoreGameEvent", const_cast<char*>(c.text));
        EXPECT_NE(Common::sound.getFreeConParam(c.key).playId, before);
    }
    // A text that has no sound must leave the number of playing sounds as it was.
    size_t sounds = engine::AudioEngine::getAudioIds().size();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        "sornMoreGameEvent", const_cast<char*>("open"));
    EXPECT_EQ(engine::AudioEngine::getAudioIds().size(), sounds);
}

TEST_F(AppLaunch, TheCommonSoundsArePreloadedAtLaunch) {
    launch();
    for (const SoundTemplate* record : ConfigDataTemplate<SoundTemplate>::Lis("Common")) {
        // Having a record right after the launch, before anything has asked for the sound, is what
        // shows that it was preloaded.
        EXPECT_EQ(Common::sound.playRecords().count(record->Key), 1u) << record->Key;
    }
    EXPECT_FALSE(logged("Not found sound file")) << "every common sound exists in the content";
}
