/*
 * Drives an unpaged row with quick and slow drags and checks where it comes to rest: gliding after
 * a flick, springing back from beyond its ends, clamped by hard limits or held by a pause.
 * Positions are the layer's x, which falls as later items come into view. Time is stepped by hand,
 * so a test can look at the list in the middle of a movement as well as after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "tests/toolkit_scroll/ScrollScene.h"

using engine::Vec2;

namespace {

class ScrollFree : public ScrollScene {
protected:
    void SetUp() override {
        ScrollScene::SetUp();
        // 2000 of content: min -1700, so flicks stay inside the bounds.
        list = addRow(20, false);
        list->setOnScrollStoped([this](QelScrollLayer*) { ++stops; });
    }

    QelHScrollLayer* list = nullptr;
    int stops = 0;
};

}  // namespace

// The finger travels offset within seconds; expectedX is where the list rests after any glide.
struct FlickCase {
    const char* name;
    float offset;
    double seconds;
    float expectedX;
};

class ScrollFreeFlick : public ScrollFree, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(ScrollFreeFlick, AQuickLiftGlidesOnByTheWholeMultipleOf200Ms) {
    const FlickCase& c = GetParam();
    // Leaves room on both sides: the cases end between -1050 and -150, well inside -1700 to 0.
    list->setPosition(-600.0f, 0.0f);
    quickDrag(inWindow(300.0f), {c.offset, 0.0f}, c.seconds);
    settle();
    EXPECT_NEAR(list->getPositionX(), c.expectedX, kNear);
    // The drag and the glide after it report one stop between them.
    EXPECT_EQ(stops, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Flicks, ScrollFreeFlick,
    ::testing::Values(
        // 200 / 100 = 2: the list goes on twice as far as the finger did.
        FlickCase{"HundredMsDoublesTheTravel", -150.0f, 0.1, -600.0f - 150.0f - 300.0f},
        FlickCase{"HundredMsToTheRight", 150.0f, 0.1, -600.0f + 150.0f + 300.0f},
        // 200 / 250 rounds down to 0: no inertia.
        FlickCase{"QuarterSecondAddsNothing", -150.0f, 0.25, -750.0f},
        // A flick needs more than 30 of travel.
        FlickCase{"TooShortToFlick", -30.0f, 0.05, -630.0f},
        // Slow lifts inside the bounds stay where they are.
        FlickCase{"SlowDragStays", -150.0f, 1.0, -750.0f}),
    ScrollCaseName());

// Unlimited, 150 of drag and 300 of glide would lead from -1600 to -2050. The list is expected to
// turn at -1750 and to rest at its end, -1700.
TEST_F(ScrollFree, AFlickPastTheEndOvershootsAndComesBack) {
    list->setPosition(-1600.0f, 0.0f);
    quickDrag(inWindow(300.0f), {-150.0f, 0.0f}, 0.1);
    float furthest = list->getPositionX();
    for (int i = 0; i < 30; ++i) {
        harness.stepFrames(1);
        // The overshoot is passed within a few frames, so the lowest position is gathered frame by
        // frame.
        furthest = std::min(furthest, list->getPositionX());
    }
    EXPECT_NEAR(furthest, -1750.0f, 1.0f) << "out by 50 past the end";
    EXPECT_NEAR(list->getPositionX(), -1700.0f, kNear);
    EXPECT_EQ(stops, 1);
}

TEST_F(ScrollFree, APullPastTheFirstItemFollowsLessAndReturnsInAFifthOfASecond) {
    harness.touchDown(0, inWindow(150.0f));
    for (int i = 1; i <= 10; ++i) {
        harness.stepFrames(1);
        harness.touchMove(0, inWindow(150.0f + 10.0f * i));
    }
    const float pulled = list->getPositionX();
    // The finger went 100 to the right, and the list must have followed by less than that.
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 100.0f);
    // Held long enough that the lift is no flick.
    harness.step(0.3);
    harness.touchUp(0, inWindow(250.0f));
    harness.step(0.1);
    // Looks at the return halfway, 0.1 of 0.2 seconds in; the next step reaches 0.25, when it must
    // be over.
    EXPECT_GT(list->getPositionX(), 0.0f);
    harness.step(0.15);
    EXPECT_NEAR(list->getPositionX(), 0.0f, kNear);
    EXPECT_EQ(stops, 1);
}

TEST_F(ScrollFree, HardLimitsClampTheDragInsteadOfStretching) {
    list->setLimitScroll(true, 20.0f, 0.0f);
    slowDrag(inWindow(150.0f), {150.0f, 0.0f});
    EXPECT_NEAR(list->getPositionX(), 0.0f, kNear) << "pulled to 20, settled back to the end";
    // The finger stays down this time, because the clamped position of 20 can only be seen before
    // the lift sends the list back to 0.
    harness.touchDown(0, inWindow(150.0f));
    harness.touchMove(0, inWindow(300.0f));
    EXPECT_NEAR(list->getPositionX(), 20.0f, kNear);
    harness.touchUp(0, inWindow(300.0f));
}

TEST_F(ScrollFree, ThePageFollowsThePosition) {
    list->setPosition(-450.0f, 0.0f);
    // One page is a window of 300, so 450 of scrolling is page 1.5.
    EXPECT_FLOAT_EQ(list->getCurrentPage(), 1.5f);
    // Far beyond the end the page is held at the last one, counted from 0.
    list->setPosition(-5000.0f, 0.0f);
    EXPECT_FLOAT_EQ(list->getCurrentPage(), list->getPageCount() - 1.0f);
}

TEST_F(ScrollFree, APausedListIgnoresTouchesUntilATenthOfASecondAfterResuming) {
    list->pauseScroll();
    slowDrag(inWindow(300.0f), {-100.0f, 0.0f});
    EXPECT_EQ(list->getPositionX(), 0.0f);
    list->resumeScroll();
    // At 0.05 seconds the pause must still hold; at 0.15 the tenth of a second is over.
    harness.step(0.05);
    EXPECT_TRUE(list->isScrollPaused());
    harness.step(0.1);
    EXPECT_FALSE(list->isScrollPaused());
    slowDrag(inWindow(300.0f), {-100.0f, 0.0f});
    EXPECT_NEAR(list->getPositionX(), -100.0f, kNear);
}
