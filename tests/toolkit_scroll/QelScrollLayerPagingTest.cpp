/*
 * Drives paged scroll lists by drags, lifts and button calls, then checks the page, the position
 * and the dots. The fixture puts a row of seven 100-wide items in the 300-wide window, which makes
 * three pages at 0, -300 and -600. It links a track bar to the row and records page changes, so
 * one gesture can be checked in the list, the bar and the callback. Page turns are animated, so
 * tests advance the harness with settle() or step() before they read a resting position.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/toolkit_nodes/TestPictures.h"
#include "tests/toolkit_scroll/ScrollScene.h"
#include "toolkit/QelTrackBar.h"

using engine::Vec2;

namespace {

class ScrollPaging : public ScrollScene {
protected:
    // The base SetUp comes first because it creates the scene that addRow() and the bar are added
    // to.
    void SetUp() override {
        ScrollScene::SetUp();
        TestPictures::install();
        list = addRow(7, true);
        bar = QelTrackBar::create();
        bar->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10.0f);
        scene->addChild(bar);
        // The fixture never sets a dot count: linking the bar to the list is what gives it one dot
        // per page.
        list->setPageChangedTrackbar(bar);
        list->setOnPageChange(
            [this](engine::Node*, int page, int old) { pageChanges.emplace_back(page, old); });
    }

    // Where page `page` of 100-wide items in a 300-wide window puts the row.
    static float pagePosition(int page) { return -300.0f * page; }

    QelHScrollLayer* list = nullptr;
    QelTrackBar* bar = nullptr;
    // Each entry holds the new page first and the page left second.
    std::vector<std::pair<int, int>> pageChanges;
};

}  // namespace

TEST_F(ScrollPaging, TheDotsShowThePagesAndTheFirstIsSelectedOnEntry) {
    EXPECT_EQ(bar->getCount(), 3);
    EXPECT_EQ(bar->getSelectedIndex(), 0);
    EXPECT_TRUE(bar->isVisible());
    // Three items fill the window exactly, so there is one page and nothing to choose; the linked
    // bar hides itself.
    QelHScrollLayer* onePage = addRow(3, true);
    QelTrackBar* single = QelTrackBar::create();
    single->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10.0f);
    onePage->setPageChangedTrackbar(single);
    EXPECT_FALSE(single->isVisible());
}

// The offset is the signed finger travel along x, negative for a turn forwards; seconds is how
// long the drag takes.
struct LiftCase {
    const char* name;
    float offset;
    double seconds;
    float expectedPage;
};

class ScrollPagingLift : public ScrollPaging, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(ScrollPagingLift, ALiftFurtherThanAHundredTurnsOnePage) {
    const LiftCase& c = GetParam();
    // Start on the middle page so both directions can turn.
    list->showPage(1.0f, true, false);
    // The jump to the middle page may record a change of its own; clearing leaves only what the
    // lift causes.
    pageChanges.clear();
    harness.drag({inWindow(250.0f), inWindow(250.0f + c.offset)}, c.seconds);
    settle();
    EXPECT_EQ(list->getCurrentPage(), c.expectedPage);
    EXPECT_NEAR(list->getPositionX(), pagePosition(static_cast<int>(c.expectedPage)), kNear);
    EXPECT_EQ(bar->getSelectedIndex(), static_cast<int>(c.expectedPage)) << "the dots follow";
    // Settling back on the same page must not call the callback at all, while a turn calls it once
    // with 1 as the old page.
    if (c.expectedPage == 1.0f) {
        EXPECT_TRUE(pageChanges.empty());
    } else {
        ASSERT_EQ(pageChanges.size(), 1u);
        EXPECT_EQ(pageChanges[0], std::make_pair(static_cast<int>(c.expectedPage), 1));
    }
}

// The 99 and 101 pairs straddle the limit in both directions. ShortFlick covers 60 in 0.05 s, 1200
// a second, and still settles back, so speed alone turns no page.
INSTANTIATE_TEST_SUITE_P(Lifts, ScrollPagingLift,
                         ::testing::Values(LiftCase{"SlowLeft101TurnsForward", -101.0f, 1.0, 2.0f},
                                           LiftCase{"SlowLeft99SettlesBack", -99.0f, 1.0, 1.0f},
                                           LiftCase{"SlowRight101TurnsBack", 101.0f, 1.0, 0.0f},
                                           LiftCase{"SlowRight99SettlesBack", 99.0f, 1.0, 1.0f},
                                           // A long slow drag still turns a single page.
                                           LiftCase{"SlowLeftTwoPagesTurnsOne", -200.0f, 1.5, 2.0f},
                                           LiftCase{"FlickLeftTurnsOnePage", -150.0f, 0.1, 2.0f},
                                           LiftCase{"FlickRightTurnsOnePage", 150.0f, 0.1, 0.0f},
                                           LiftCase{"ShortFlickSettlesBack", -60.0f, 0.05, 1.0f}),
                         ScrollCaseName());

TEST_F(ScrollPaging, DraggingPastEitherEndStretchesAndBouncesBack) {
    harness.touchDown(0, inWindow(150.0f));
    // The finger travels 150 in steps of 10 with a frame between them, so the list follows
    // gradually and must end up short of 150.
    for (int i = 1; i <= 15; ++i) {
        harness.stepFrames(1);
        harness.touchMove(0, inWindow(150.0f + 10.0f * i));
    }
    const float pulled = list->getPositionX();
    EXPECT_GT(pulled, 10.0f);
    EXPECT_LT(pulled, 150.0f) << "past the first page the list follows ever more slowly";
    harness.touchUp(0, inWindow(300.0f));
    harness.step(0.15);
    EXPECT_GT(list->getPositionX(), 0.0f) << "bouncing back, not jumping";
    EXPECT_LT(list->getPositionX(), pulled);
    settle();
    EXPECT_NEAR(list->getPositionX(), 0.0f, kNear);
    EXPECT_EQ(list->getCurrentPage(), 0.0f);

    list->showLast(true, false);
    // A pull of 150 is beyond the turning distance, but there is no page after 2, so the row
    // returns to -600.
    slowDrag(inWindow(350.0f), {-150.0f, 0.0f});
    EXPECT_EQ(list->getCurrentPage(), 2.0f) << "the last page stays the last";
    EXPECT_NEAR(list->getPositionX(), pagePosition(2), kNear);
}

TEST_F(ScrollPaging, APageTurnGlidesOverAThirdOfASecond) {
    list->showNextPage();
    // At 0.15 s the row is still between the pages; the next step brings the total to 0.35 s, just
    // past the end of the glide.
    harness.step(0.15);
    EXPECT_LT(list->getPositionX(), 0.0f);
    EXPECT_GT(list->getPositionX(), pagePosition(1));
    harness.step(0.2);
    EXPECT_NEAR(list->getPositionX(), pagePosition(1), kNear);
}

TEST_F(ScrollPaging, ButtonsStopAtTheEndsOrWrapWhenTheListCannotBeDragged) {
    list->showLast(true, false);
    list->showNextPage();
    EXPECT_EQ(list->getCurrentPage(), 2.0f);
    // Turning page animation off also makes the list undraggable, and from then on next on the
    // last page goes to the first and previous on the first goes to the last.
    list->setIsPageScrollAni(false);
    EXPECT_FALSE(list->isMoveAble());
    list->showNextPage();
    EXPECT_EQ(list->getCurrentPage(), 0.0f);
    EXPECT_EQ(list->getPositionX(), 0.0f) << "set at once, without animation";
    list->showPrevPage();
    EXPECT_EQ(list->getCurrentPage(), 2.0f);
    EXPECT_EQ(bar->getSelectedIndex(), 2);
}

TEST_F(ScrollPaging, ACaughtPageTurnStopsUnderTheFinger) {
    list->showNextPage();
    harness.step(0.1);
    harness.touchDown(0, inWindow(250.0f));
    const float caught = list->getPositionX();
    // Uncaught, the glide would have ended within these 0.3 s, so an unchanged position proves
    // that the touch stopped it. Lifting without moving still completes the turn to page 1.
    harness.step(0.3);
    EXPECT_EQ(list->getPositionX(), caught);
    harness.touchUp(0, inWindow(250.0f));
    settle();
    EXPECT_NEAR(list->getPositionX(), pagePosition(1), kNear);
}

TEST_F(ScrollPaging, LazyListsShowOnlyThePagesAroundTheCurrentOne) {
    auto* lazy = addList<QelHScrollLayer>(18, {.paged = true, .lazy = true});
    ASSERT_EQ(lazy->getPageCount(), 6.0f);
    lazy->showPage(3.0f, true, false);
    for (int i = 0; i < lazy->getItemCount(); ++i) {
        // With three items a page, page 3 holds items 9 to 11; its neighbours, pages 2 and 4,
        // widen the range to 6 to 14.
        const bool nearby = i >= 6 && i <= 14;
        auto* node = static_cast<TestQelNode*>(itemNode(lazy, i));
        EXPECT_EQ(node->isVisible(), nearby) << "item " << i;
        if (nearby) {
            EXPECT_FALSE(node->pictureCalls.empty()) << "item " << i << " loaded";
        }
    }
    // This call keeps no neighbours: item 2 ends page 0 and stays, item 3 begins page 1 and is
    // hidden.
    lazy->showPageAndHideOther(0.0f);
    EXPECT_TRUE(itemNode(lazy, 2)->isVisible());
    EXPECT_FALSE(itemNode(lazy, 3)->isVisible());
}

TEST_F(ScrollPaging, AColumnTurnsToItsNextPageWhenLiftedUpwards) {
    // The window is 100 high, so each item is a page. Later pages lie at positive y, the opposite
    // sign to a row.
    auto* column = addList<QelVScrollLayer>(3, {.paged = true});
    const Vec2 middle{200.0f, 650.0f};
    slowDrag(middle, {0.0f, 101.0f});
    EXPECT_EQ(column->getCurrentPage(), 1.0f);
    EXPECT_NEAR(column->getPositionY(), 100.0f, kNear) << "the second item fills the window";
    slowDrag(middle, {0.0f, -99.0f});
    EXPECT_EQ(column->getCurrentPage(), 1.0f);
    slowDrag(middle, {0.0f, -101.0f});
    EXPECT_EQ(column->getCurrentPage(), 0.0f);
    EXPECT_NEAR(column->getPositionY(), 0.0f, kNear);
}
