/*
 * Drives toolkit nodes with simulated fingers and checks how a drag moves them and what they
 * report. Tests add nodes to the scene, attach listeners, send touches through the harness and
 * compare positions with the logged callbacks. A move first asks willMoveTo, which may refuse or
 * rewrite the point, then places the node, then reports moving; the lift reports moveEnded. Nodes
 * share one static id, QelBase::globalMovingTouchId, which reads -1 once a claim is released, so
 * several tests check that it is given back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/toolkit/ToolkitScene.h"

using engine::Vec2;
using Names = std::vector<std::string>;

namespace {

const Vec2 kCentre{384.0f, 680.0f};

class QelBaseMove : public ToolkitScene {
protected:
    // Down at the centre, then one move to each point, then up at the last.
    void dragThrough(const std::vector<Vec2>& points) {
        harness.touchDown(0, kCentre);
        for (const Vec2& point : points) harness.touchMove(0, point);
        // The list must not be empty, because the lift is sent at its last point.
        harness.touchUp(0, points.back());
    }
};

// World points go to screen pixels and back, so they come back a few ulps off.
constexpr float kPixelRoundTrip = 1e-3f;

// Positions are in the parent's space, so a node under a scaled parent needs its expected point
// converted first.
void expectAt(const engine::Node* node, const Vec2& expected) {
    EXPECT_NEAR(node->getPositionX(), expected.x, kPixelRoundTrip);
    EXPECT_NEAR(node->getPositionY(), expected.y, kPixelRoundTrip);
}

}  // namespace

// One mix of axis switches, with the place where a node that starts at kCentre must end.
struct AxisCase {
    const char* name;
    bool horizontal;
    bool vertical;
    Vec2 expected;
};

class QelBaseMoveAxes : public QelBaseMove, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(QelBaseMoveAxes, TheNodeFollowsTheFingerOnTheAxesSwitchedOn) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    node->setHorizontalMove(GetParam().horizontal);
    node->setVerticalMove(GetParam().vertical);
    dragThrough({kCentre + Vec2{30.0f, 20.0f}, kCentre + Vec2{60.0f, -40.0f}});
    expectAt(node, GetParam().expected);
    // Both counts hold even in the Neither case: a node pinned on both axes still reports its
    // moves and its end.
    EXPECT_EQ(log.count("moving"), 2);
    EXPECT_EQ(log.count("moveEnded"), 1);
}

// An axis that is on takes the last point's offset, 384 + 60 = 444 or 680 - 40 = 640. An axis that
// is off keeps the start value.
INSTANTIATE_TEST_SUITE_P(Axes, QelBaseMoveAxes,
                         ::testing::Values(AxisCase{"Both", true, true, {444.0f, 640.0f}},
                                           AxisCase{
                                               "HorizontalOnly", true, false, {444.0f, 680.0f}},
                                           AxisCase{"VerticalOnly", false, true, {384.0f, 640.0f}},
                                           AxisCase{"Neither", false, false, {384.0f, 680.0f}}),
                         CaseName());

// With both axes off there is no new position to ask about, so willMoveTo is skipped. The moving
// report still follows the finger: 384 + 25 = 409 and 680 + 5 = 685.
TEST_F(QelBaseMove, WithoutAxesTheReportsCarryTheTouchPointAndNoWillMoveTo) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    node->setHorizontalMove(false);
    node->setVerticalMove(false);
    harness.touchDown(0, kCentre);
    harness.touchMove(0, kCentre + Vec2{25.0f, 5.0f});
    // Checked while the finger is still down, before the lift can add its own report.
    EXPECT_EQ(log.names, (Names{"moving"}));
    EXPECT_NEAR(log.lastEvent.x, 409.0f, kPixelRoundTrip);
    EXPECT_NEAR(log.lastEvent.y, 685.0f, kPixelRoundTrip);
    harness.touchUp(0, kCentre);
}

// A limiting rectangle and the place where a drag towards (584, 830) must leave the node.
struct RectCase {
    const char* name;
    engine::Rect rect;
    Vec2 expected;
};

class QelBaseMoveRect : public QelBaseMove, public ::testing::WithParamInterface<RectCase> {};

TEST_P(QelBaseMoveRect, PositionsAreClampedIntoTheRectangle) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    node->setMoveAbleRect(GetParam().rect);
    harness.touchDown(0, kCentre);
    // The target (584, 830) lies outside every non-zero rectangle below on at least one axis.
    harness.touchMove(0, kCentre + Vec2{200.0f, 150.0f});
    expectAt(node, GetParam().expected);
    // The event carries the position after clamping, not the finger's own point.
    EXPECT_NEAR(log.lastEvent.x, GetParam().expected.x, kPixelRoundTrip)
        << "moving has the clamped x";
    harness.touchUp(0, kCentre);
}

// ClampsBoth allows x 300 to 400 and y 600 to 700, so the node stops at (400, 700). Zero width
// leaves x only the value 350, while y 830 fits into 0 to 2000. The negative size means 350 to 400
// by 650 to 700, and its far corner wins. Only the all-zero rectangle switches clamping off.
INSTANTIATE_TEST_SUITE_P(
    Rects, QelBaseMoveRect,
    ::testing::Values(
        RectCase{"ZeroRectDoesNotClamp", {0.0f, 0.0f, 0.0f, 0.0f}, {584.0f, 830.0f}},
        RectCase{"ClampsBoth", {300.0f, 600.0f, 100.0f, 100.0f}, {400.0f, 700.0f}},
        RectCase{"ZeroWidthClampsX", {350.0f, 0.0f, 0.0f, 2000.0f}, {350.0f, 830.0f}},
        RectCase{"NegativeSizeIsNormalised", {400.0f, 700.0f, -50.0f, -50.0f}, {400.0f, 700.0f}}),
    CaseName());

TEST_F(QelBaseMove, ARefusingWillMoveToKeepsTheNodeAndSuppressesMoving) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    // This takes the place of the log's own willMoveTo listener, so the callback has to add the
    // entry itself; the list below holds it just once.
    node->setOnWillMoveTo([this](engine::Node*, QelTouchEvent* e) {
        log.add("willMoveTo", e);
        return false;
    });
    dragThrough({kCentre + Vec2{40.0f, 0.0f}});
    expectAt(node, kCentre);
    // A refusal drops the moving report along with the step, but the lift still ends the move.
    EXPECT_EQ(log.names, (Names{"willMoveTo", "moveEnded"}));
}

TEST_F(QelBaseMove, AWillMoveToThatRewritesThePointPlacesTheNodeThere) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    node->setOnWillMoveTo([](engine::Node*, QelTouchEvent* e) {
        // The callback's changes to the event are read back after it returns true, so the node
        // goes to (100, 200) instead of the finger's (424, 680).
        e->x = 100.0f;
        e->y = 200.0f;
        return true;
    });
    harness.touchDown(0, kCentre);
    harness.touchMove(0, kCentre + Vec2{40.0f, 0.0f});
    expectAt(node, {100.0f, 200.0f});
    EXPECT_NEAR(log.lastEvent.x, 100.0f, kPixelRoundTrip) << "moving sees the rewritten point";
    harness.touchUp(0, kCentre);
}

// Says whether moves are relative, and where two steps of 10 to the right end when a callback also
// shifts the node.
struct RelativeCase {
    const char* name;
    bool relative;
    Vec2 expected;
};

class QelBaseRelativeMove : public QelBaseMove,
                            public ::testing::WithParamInterface<RelativeCase> {};

TEST_P(QelBaseRelativeMove, RelativeMovesAddTheStepToWhereTheNodeIsNow) {
    TestQelNode* node = addNode(kCentre);
    node->setRelativeMove(GetParam().relative);
    // Something else nudges the node after each move.
    node->setOnMoving([](engine::Node* moved, QelTouchEvent*) {
        // The nudge runs after the node has been placed, so it survives the last move in both
        // modes. Whether the earlier nudge survives too is what tells the modes apart.
        moved->setPositionY(moved->getPositionY() + 100.0f);
    });
    dragThrough({kCentre + Vec2{10.0f, 0.0f}, kCentre + Vec2{20.0f, 0.0f}});
    expectAt(node, GetParam().expected);
}

// Relative adds each step to the current place: y goes 680, 780, then 880. FromTouchDown works
// from the starting position, so the second move puts y back to 680 before the last nudge makes it
// 780. In both modes x ends at 384 + 20 = 404.
INSTANTIATE_TEST_SUITE_P(Modes, QelBaseRelativeMove,
                         ::testing::Values(RelativeCase{"Relative", true, {404.0f, 880.0f}},
                                           RelativeCase{"FromTouchDown", false, {404.0f, 780.0f}}),
                         CaseName());

// The parent doubles its children's size, so a world offset of (40, -20) is only (20, -10) for the
// node, which goes from (142, 290) to (162, 280).
TEST_F(QelBaseMove, MovesAreMeasuredInTheParentsSpace) {
    engine::Node* parent = engine::Node::create();
    parent->setScale(2.0f);
    parent->setPosition(100.0f, 100.0f);
    scene->addChild(parent);
    // Parent point (142, 290) is world (384, 680).
    TestQelNode* node = addNode({142.0f, 290.0f}, parent, {40.0f, 40.0f});
    log.listenForMoves(node);
    dragThrough({kCentre + Vec2{40.0f, -20.0f}});
    expectAt(node, {162.0f, 280.0f});
    // The event gives both measures: offsetX in the parent's space and worldOffsetX in the
    // world's.
    EXPECT_NEAR(log.lastEvent.offsetX, 20.0f, kPixelRoundTrip);
    EXPECT_NEAR(log.lastEvent.worldOffsetX, 40.0f, kPixelRoundTrip);
}

// Offsets count from touch-down, deltas from the previous move. With x going 0, 40, 30 the offset
// is 30, the delta -10 and the largest offset 40.
TEST_F(QelBaseMove, TheEventMeasuresOffsetsDeltasAndTheLargestOffset) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    harness.touchDown(0, kCentre);
    harness.clock().advanceMillis(16);
    harness.touchMove(0, kCentre + Vec2{40.0f, -12.0f});
    harness.clock().advanceMillis(17);
    harness.touchMove(0, kCentre + Vec2{30.0f, -5.0f});
    const QelTouchEvent& e = log.lastEvent;
    EXPECT_NEAR(e.offsetX, 30.0f, kPixelRoundTrip);
    EXPECT_NEAR(e.worldOffsetY, -5.0f, kPixelRoundTrip);
    EXPECT_NEAR(e.maxOffsetX, 40.0f, kPixelRoundTrip);
    // The largest offset is kept as a size without a sign: the furthest y offset was -12.
    EXPECT_NEAR(e.maxOffsetY, 12.0f, kPixelRoundTrip);
    EXPECT_NEAR(e.deltaX, -10.0f, kPixelRoundTrip);
    EXPECT_NEAR(e.deltaY, 7.0f, kPixelRoundTrip);
    // The duration is in milliseconds since touch-down, 16 + 17, so the clock must be moved by
    // hand between the moves.
    EXPECT_EQ(e.duration, 33);
    harness.touchUp(0, kCentre);
}

TEST_F(QelBaseMove, TurnOffsetsCountFromWhereTheDragLastTurned) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    harness.touchDown(0, kCentre);
    harness.touchMove(0, kCentre + Vec2{30.0f, 0.0f});
    harness.touchMove(0, kCentre + Vec2{60.0f, 0.0f});
    EXPECT_NEAR(log.lastEvent.turnOffsetX, 60.0f, kPixelRoundTrip)
        << "no turn yet: from touch-down";
    harness.touchMove(0, kCentre + Vec2{30.0f, 0.0f});  // turns left at +60
    harness.touchMove(0, kCentre + Vec2{5.0f, 0.0f});
    // The drag turned at +60 and is now at +5, so the offset from the turn is 5 - 60 = -55.
    EXPECT_NEAR(log.lastEvent.turnOffsetX, -55.0f, kPixelRoundTrip);
    harness.touchUp(0, kCentre);
}

// The limit is on by default. Finger 1 lands on another node while finger 0 holds the first, and
// gets no click there; after finger 0 lifts, the same node can be clicked.
TEST_F(QelBaseMove, OneNodeAtATimeRefusesASecondFingerUntilTheFirstLifts) {
    TestQelNode* first = addNode({200.0f, 680.0f});
    TestQelNode* second = addNode({500.0f, 680.0f});
    log.listenForMoves(first);
    ReportLog secondLog;
    secondLog.listenForClicks(second);
    harness.touchDown(0, {200.0f, 680.0f});
    harness.touchDown(1, {500.0f, 680.0f});
    harness.touchUp(1, {500.0f, 680.0f});
    EXPECT_TRUE(secondLog.names.empty());
    harness.touchUp(0, {200.0f, 680.0f});
    harness.tap({500.0f, 680.0f});
    EXPECT_EQ(secondLog.count("click"), 1);
}

TEST_F(QelBaseMove, WithoutOneNodeAtATimeTwoFingersHoldTwoNodes) {
    TestQelNode* first = addNode({200.0f, 680.0f});
    TestQelNode* second = addNode({500.0f, 680.0f});
    log.listenForMoves(first);
    ReportLog secondLog;
    secondLog.listenForClicks(second);
    // Only the second node is switched: it is the node being touched that decides whether another
    // held node keeps it from taking the finger.
    second->setTouchOneNodeOnce(false);
    harness.touchDown(0, {200.0f, 680.0f});
    harness.touchDown(1, {500.0f, 680.0f});
    harness.touchUp(1, {500.0f, 680.0f});
    EXPECT_EQ(secondLog.count("click"), 1);
    harness.touchUp(0, {200.0f, 680.0f});
}

// Ending by code is deferred: the call stops further moves at once, but moveEnded and ended come
// with the next frame. The finger that is still down must then stay silent until a new touch
// begins.
TEST_F(QelBaseMove, EndThisTouchFinishesOnTheNextFrameAndIgnoresTheRealFinger) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    node->setOnTouchEnded([this](engine::Node*, QelTouchEvent* e) { log.add("ended", e); });
    harness.touchDown(0, kCentre);
    harness.touchMove(0, kCentre + Vec2{30.0f, 0.0f});
    node->endThisTouch(log.lastEvent.touch);
    // This move comes after the end was asked for, so it is dropped and the node stays at +30.
    harness.touchMove(0, kCentre + Vec2{60.0f, 0.0f});
    EXPECT_EQ(log.names, (Names{"willMoveTo", "moving"})) << "nothing before the next frame";
    harness.stepFrames(1);
    EXPECT_EQ(log.names, (Names{"willMoveTo", "moving", "moveEnded", "ended"}));
    EXPECT_EQ(QelBase::globalMovingTouchId, -1);
    harness.touchMove(0, kCentre + Vec2{90.0f, 0.0f});
    harness.touchUp(0, kCentre + Vec2{90.0f, 0.0f});
    harness.stepFrames(1);
    EXPECT_EQ(log.names.size(), 4u) << "the real finger's moves and lift report nothing";
    expectAt(node, kCentre + Vec2{30.0f, 0.0f});
    // The node was left at +30, so the tap has to aim there.
    harness.tap(kCentre + Vec2{30.0f, 0.0f});
    EXPECT_EQ(log.count("moveEnded"), 2) << "the next touch works again";
}

TEST_F(QelBaseMove, ASystemCancelAfterEndThisTouchIsStillReported) {
    // With 0 frames the cancel arrives while the end is still pending; with 1 frame the end has
    // already been reported. Both orders must give the same counts.
    for (int framesBeforeCancel : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << framesBeforeCancel << " frames before the cancel");
        // The log outlives each round, so old entries would spoil the counts of one.
        log.names.clear();
        TestQelNode* node = addNode(kCentre);
        log.listenForMoves(node);
        node->setOnTouchEnded([this](engine::Node*, QelTouchEvent* e) { log.add("ended", e); });
        node->setOnTouchCancelled(
            [this](engine::Node*, QelTouchEvent* e) { log.add("cancelled", e); });
        harness.touchDown(0, kCentre);
        harness.touchMove(0, kCentre + Vec2{30.0f, 0.0f});
        node->endThisTouch(log.lastEvent.touch);
        harness.stepFrames(framesBeforeCancel);
        harness.touchCancel(0, kCentre + Vec2{30.0f, 0.0f});
        harness.stepFrames(1);
        EXPECT_EQ(log.count("cancelled"), 1);
        EXPECT_EQ(log.count("moveEnded"), 1) << "still finished once by the code's end";
        EXPECT_EQ(log.count("ended"), 1);
        // The next round puts a new node at the same point, and this one would still lie there.
        node->removeFromParent();
    }
}

// Unlike endThisTouch, this takes effect at once and reports neither moveEnded nor ended, not even
// when the finger lifts later.
TEST_F(QelBaseMove, CancelThisTouchDropsTheTouchWithoutReports) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    node->setOnTouchEnded([this](engine::Node*, QelTouchEvent* e) { log.add("ended", e); });
    harness.touchDown(0, kCentre);
    EXPECT_EQ(node->getOpacity(), 200) << "pressed";
    harness.touchMove(0, kCentre + Vec2{30.0f, 0.0f});
    node->cancelThisTouch(log.lastEvent.touch);
    EXPECT_EQ(node->getOpacity(), 255) << "the press effect goes";
    EXPECT_EQ(QelBase::globalMovingTouchId, -1);
    harness.touchUp(0, kCentre + Vec2{30.0f, 0.0f});
    harness.stepFrames(1);
    EXPECT_EQ(log.names, (Names{"willMoveTo", "moving"}));
}

TEST_F(QelBaseMove, EndThisTouchInsideTouchAbleUndoesTheClaim) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    // The callback runs during touch-down and returns true, which would accept the touch. The end
    // asked for inside it wins, so no claim is left behind and nothing is reported later.
    node->setOnTouchAble([node](engine::Node*, QelTouchEvent* e) {
        node->endThisTouch(e->touch);
        return true;
    });
    harness.touchDown(0, kCentre);
    EXPECT_FALSE(node->isTouching());
    EXPECT_EQ(QelBase::globalMovingTouchId, -1);
    harness.stepFrames(1);
    harness.touchUp(0, kCentre);
    EXPECT_TRUE(log.names.empty());
}

TEST_F(QelBaseMove, LeavingTheSceneWhileHeldReleasesTheGlobalFinger) {
    TestQelNode* held = addNode({200.0f, 680.0f});
    TestQelNode* other = addNode({500.0f, 680.0f});
    log.listenForMoves(held);
    ReportLog otherLog;
    otherLog.listenForClicks(other);
    harness.touchDown(0, {200.0f, 680.0f});
    // Finger 0 is still down here. Unless removal gives the shared id back, the other node would
    // refuse finger 1.
    held->removeFromParent();
    EXPECT_EQ(QelBase::globalMovingTouchId, -1);
    harness.touchDown(1, {500.0f, 680.0f});
    harness.touchUp(1, {500.0f, 680.0f});
    EXPECT_EQ(otherLog.count("click"), 1);
    harness.touchUp(0, {200.0f, 680.0f});
}

TEST_F(QelBaseMove, LeavingWithAutoRegisterOffStillReleasesTheFinger) {
    TestQelNode* held = addNode(kCentre);
    log.listenForMoves(held);
    // Switched off only after the node has entered the scene, so it still receives touches but its
    // exit can't rely on automatic unregistering to release the finger.
    held->setAutoRegisterTouchEventListener(false, false);
    harness.touchDown(0, kCentre);
    // Proves that the finger was claimed; otherwise the check for -1 below would pass without
    // testing the release.
    ASSERT_EQ(QelBase::globalMovingTouchId, 0);
    held->removeFromParent();
    EXPECT_EQ(QelBase::globalMovingTouchId, -1);
    harness.touchUp(0, kCentre);
}
