/*
 * Runs scene changes through Loading::gotoScene under the test harness and measures, in simulated
 * milliseconds, when the target scene appears. Four loaders registered once for the suite cover a
 * quick load, one that never ends, one whose document is missing and one with no preload step.
 * Each builds a layer named after its case, and millisUntilShown() steps frames until the running
 * scene has a child of that name. Loading::s_isLoading and the log sink are process-wide, so
 * SetUp() sets them afresh and TearDown() lets a running change end first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/SornToolbar.h"
#include "platform/QelUtils.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/toolkit/SettledFrames.h"
#include "toolkit/QelLayer.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

namespace {

// Numbers the game does not use, so these scenes never meet the game's own registrations.
constexpr int kQuick = 21;
constexpr int kStuck = 22;
constexpr int kBroken = 23;
constexpr int kPlain = 24;

QelLayer* namedLayer(const char* name) {
    QelLayer* layer = QelLayer::create();
    layer->setName(name);
    return layer;
}

class LoadingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, so each loader is registered once and outlives the tests; for a repeated number
        // the first registration is kept.
        static PLoader quick(
            static_cast<GameNumber>(kQuick),
            [](void*) -> engine::Node* { return namedLayer("quick"); },
            [] { QelLayerJsonPreload::getInstance()->asyncPreload(s_document, nullptr, nullptr); });
        // One load that announces itself and never finishes, beside one that does.
        static PLoader stuck(
            static_cast<GameNumber>(kStuck),
            [](void*) -> engine::Node* { return namedLayer("stuck"); },
            [] {
                // The extra start event has no matching finish, so after quick.json has loaded one
                // load still counts as open.
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                    QelLayerJsonPreload::kStartEvent);
                QelLayerJsonPreload::getInstance()->asyncPreload(s_document, nullptr, nullptr);
            });
        static PLoader broken(
            static_cast<GameNumber>(kBroken),
            [](void*) -> engine::Node* { return namedLayer("broken"); },
            [] {
                QelLayerJsonPreload::getInstance()->asyncPreload("missing.json", nullptr, nullptr);
            });
        static PLoader plain(
            static_cast<GameNumber>(kPlain),
            [](void* data) -> engine::Node* {
                QelLayer* layer = namedLayer("plain");
                // Null data becomes an empty string, since building a string from a null pointer
                // is undefined.
                layer->setUserString(data != nullptr ? static_cast<const char*>(data) : "");
                return layer;
            },
            nullptr);
    }

    void SetUp() override {
        s_document = "quick.json";
        folder.write(
            s_document,
            R"({"Content":{"Content":{"ObjectData":{"ctype":"GameLayerObjectData",)"
            R"("Children":[{"ctype":"SpriteObjectData","FileData":{"Path":"p.png"}}]}}}})");
        engine::FileUtils::getInstance()->addSearchPath(folder.path(), true);
        engine::Log::setDebugEnabled(true);
        // The sink captures this fixture, so TearDown() has to replace it before lines is
        // destroyed.
        engine::Log::setSink([this](engine::LogLevel, std::string_view, std::string_view text) {
            lines.emplace_back(text);
        });
        harness.runScene(engine::Scene::create());
        Loading::s_isLoading = false;
    }

    void TearDown() override {
        // A test may end in mid-change, so the change is run to its end here; the 900-frame limit
        // keeps a stuck one from hanging the suite.
        for (int frame = 0; frame < 900 && Loading::s_isLoading; ++frame) settledFrame();
        engine::Log::setSink({});
        engine::Log::setDebugEnabled(false);
        std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        std::erase(paths, folder.path());
        engine::FileUtils::getInstance()->setSearchPaths(paths);
    }

    void settledFrame() { runSettledFrame(harness); }

    // Milliseconds of simulated time until a scene with a child named `name` runs.
    int64_t millisUntilShown(const char* name, int maxFrames = 900) {
        // The scene is looked up before each step, so one already shown gives 0. If maxFrames
        // frames pass without it the answer is -1, which also fails the lower bounds in the tests.
        const int64_t start = QelUtils::millisecond();
        for (int frame = 0; frame < maxFrames; ++frame) {
            engine::Scene* scene = harness.runningScene();
            if (scene != nullptr && scene->getChildByName(name) != nullptr) {
                return QelUtils::millisecond() - start;
            }
            settledFrame();
        }
        return -1;
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Static because the loaders' lambdas capture nothing and outlive any one fixture; SetUp()
    // fills it before a change can read it.
    static inline std::string s_document;
    TemporaryFolder folder;
    EngineHarness harness;
    std::vector<std::string> lines;
};

TEST(SceneNames, NamesAndNumbersBothWays) {
    EXPECT_EQ(Common::getGameName(8), "P008");
    EXPECT_EQ(Common::getGameName(3), "P003Spa");
    EXPECT_EQ(Common::getGameNumber("P012Map"), 12);
    EXPECT_EQ(Common::getGameNumber("P009"), 9);
}

TEST(SceneRegistry, TheFirstRegistrationOfANumberWins) {
    static PLoader first(
        static_cast<GameNumber>(31), [](void*) -> engine::Node* { return nullptr; }, nullptr);
    static PLoader second(
        static_cast<GameNumber>(31), [](void*) -> engine::Node* { return nullptr; }, [] {});
    EXPECT_EQ(PLoader::getLoader(31), &first);
    EXPECT_EQ(PLoader::getLoader(30), nullptr);
}

TEST_F(LoadingTest, FastLoadsStillShowTheScreenForTwoSeconds) {
    Loading::gotoScene(kQuick, nullptr);
    EXPECT_TRUE(Loading::s_isLoading);
    const int64_t shown = millisUntilShown("quick");
    // The fade in (0.8 s), two seconds of loading screen, half of the fade out.
    EXPECT_GE(shown, 2000 + 800);
    EXPECT_LE(shown, 2000 + 800 + 800 + 100);
    EXPECT_FALSE(Loading::s_isLoading);
}

TEST_F(LoadingTest, ALoadThatNeverFinishesIsGivenUpAfterFiveIdleSeconds) {
    Loading::gotoScene(kStuck, nullptr);
    const int64_t shown = millisUntilShown("stuck", 1200);
    // Between 5800 and 7700 ms: 800 for the fade in, five to six idle seconds, then up to 800 for
    // the fade out and 100 of slack.
    EXPECT_GE(shown, 800 + 5000);
    EXPECT_LE(shown, 800 + 6000 + 800 + 100);
    EXPECT_TRUE(logged("loading error, wait async callback timeout."));
}

TEST_F(LoadingTest, ADocumentThatFailsToLoadDoesNotStallTheChange) {
    Loading::gotoScene(kBroken, nullptr);
    const int64_t shown = millisUntilShown("broken");
    EXPECT_GT(shown, 0);
    // Under 4000 ms means the failed load counted as ended; the five-second idle limit alone would
    // take longer.
    EXPECT_LT(shown, 4000);
    EXPECT_FALSE(logged("timeout"));
}

TEST_F(LoadingTest, AChangeAskedForDuringAChangeIsIgnored) {
    Loading::gotoScene(kPlain, const_cast<char*>("first"));
    // Ten frames leave the first change still under way when the second is asked for.
    harness.stepFrames(10);
    Loading::gotoScene(kQuick, nullptr);
    ASSERT_GT(millisUntilShown("plain"), 0);
    auto* layer = dynamic_cast<QelLayer*>(harness.runningScene()->getChildByName("plain"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getUserString(), "first") << "the data reached the scene";
    // Four more seconds exceed the 3700 ms a quick change may take, so a merely postponed second
    // change would have shown by now.
    harness.step(4.0);
    EXPECT_NE(harness.runningScene()->getChildByName("plain"), nullptr);
}

TEST_F(LoadingTest, TheBackKeyIsOffWhileTheScreenIsUp) {
    Loading::gotoScene(kPlain, nullptr);
    EXPECT_FALSE(SornToolbar::s_backKeyEnabled);
    ASSERT_GT(millisUntilShown("plain"), 0);
    EXPECT_TRUE(SornToolbar::s_backKeyEnabled);
}

TEST_F(LoadingTest, ThePreviousScenesUnusedTexturesAreReleased) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    std::vector<uint8_t> pixels(16, 255);
    auto image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    // 2 x 2 pixels at four bytes each account for the 16 bytes.
    image->initWithRawData(pixels.data(), 2, 2, false);
    // The test holds on to the image but not to the texture, so the cache's entry counts as
    // unused.
    ASSERT_NE(cache->addImage(image.get(), "old-scene.png"), nullptr);
    Loading::gotoScene(kPlain, nullptr);
    ASSERT_GT(millisUntilShown("plain"), 0);
    EXPECT_EQ(cache->getTextureForKey("old-scene.png"), nullptr);
}

TEST_F(LoadingTest, AnUnregisteredNumberChangesNothing) {
    Loading::gotoScene(29, nullptr);
    EXPECT_FALSE(Loading::s_isLoading);
    EXPECT_TRUE(logged("no scene is registered under 29"));
}

}  // namespace
