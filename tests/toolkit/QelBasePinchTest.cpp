/*
 * Drives two-finger pinches on a toolkit node and checks zooming, rotating and the moving anchor.
 * Finger 0 usually rests at the centre while finger 1 changes the distance or angle between them.
 * A pinch starts when the second finger lands on a node that can zoom or rotate, and ends when
 * either of its fingers lifts. The first moves only set the base values, so the order and number
 * of moves matter in these tests.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/toolkit/ToolkitScene.h"

using engine::Vec2;

namespace {

const Vec2 kCentre{384.0f, 680.0f};
constexpr float kTolerance = 1e-3f;

class QelBasePinch : public ToolkitScene {
protected:
    TestQelNode* addPinchNode() {
        // The node reaches 200 to each side of the centre, so a second finger 100 away lands on
        // it.
        TestQelNode* node = addNode(kCentre, nullptr, {400.0f, 400.0f});
        log.listenForClicks(node);
        return node;
    }
    // Zoom is measured against the window's width, so expected values are built from the real
    // width, not from a fixed number.
    float windowWidth() const { return engine::Director::getInstance()->getVisibleSize().width; }
    // The second finger at `angle` degrees and `radius` from the first finger (at the centre).
    static Vec2 around(float angle, float radius) {
        // World y points up, so a growing angle turns anticlockwise.
        const float radians = angle * 3.14159265f / 180.0f;
        return kCentre + Vec2{radius * std::cos(radians), radius * std::sin(radians)};
    }
};

}  // namespace

struct ZoomCapCase {
    const char* name;
    float scaleX;
    float scaleY;
    // This is the change in distance, added to the starting 100; a negative value brings the
    // fingers together.
    float endDistance;  // in window widths
    float expectedX;
    float expectedY;
};

class QelBaseZoomCap : public QelBasePinch, public ::testing::WithParamInterface<ZoomCapCase> {};

TEST_P(QelBaseZoomCap, TheScaleStaysWithinTheLimitsKeepingItsSign) {
    TestQelNode* node = addPinchNode();
    node->setZoomAble(true, false);
    node->setScale(GetParam().scaleX, GetParam().scaleY);
    harness.pinch(kCentre, 100.0f, 100.0f + GetParam().endDistance * windowWidth(), 0.5);
    // The limit applies to the size of each scale and the sign is kept, so a mirrored -1.5 stops
    // at -2.
    EXPECT_FLOAT_EQ(node->getScaleX(), GetParam().expectedX);
    EXPECT_FLOAT_EQ(node->getScaleY(), GetParam().expectedY);
}

// The sizes stop at 2 and 0.5. The closing case needs a window narrower than about 833, since 100
// - 0.12 * width must stay above zero.
INSTANTIATE_TEST_SUITE_P(
    Limits, QelBaseZoomCap,
    ::testing::Values(ZoomCapCase{"CappedAtMaximum", 1.5f, 1.5f, 1.0f, 2.0f, 2.0f},
                      ZoomCapCase{"MirroredKeepsSign", -1.5f, 1.5f, 1.0f, -2.0f, 2.0f},
                      ZoomCapCase{"CappedAtMinimum", 0.6f, 0.6f, -0.12f, 0.5f, 0.5f}),
    CaseName());

TEST_F(QelBasePinch, TheFirstMoveOnlyMeasuresAndTheNextScalesByTheSpread) {
    TestQelNode* node = addPinchNode();
    node->setZoomAble(true, false);
    harness.touchDown(0, kCentre);
    harness.touchDown(1, kCentre + Vec2{100.0f, 0.0f});
    EXPECT_TRUE(node->isPinching());
    harness.touchMove(1, kCentre + Vec2{120.0f, 0.0f});
    // The move to 120 sets the base distance, so the step from 100 to 120 doesn't scale.
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    harness.touchMove(1, kCentre + Vec2{170.0f, 0.0f});
    // The spread counts from 120, not 100: 170 - 120 = 50, and the scale grows by twice its share
    // of the window's width.
    EXPECT_NEAR(node->getScale(), 1.0f + 2.0f * 50.0f / windowWidth(), kTolerance);
    harness.touchUp(1, kCentre + Vec2{170.0f, 0.0f});
    EXPECT_FALSE(node->isPinching());
    harness.touchUp(0, kCentre);
    EXPECT_EQ(log.count("click"), 0) << "a pinch is never a click";
    harness.clock().advanceMillis(300);
    harness.tap(kCentre);
    EXPECT_EQ(log.count("click"), 1) << "the next touch is a fresh one";
}

TEST_F(QelBasePinch, RotationFollowsTheFingersFromTheThirdMove) {
    TestQelNode* node = addPinchNode();
    node->setRotateAble(true, false);
    harness.touchDown(0, kCentre);
    harness.touchDown(1, around(30.0f, 100.0f));
    harness.touchMove(1, around(40.0f, 100.0f));  // distance only
    harness.touchMove(1, around(50.0f, 100.0f));  // angle only
    EXPECT_FLOAT_EQ(node->getRotation(), 0.0f);
    harness.touchMove(1, around(60.0f, 100.0f));
    // Node rotation grows clockwise and is kept within a full turn, so 10 degrees anticlockwise
    // from 0 reads 350.
    EXPECT_NEAR(node->getRotation(), 350.0f, 0.01f) << "turned 10 degrees anticlockwise";
    harness.touchMove(1, around(20.0f, 100.0f));
    // From 60 back to 20 is 40 degrees clockwise: 350 + 40 = 390, which wraps to 30.
    EXPECT_NEAR(node->getRotation(), 30.0f, 0.01f) << "wrapped past 360";
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f) << "not zoom-able";
    harness.touchUp(1, around(20.0f, 100.0f));
    harness.touchUp(0, kCentre);
}

TEST_F(QelBasePinch, AFingerLiftedElsewhereDoesNotEndThePinch) {
    TestQelNode* node = addPinchNode();
    node->setZoomAble(true, false);
    harness.touchDown(0, kCentre);
    harness.touchDown(1, kCentre + Vec2{100.0f, 0.0f});
    // This point is outside the node, which starts at x 184 and y 480, so finger 2 never joins the
    // pinch.
    harness.touchDown(2, {50.0f, 100.0f});
    harness.touchUp(2, {50.0f, 100.0f});
    EXPECT_TRUE(node->isPinching());
    harness.touchMove(1, kCentre + Vec2{110.0f, 0.0f});
    harness.touchMove(1, kCentre + Vec2{160.0f, 0.0f});
    EXPECT_GT(node->getScale(), 1.0f);
    harness.touchUp(1, kCentre + Vec2{160.0f, 0.0f});
    harness.touchUp(0, kCentre);
}

TEST_F(QelBasePinch, LiftingEitherPinchingFingerEndsThePinch) {
    for (int lifted : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "finger " << lifted << " lifts first");
        TestQelNode* node = addPinchNode();
        node->setZoomAble(true, false);
        const Vec2 at[] = {kCentre, kCentre + Vec2{100.0f, 0.0f}};
        harness.touchDown(0, at[0]);
        harness.touchDown(1, at[1]);
        ASSERT_TRUE(node->isPinching());
        harness.touchUp(lifted, at[lifted]);
        EXPECT_FALSE(node->isPinching());
        harness.touchUp(1 - lifted, at[1 - lifted]);
        // The next round adds a node at the same centre, so this one must go first.
        node->removeFromParent();
    }
}

TEST_F(QelBasePinch, PinchingAroundTheFingersMovesTheAnchorButNotTheNode) {
    TestQelNode* node = addPinchNode();
    // The second argument makes the pinch work around the fingers' middle instead of the node's
    // own anchor.
    node->setZoomAble(true, true);
    const Vec2 corner = node->convertToWorldSpace({0.0f, 0.0f});
    harness.touchDown(0, {300.0f, 650.0f});
    harness.touchDown(1, {340.0f, 650.0f});
    // The node spans world 184..584 x 480..880; the fingers' middle (320, 650) is node
    // point (136, 170).
    EXPECT_NEAR(node->getAnchorPoint().x, 136.0f / 400.0f, kTolerance);
    EXPECT_NEAR(node->getAnchorPoint().y, 170.0f / 400.0f, kTolerance);
    EXPECT_NEAR(node->getPositionX(), 320.0f, kTolerance);
    EXPECT_NEAR(node->getPositionY(), 650.0f, kTolerance);
    const Vec2 cornerAfter = node->convertToWorldSpace({0.0f, 0.0f});
    EXPECT_NEAR(cornerAfter.x, corner.x, kTolerance);
    EXPECT_NEAR(cornerAfter.y, corner.y, kTolerance);
    harness.touchUp(1, {340.0f, 650.0f});
    harness.touchUp(0, {300.0f, 650.0f});
}

TEST_F(QelBasePinch, WithoutZoomOrRotateASecondFingerIsNoPinch) {
    TestQelNode* node = addPinchNode();
    harness.touchDown(0, kCentre);
    harness.touchDown(1, kCentre + Vec2{100.0f, 0.0f});
    EXPECT_FALSE(node->isPinching());
    harness.touchUp(1, kCentre + Vec2{100.0f, 0.0f});
    harness.touchUp(0, kCentre);
    // Without a pinch the touch still counts as a click, and two fingers give just one.
    EXPECT_EQ(log.count("click"), 1);
}
