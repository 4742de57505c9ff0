// What an idle makeup frame costs, counted (never timed): draw calls and heap allocations.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "tests/makeup/MakeupSceneFixture.h"
#include "tests/support/AllocationCounter.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr int kIdleDrawCalls = 20;
constexpr int kFramesMeasured = 30;

class MakeupFrameBudget : public MakeupSceneFixture {
protected:
    // Of whole frames: a frame that changes nothing would draw nothing.
    int mostDrawCallsOver(int frames) {
        harness->drawWholeFrames();
        int most = 0;
        for (int i = 0; i < frames; ++i) {
            harness->stepFrames(1);
            most = std::max(most, engine::Director::getInstance()->getRenderer()->getDrawCalls());
        }
        return most;
    }
};

// The eleven menu pages lie side by side; only the one in the window may cost draw calls,
// and the charisma bar is one picture.
TEST_F(MakeupFrameBudget, AnIdleFrameOfTheFirstPageDrawsAtMostTwentyCalls) {
    if (enterScene() == nullptr) return;
    harness->step(1.0, 20);
    EXPECT_LE(mostDrawCallsOver(kFramesMeasured), kIdleDrawCalls);
}

// Also while the menu draws live (a tool in the hand, a page turning).
TEST_F(MakeupFrameBudget, PagesOutsideTheWindowCostNoDrawCallsAndStayVisible) {
    if (enterScene() == nullptr) return;
    ASSERT_NE(makeup->getMenuPicture(), nullptr);
    makeup->getMenuPicture()->setLive(true);
    harness->step(1.0, 20);
    const int firstPage = mostDrawCallsOver(5);
    makeup->getMenu()->setDrawsOnlyItemsInWindow(false);
    const int allPages = mostDrawCallsOver(5);
    makeup->getMenu()->setDrawsOnlyItemsInWindow(true);
    EXPECT_GT(allPages, firstPage + 40) << "the other ten pages draw when not left out";
    EXPECT_LE(firstPage, kIdleDrawCalls);
    for (int page = 0; page < P004::kPageCount; ++page) {
        EXPECT_TRUE(makeup->getPage(page)->isVisible()) << page;
    }
}

// The menu is one still picture while idle; a tool a finger holds still beside the face (not
// painting) lies outside that picture and must go on showing.
TEST_F(MakeupFrameBudget, AToolHeldStillBesideTheFaceStaysInSight) {
    if (enterScene() == nullptr) return;
    MakeupTool* sponge = tool(0, "sponge");
    ASSERT_NE(sponge, nullptr);
    const engine::Vec2 home = centreOf(sponge->node);
    harness->touchDown(0, home);
    harness->step(0.3);
    harness->touchMove(0, home + engine::Vec2(0, 40));
    harness->step(0.3);
    const engine::Vec2 besideFace(60, 900);
    harness->touchMove(0, besideFace);
    harness->step(1.0);
    const engine::Vec2 held = centreOf(sponge->node);
    const engine::Color4B withTool = harness->pixelAtWorld(held);
    harness->touchUp(0, besideFace);
    harness->step(1.5);
    ASSERT_GT(held.distance(centreOf(sponge->node)), 100.0f) << "the sponge flew home";
    EXPECT_NE(harness->pixelAtWorld(held), withTool);
}

TEST_F(MakeupFrameBudget, ASteadyIdleFrameAllocatesNothing) {
    if (!AllocationCounter::isCounting()) GTEST_SKIP() << "the sanitizer owns the allocator";
    if (enterScene() == nullptr) return;
    harness->step(1.0, 20);
    for (int i = 0; i < kFramesMeasured; ++i) {
        const size_t before = AllocationCounter::count();
        harness->stepFrames(1);
        EXPECT_EQ(AllocationCounter::count() - before, 0u) << "frame " << i;
    }
}

}  // namespace
