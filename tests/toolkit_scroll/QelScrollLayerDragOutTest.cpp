#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/toolkit_scroll/ScrollScene.h"

using engine::Vec2;

namespace {

// Items wired as the scenes wire their menus: a move that leaves the row upwards picks the
// item up (the list pauses) and the item follows the finger; any other move is refused, so
// the list scrolls instead. Dropping puts the item back and lets the list scroll again.
class ScrollDragOut : public ScrollScene {
protected:
    void SetUp() override {
        ScrollScene::SetUp();
        list = addRow(7, true);
        for (int i = 0; i < list->getItemCount(); ++i) wire(list->getItem(i)->getContentBase());
    }

    void wire(QelBase* item) {
        item->setOnWillMoveTo([this, item](engine::Node*, QelTouchEvent* event) {
            if (dragged == item) return true;
            if (dragged != nullptr || !event->isDragOutUp(30.0f, 50.0f, 10.0f)) return false;
            dragged = item;
            list->pauseScroll();
            log.add("pickedUp", event);
            return true;
        });
        item->setOnMoving(
            [this](engine::Node*, QelTouchEvent* event) { log.add("moving", event); });
        item->setOnMoveEnded([this, item](engine::Node* node, QelTouchEvent* event) {
            if (dragged != item) return;
            log.add("dropped", event);
            dropPoint = node->getPosition();
            dragged = nullptr;
            item->restoreSavedPosition(0.2f);
            list->resumeScroll();
        });
    }

    QelHScrollLayer* list = nullptr;
    QelBase* dragged = nullptr;
    Vec2 dropPoint;
};

// Item 1 sits in the middle of the window.
const Vec2 kItemOne{250.0f, 650.0f};

}  // namespace

struct DragOutCase {
    const char* name;
    Vec2 by;
    bool dragsOut;
};

class ScrollDragOutCases : public ScrollDragOut,
                           public ::testing::WithParamInterface<DragOutCase> {};

TEST_P(ScrollDragOutCases, OnlyAMoveUpAndSteepEnoughTakesTheItemOut) {
    const DragOutCase& c = GetParam();
    // One move, so the test sees exactly the offsets of the case.
    harness.touchDown(0, kItemOne);
    harness.stepFrames(1);
    harness.touchMove(0, kItemOne + c.by);
    harness.stepFrames(1);
    harness.touchUp(0, kItemOne + c.by);
    EXPECT_EQ(log.count("pickedUp"), c.dragsOut ? 1 : 0);
    EXPECT_EQ(log.count("dropped"), c.dragsOut ? 1 : 0);
    if (c.dragsOut) {
        EXPECT_EQ(dropPoint, kItemOne + c.by) << "the item followed the finger";
    } else {
        EXPECT_EQ(itemNode(list, 1)->getPosition(), (Vec2{250.0f, 650.0f}))
            << "a refused item stays in its slot";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ScrollDragOutCases,
    ::testing::Values(DragOutCase{"StraightUp", {0.0f, 40.0f}, true},
                      DragOutCase{"UpJustBeyondTheDistance", {0.0f, 11.0f}, true},
                      // Beyond 10 is needed: exactly 10 is no drag out.
                      DragOutCase{"UpExactlyTheDistance", {0.0f, 10.0f}, false},
                      DragOutCase{"Down", {0.0f, -40.0f}, false},
                      // Steeper than 30 : 50 is needed.
                      DragOutCase{"SlopeJustSteeper", {40.0f, 25.0f}, true},
                      DragOutCase{"SlopeExactly30To50", {40.0f, 24.0f}, false},
                      // Never more than 50 sideways.
                      DragOutCase{"SidewaysTooFar", {60.0f, 80.0f}, false},
                      DragOutCase{"AlongTheRow", {-120.0f, 0.0f}, false}),
    ScrollCaseName());

TEST_F(ScrollDragOut, AnItemTakenOutKeepsTheListStillAndReachesTheScene) {
    // Up first, then far along the row: the list must not follow.
    harness.drag({kItemOne, kItemOne + Vec2{0.0f, 40.0f}, kItemOne + Vec2{-200.0f, 300.0f}}, 0.6);
    EXPECT_EQ(list->getPositionX(), 0.0f);
    EXPECT_GT(log.count("moving"), 3);
    ASSERT_EQ(log.count("dropped"), 1);
    EXPECT_NEAR(dropPoint.x, 50.0f, 1.0f);
    EXPECT_NEAR(dropPoint.y, 950.0f, 1.0f);
    EXPECT_EQ(list->getCurrentPage(), 0.0f);
    settle();
    EXPECT_EQ(itemNode(list, 1)->getPosition(), (Vec2{250.0f, 650.0f})) << "flown back";
    EXPECT_FALSE(list->isScrollPaused());
}

TEST_F(ScrollDragOut, AMoveAlongTheRowScrollsTheListInstead) {
    harness.drag({kItemOne, kItemOne + Vec2{-120.0f, 0.0f}}, 0.5);
    settle();
    EXPECT_EQ(log.count("pickedUp"), 0);
    EXPECT_EQ(list->getCurrentPage(), 1.0f);
    EXPECT_NEAR(list->getPositionX(), -300.0f, kNear);
    EXPECT_EQ(itemNode(list, 1)->getPosition(), (Vec2{250.0f, 650.0f}));
}

TEST_F(ScrollDragOut, TheListIsTouchedOnlyInsideItsWindow) {
    // Item 4 lies right of the window: it still gets the finger but the list does not.
    harness.drag({{550.0f, 650.0f}, {400.0f, 650.0f}}, 0.5);
    settle();
    EXPECT_EQ(list->getPositionX(), 0.0f);
}
