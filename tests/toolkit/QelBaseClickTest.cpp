/*
 * Sends simulated fingers at toolkit nodes and checks which callbacks fire, and in what order. A
 * touch first has to find an enabled, touchable node under it whose touchAble callback, if set,
 * accepts; moves and the lift then decide between click, double click and moveEnded, with ended as
 * the last report. The fixture's log collects the callback names, so comparing the whole list also
 * catches extra reports. Time comes from a manual clock, which makes gaps between taps exact.
 * QelBase::globalMovingTouchId is shared by all nodes: it holds the finger in use and returns to
 * -1 when that finger is released.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/toolkit/ToolkitScene.h"

using engine::Vec2;
using Names = std::vector<std::string>;

namespace {

const Vec2 kCentre{384.0f, 680.0f};

class QelBaseClick : public ToolkitScene {};

}  // namespace

TEST_F(QelBaseClick, ATapOnAClickableNodeGivesTouchAbleClickEnded) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    harness.tap(kCentre);
    EXPECT_EQ(log.names, (Names{"touchAble", "click", "ended"}));
    EXPECT_EQ(QelBase::globalMovingTouchId, -1) << "the lift releases the finger";
}

// The offset of 5 and 3 units stays inside the click radius. The move callbacks therefore fire
// during the drag, but the lift is reported as a click and moveEnded is left out.
TEST_F(QelBaseClick, ATapOnANodeThatAlsoMovesIsAClickAndNoMoveEnded) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    log.listenForMoves(node);
    harness.touchDown(0, kCentre);
    harness.touchMove(0, kCentre + Vec2{5.0f, 3.0f});
    harness.touchUp(0, kCentre + Vec2{5.0f, 3.0f});
    EXPECT_EQ(log.names, (Names{"touchAble", "willMoveTo", "moving", "click", "ended"}));
}

// Without click callbacks the lift is reported as the end of a move, even though neither
// willMoveTo nor moving came before it. A moveEnded handler cannot rely on those having run.
TEST_F(QelBaseClick, AMoveOnlyNodeGetsMoveEndedEvenWithoutMoving) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    node->setOnTouchEnded([this](engine::Node*, QelTouchEvent* e) { log.add("ended", e); });
    harness.tap(kCentre);
    EXPECT_EQ(log.names, (Names{"moveEnded", "ended"}));
}

struct ClickRadiusCase {
    const char* name;
    Vec2 move;
    bool click;
};

// WithParamInterface adds only the parameter; the gtest fixture base already comes through
// QelBaseClick, and TestWithParam would bring in a second one.
class QelBaseClickRadius : public QelBaseClick,
                           public ::testing::WithParamInterface<ClickRadiusCase> {};

// The node is 200 units wide, so the finger stays over it in every case and only the radius
// decides. The axes are compared separately: (-14, 14) is about 19.8 units away in a straight line
// and still a click, while 15.0 on one axis is already too far.
TEST_P(QelBaseClickRadius, TheClickEndsAtFifteenUnitsOnEitherAxis) {
    TestQelNode* node = addNode(kCentre, nullptr, {200.0f, 200.0f});
    log.listenForClicks(node);
    log.listenForMoves(node);
    const Vec2 end = kCentre + GetParam().move;
    harness.touchDown(0, kCentre);
    harness.touchMove(0, end);
    harness.touchUp(0, end);
    EXPECT_EQ(log.count("click"), GetParam().click ? 1 : 0);
    EXPECT_EQ(log.count("moveEnded"), GetParam().click ? 0 : 1) << "either one, never both";
}

INSTANTIATE_TEST_SUITE_P(Moves, QelBaseClickRadius,
                         ::testing::Values(ClickRadiusCase{"JustInsideX", {14.9f, 0.0f}, true},
                                           ClickRadiusCase{"OnTheEdgeX", {15.0f, 0.0f}, false},
                                           ClickRadiusCase{"JustInsideDown", {0.0f, -14.9f}, true},
                                           ClickRadiusCase{"OnTheEdgeDown", {0.0f, -15.0f}, false},
                                           ClickRadiusCase{"InsideBoth", {-14.0f, 14.0f}, true}),
                         CaseName());

// Leaving the radius is remembered for the rest of the touch. The finger goes 20 units out and
// lifts exactly where it started, yet only ended is reported.
TEST_F(QelBaseClick, AFingerThatLeavesTheRadiusAndComesBackIsNoClick) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    harness.touchDown(0, kCentre);
    harness.touchMove(0, kCentre + Vec2{20.0f, 0.0f});
    harness.touchMove(0, kCentre);
    harness.touchUp(0, kCentre);
    EXPECT_EQ(log.names, (Names{"touchAble", "ended"}));
}

struct DoubleClickCase {
    const char* name;
    int64_t gapMillis;
    bool doubleClickCallback;
    Names reports;
};

class QelBaseDoubleClick : public QelBaseClick,
                           public ::testing::WithParamInterface<DoubleClickCase> {};

// The click callback is set by hand so that the double-click callback can be left out. The clock
// moves only by the gap between the two presses, which is what makes a limit of a single
// millisecond testable.
TEST_P(QelBaseDoubleClick, TheGapBetweenLiftsDecides) {
    TestQelNode* node = addNode(kCentre);
    node->setOnClick([this](engine::Node*, QelTouchEvent* e) { log.add("click", e); });
    if (GetParam().doubleClickCallback) {
        node->setOnDoubleClick(
            [this](engine::Node*, QelTouchEvent* e) { log.add("doubleClick", e); });
    }
    pressAndLift(kCentre);
    harness.clock().advanceMillis(GetParam().gapMillis);
    pressAndLift(kCentre);
    EXPECT_EQ(log.names, GetParam().reports);
}

// The limit itself still counts: 250 ms is a double click and 251 ms is two clicks. A double click
// replaces the second click instead of following it, and with no double-click callback set the
// second tap stays an ordinary click.
INSTANTIATE_TEST_SUITE_P(
    Gaps, QelBaseDoubleClick,
    ::testing::Values(DoubleClickCase{"Gap250", 250, true, {"click", "doubleClick"}},
                      DoubleClickCase{"Gap251", 251, true, {"click", "click"}},
                      DoubleClickCase{"SameMoment", 0, true, {"click", "doubleClick"}},
                      DoubleClickCase{"NoDoubleClickCallback", 100, false, {"click", "click"}}),
    CaseName());

// Each tap comes 200 ms after the one before and is compared with that one, so a double click does
// not restart the counting. The three taps give click, doubleClick, doubleClick.
TEST_F(QelBaseClick, AThirdQuickTapIsAnotherDoubleClick) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    for (int tap = 0; tap < 3; ++tap) {
        pressAndLift(kCentre);
        harness.clock().advanceMillis(200);
    }
    EXPECT_EQ(log.count("click"), 1);
    EXPECT_EQ(log.count("doubleClick"), 2);
}

// The assertion keeps the test meaningful: once the clock has passed 250 ms, a start value of 0
// would already lie outside the window and the mistake would go unnoticed.
TEST_F(QelBaseClick, TheFirstTapAfterStartIsNeverADoubleClick) {
    // The manual clock starts at 0: "no click yet" must not read as "a click at time 0".
    ASSERT_LT(harness.clock().nowNanos(), 250'000'000);
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    pressAndLift(kCentre);
    EXPECT_EQ(log.count("click"), 1);
    EXPECT_EQ(log.count("doubleClick"), 0);
}

// The gap of 400 ms equals the new limit, so it tests both the setter and the inclusive
// comparison; under the default of 250 ms it would be two clicks.
TEST_F(QelBaseClick, ASlowerDoubleClickSpeedWidensTheWindow) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    node->setDoubleClickSpeed(400);
    pressAndLift(kCentre);
    harness.clock().advanceMillis(400);
    pressAndLift(kCentre);
    EXPECT_EQ(log.count("doubleClick"), 1);
}

// Both nodes cover the same spot, the later one in front. Its refusal must leave no trace: no
// tint, no touching state and no hold on the shared finger id. The id reads 0 because the node
// behind has accepted finger 0, and that node goes on to receive the full click.
TEST_F(QelBaseClick, ARefusingTouchAbleLetsTheTouchFallThroughWithoutEffect) {
    TestQelNode* behind = addNode(kCentre);
    TestQelNode* front = addNode(kCentre);
    ReportLog behindLog;
    behindLog.listenForClicks(behind);
    log.listenForClicks(front, true, false);
    harness.touchDown(0, kCentre);
    EXPECT_EQ(front->getColor(), engine::Color3B::WHITE) << "no press effect";
    EXPECT_EQ(front->getOpacity(), 255);
    EXPECT_FALSE(front->isTouching());
    EXPECT_EQ(QelBase::globalMovingTouchId, 0) << "held by the node behind now";
    harness.touchUp(0, kCentre);
    EXPECT_EQ(log.names, (Names{"touchAble"}));
    EXPECT_EQ(behindLog.names, (Names{"touchAble", "click", "ended"}));
    EXPECT_EQ(QelBase::globalMovingTouchId, -1);
}

// A disabled node does not get as far as touchAble, hence the empty log. Enabling it again is
// enough for the next tap to work; its callbacks stay in place.
TEST_F(QelBaseClick, ADisabledNodeClaimsNothing) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    node->setEnabled(false, false);
    harness.tap(kCentre);
    EXPECT_TRUE(log.names.empty());
    node->setEnabled(true, false);
    harness.tap(kCentre);
    EXPECT_EQ(log.count("click"), 1);
}

// The touch was accepted before the node was disabled, so its end is still reported. Whatever a
// handler began in touchAble can be undone in ended, even though the click is gone.
TEST_F(QelBaseClick, DisablingDuringATouchDropsItsClick) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    harness.touchDown(0, kCentre);
    node->setEnabled(false, false);
    harness.touchUp(0, kCentre);
    EXPECT_EQ(log.names, (Names{"touchAble", "ended"}));
}

struct EnabledCase {
    const char* name;
    bool recursive;
    bool childEnabled;
};

class QelBaseEnabledRecursion : public QelBaseClick,
                                public ::testing::WithParamInterface<EnabledCase> {};

// Three levels are needed to show that the recursion goes past direct children. The parent itself
// changes in both cases.
TEST_P(QelBaseEnabledRecursion, ReachesToolkitDescendantsOnlyWhenAsked) {
    TestQelNode* parent = addNode(kCentre);
    TestQelNode* child = addNode({10.0f, 10.0f}, parent);
    TestQelNode* grandChild = addNode({0.0f, 0.0f}, child);
    parent->setEnabled(false, GetParam().recursive);
    EXPECT_FALSE(parent->isEnabled());
    EXPECT_EQ(child->isEnabled(), GetParam().childEnabled);
    EXPECT_EQ(grandChild->isEnabled(), GetParam().childEnabled);
}

INSTANTIATE_TEST_SUITE_P(Recursion, QelBaseEnabledRecursion,
                         ::testing::Values(EnabledCase{"Recursive", true, false},
                                           EnabledCase{"NotRecursive", false, true}),
                         CaseName());

struct VisibilityCase {
    const char* name;
    bool nodeVisible;
    bool parentVisible;
    bool invisibleTouch;
    bool reacts;
};

class QelBaseVisibility : public QelBaseClick,
                          public ::testing::WithParamInterface<VisibilityCase> {};

// The parent is a plain engine node, so the visibility check has to look at ancestors outside the
// toolkit too. In the last row node and parent are both hidden, and setInvisibleTouchAble
// overrides both.
TEST_P(QelBaseVisibility, HiddenNodesAndNodesUnderHiddenParentsIgnoreTouches) {
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    TestQelNode* node = addNode(kCentre, parent);
    log.listenForClicks(node);
    node->setVisible(GetParam().nodeVisible);
    parent->setVisible(GetParam().parentVisible);
    node->setInvisibleTouchAble(GetParam().invisibleTouch);
    harness.tap(kCentre);
    EXPECT_EQ(log.count("click"), GetParam().reacts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, QelBaseVisibility,
    ::testing::Values(VisibilityCase{"Visible", true, true, false, true},
                      VisibilityCase{"NodeHidden", false, true, false, false},
                      VisibilityCase{"ParentHidden", true, false, false, false},
                      VisibilityCase{"HiddenButInvisibleTouch", false, false, true, true}),
    CaseName());

// The node reaches 50 units from its centre on each side: 51 to the right misses it, while 49
// right and 49 down is just inside the corner.
TEST_F(QelBaseClick, ATouchOutsideTheNodeIsNotClaimed) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    harness.tap(kCentre + Vec2{51.0f, 0.0f});
    EXPECT_TRUE(log.names.empty());
    harness.tap(kCentre + Vec2{49.0f, -49.0f});
    EXPECT_EQ(log.count("click"), 1);
}

// A cancelled touch runs through the same ending as a lift, so the click is reported after
// cancelled. A handler that must tell the two apart has to note the cancelled report.
TEST_F(QelBaseClick, ACancelledTouchReportsCancelledThenAsALift) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    harness.touchDown(0, kCentre);
    harness.touchCancel(0, kCentre);
    EXPECT_EQ(log.names, (Names{"touchAble", "cancelled", "click", "ended"}));
    EXPECT_EQ(QelBase::globalMovingTouchId, -1);
}

// The click handler takes the node out of the scene while its touch is still being processed. The
// node has to last long enough to report ended and give back the shared finger id; the two extra
// frames then run the scene without it.
TEST_F(QelBaseClick, ANodeRemovedByItsClickFinishesTheTouchSafely) {
    TestQelNode* node = addNode(kCentre);
    node->setOnClick([this](engine::Node* clicked, QelTouchEvent* e) {
        log.add("click", e);
        clicked->removeFromParent();
    });
    node->setOnTouchEnded([this](engine::Node*, QelTouchEvent* e) { log.add("ended", e); });
    harness.tap(kCentre);
    EXPECT_EQ(log.names, (Names{"click", "ended"}));
    EXPECT_EQ(QelBase::globalMovingTouchId, -1);
    harness.stepFrames(2);
}

// The duration is in milliseconds from press to lift, here the 120 the clock was advanced by. The
// position is the touch point in world coordinates.
TEST_F(QelBaseClick, TheEventCarriesOwnerTouchAndDuration) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    harness.touchDown(0, kCentre);
    harness.clock().advanceMillis(120);
    harness.touchUp(0, kCentre);
    EXPECT_EQ(log.lastEvent.owner, node);
    EXPECT_EQ(log.lastEvent.duration, 120);
    EXPECT_FLOAT_EQ(log.lastEvent.x, kCentre.x);
    EXPECT_FLOAT_EQ(log.lastEvent.y, kCentre.y);
}

// One unit of movement would still be a click, so only the handler's setIsClick(false) can change
// the outcome. The node reads the flag back from the event at the lift and reports moveEnded
// instead.
TEST_F(QelBaseClick, AMoveCallbackCanCancelTheClick) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    node->setOnMoving([](engine::Node*, QelTouchEvent* e) { e->setIsClick(false); });
    node->setOnMoveEnded([this](engine::Node*, QelTouchEvent* e) { log.add("moveEnded", e); });
    harness.touchDown(0, kCentre);
    harness.touchMove(0, kCentre + Vec2{1.0f, 0.0f});
    harness.touchUp(0, kCentre + Vec2{1.0f, 0.0f});
    EXPECT_EQ(log.count("click"), 0);
    EXPECT_EQ(log.count("moveEnded"), 1);
}
