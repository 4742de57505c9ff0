#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Common.h"
#include "app/GameScenes.h"
#include "app/P005.h"
#include "game/dressup/OutfitGlobals.h"
#include "hosts/common/HostScript.h"
#include "hosts/common/ScriptPlayer.h"
#include "tests/dressup/DressUpFixture.h"
#include "tests/support/toolkit/SettledFrames.h"

namespace {

constexpr int kFps = 30;

class DressUpTour : public DressUpFixture {
protected:
    // A small frame keeps the many drawn frames of the tour quick.
    DressUpTour() : DressUpFixture({.gl = true, .frameSize = {384.0f, 682.0f}}) {}
};

std::string readFile(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tour opens every category, chooses three items in each and goes on, as the headless
// runner would play it; every step must find its node and no file may be missing.
TEST_F(DressUpTour, EveryCategoryOpensAndDressesWithoutAMissingFile) {
    P005::s_isScrollFirstRun.fill(true);
    std::string error;
    auto script = host::HostScript::parse(readFile(DRESSUP_TOUR), &error);
    ASSERT_TRUE(script) << error;
    auto* scene = static_cast<P005*>(P005::createSceneNode(nullptr));
    ASSERT_NE(scene, nullptr);
    runInScene(scene);
    registerGameScenes();
    std::filesystem::create_directories(DRESSUP_SHEET_DIR);
    int shots = 0;
    host::ScriptPlayer player(std::move(*script), [&](const std::string& file) {
        ++shots;
        return harness.screenshot(std::string(DRESSUP_SHEET_DIR) + "/" + file);
    });
    int frame = 0;
    for (; frame < kFps * 300 && !player.isFinished(); ++frame) {
        player.beforeFrame(static_cast<double>(frame) / kFps);
        harness.stepFrames(1, kFps);
    }
    EXPECT_TRUE(player.isFinished());
    EXPECT_EQ(player.getFailures(), 0);
    const auto missing = missingFiles();
    EXPECT_TRUE(missing.empty()) << missing.front();
    // Three choices in each list changed the look away from the first one.
    // The last clothes choice was a top after a dress: the dress is off, bottoms are back.
    EXPECT_TRUE(g_flagDress.empty());
    EXPECT_FALSE(g_flagPants.empty());
    EXPECT_NE(g_flagCoat, "01");
    EXPECT_NE(g_flagProp, "01");
    EXPECT_NE(g_flagHair, "01");
    EXPECT_GT(shots, 0);
    // "Next" went on to the show. On a busy machine the loaders' threads may still be at it
    // when the script's simulated seconds are over: settled frames let them finish.
    ASSERT_NE(harness.runningScene(), nullptr);
    EXPECT_TRUE(runSettledUntil(
        harness, [&] { return harness.findNode(Common::getGameName(GameShow)) != nullptr; },
        kFps * 10));
}

}  // namespace
