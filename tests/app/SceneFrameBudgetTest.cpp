// What a steady frame of the first scenes costs, counted (never timed): draw calls and heap
// allocations, on the real content as the game starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/ConfigLanguageSetting.h"
#include "app/Loading.h"
#include "app/Splash.h"
#include "config/SoundTemplate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "platform/QelUtils.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr int kDrawCallBudget = 20;

struct FrameFigures {
    int mostDrawCalls = 0;
    // Frames that allocated anything.
    int allocatingFrames = 0;
};

class SceneFrameBudget : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::setFilePath(folder.path() + "settings.xml");
        if (const char* assets = std::getenv("VANTELLE_ASSETS")) {
            engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
        }
        engine::FileUtils::getInstance()->setWritablePath(folder.path() + "data/");
        engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
        EngineHarness::Options options;
        options.gl = true;
        options.frameSize = {540.0f, 960.0f};
        harness.emplace(options);
        if (!harness->hasGL()) GTEST_SKIP() << "no GL context";
        app.emplace();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    void TearDown() override {
        app.reset();
        harness.reset();
        Splash::setNextSceneBuilder(nullptr);
        Loading::s_isLoading = false;
        Common::sound.clearAllExcept(std::vector<std::string>{});
        QelUtils::resetSoundState();
        ConfigDataTemplate<SoundTemplate>::reset();
        ConfigLanguageSetting::release();
        engine::EngineContext::reset();
    }

    FrameFigures measure(int frames) {
        FrameFigures figures;
        for (int i = 0; i < frames; ++i) {
            const size_t before = AllocationCounter::count();
            harness->stepFrames(1);
            if (AllocationCounter::count() != before) ++figures.allocatingFrames;
            figures.mostDrawCalls =
                std::max(figures.mostDrawCalls,
                         engine::Director::getInstance()->getRenderer()->getDrawCalls());
        }
        return figures;
    }

    bool showing(const char* name) const { return harness->findNode(name) != nullptr; }

    TemporaryFolder folder;
    std::optional<EngineHarness> harness;
    std::optional<AppDelegate> app;
};

// Splash, home page, the loading screen waiting out its least time, the story placeholder:
// each within the draw-call budget, and their steady frames allocate nothing. One-off events
// may: the session timer's hand-over under the splash, the home page's voice animation (a
// clone of the document's timeline), the loader's last answer under the loading screen.
TEST_F(SceneFrameBudget, TheFirstScenesStayWithinTheirBudgets) {
    if (!AllocationCounter::isCounting()) GTEST_SKIP() << "the sanitizer owns the allocator";
    struct Stop {
        const char* scene;
        // Simulated seconds before the scene is measured, after a tap on `tap` ("" none).
        const char* tap;
        double before;
        int frames;
        int allocatingFramesAllowed;
    };
    const Stop stops[] = {
        {"Splash", "", 1.0, 60, 1},
        {"P001Welcome", "", 8.0, 240, 1},
        // The fade (0.8 s) and the story's loading, which has nothing to read.
        {"Loading", "play", 1.4, 20, 1},
        {"P002Story", "", 3.0, 120, 0},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.scene);
        if (*stop.tap != '\0') ASSERT_TRUE(harness->tapNode(stop.tap));
        harness->step(stop.before);
        ASSERT_TRUE(showing(stop.scene));
        const FrameFigures figures = measure(stop.frames);
        EXPECT_LE(figures.mostDrawCalls, kDrawCallBudget);
        EXPECT_LE(figures.allocatingFrames, stop.allocatingFramesAllowed);
    }
}

}  // namespace
