// The splash's title bobs and its sparkles twinkle in turn, on the shared pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/Splash.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"

namespace {

// Runs the splash scene in a harness that the tests advance frame by frame. The harness is
// optional so that it can be built in SetUp, after the asset root is known, and taken down at a
// chosen moment in TearDown.
class SplashMotion : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("VANTELLE_ASSETS");
        ASSERT_NE(assets, nullptr);
        // Has to come before the scene is created, because the scene's pictures are found under
        // this root.
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
        harness.emplace();
        // Stays on the splash: the test watches it, not the scene after it.
        Splash::setNextSceneBuilder([] { return static_cast<engine::Scene*>(nullptr); });
        harness->runScene(Splash::createScene());
    }
    // The harness goes first, while the builder and the file utilities that its scene may use are
    // still in place. The last two calls undo static state, which would otherwise leak into the
    // next test.
    void TearDown() override {
        harness.reset();
        Splash::setNextSceneBuilder(nullptr);
        engine::FileUtils::destroyInstance();
    }
    std::optional<EngineHarness> harness;
};

}  // namespace

TEST_F(SplashMotion, TheTitleBobsByItsHeightAndComesBack) {
    engine::Node* title = harness->findNode("splashTitle");
    ASSERT_NE(title, nullptr);
    const float start = title->getPositionY();
    float lowest = start;
    float highest = start;
    // Frames in one bob at 60 per second; a bob of 2 seconds would take 120.
    const int frames = static_cast<int>(Splash::kBobSeconds * 60);
    for (int frame = 0; frame < frames; ++frame) {
        harness->stepFrames(1);
        lowest = std::min(lowest, title->getPositionY());
        highest = std::max(highest, title->getPositionY());
    }
    // Positions are seen once per frame, so the exact top may fall between two frames; half a unit
    // allows for that. The tighter check on lowest says that the title never dips below its start.
    EXPECT_NEAR(highest - lowest, Splash::kBobHeight, 0.5f);
    EXPECT_NEAR(lowest, start, 0.01f);
    EXPECT_NEAR(title->getPositionY(), start, 0.5f);
}

TEST_F(SplashMotion, SparklesTwinkleInTurnNotTogether) {
    std::map<std::string, std::pair<int, int>> range;  // lowest and highest opacity
    std::set<int> brightestFrame;
    const int frames = static_cast<int>(4 * Splash::kTwinkleSeconds * 60);
    for (int i = 0; i < 6; ++i) {
        const std::string name = "splashSparkle" + std::to_string(i);
        ASSERT_NE(harness->findNode(name), nullptr) << name;
        // The range starts inside out, lowest at 255 and highest at 0, so that the first real
        // opacity replaces both ends.
        range[name] = {255, 0};
    }
    std::map<std::string, int> peakAt;
    // Half of the frame count is walked, which comes to two twinkle periods, enough for each
    // sparkle to pass through its full range.
    for (int frame = 0; frame < frames / 2; ++frame) {
        harness->stepFrames(1);
        for (auto& [name, low_high] : range) {
            const int opacity = harness->findNode(name)->getOpacity();
            // Has to run before the maximum is updated below. The strict comparison keeps the
            // first frame at which the peak was reached, even if a later twinkle gets equally
            // bright.
            if (opacity > low_high.second) peakAt[name] = frame;
            low_high.first = std::min(low_high.first, opacity);
            low_high.second = std::max(low_high.second, opacity);
        }
    }
    for (const auto& [name, low_high] : range) {
        SCOPED_TRACE(name);
        EXPECT_LE(low_high.first, 80);
        EXPECT_GE(low_high.second, 250);
        // Groups peaks into steps of ten frames, a sixth of a second: frames 31 and 38 both count
        // as moment 3, frame 45 as moment 4.
        brightestFrame.insert(peakAt[name] / 10);
    }
    // Peaks spread over time: at least four different moments among six sparkles.
    EXPECT_GE(brightestFrame.size(), 4u);
}
