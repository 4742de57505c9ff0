/*
 * Checks how a toolkit node looks while it is pressed or selected, by reading its colour and
 * opacity and the picture calls the test node records. Pressing applies the effect; the lift, or a
 * finger leaving the click radius of a click-only node, takes it away again. Selection uses the
 * same look but keeps it between touches. The last test covers the setters that pass colour and
 * opacity on to children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/toolkit/ToolkitScene.h"

using engine::Color3B;
using engine::Vec2;
using Names = std::vector<std::string>;

namespace {

const Vec2 kCentre{384.0f, 680.0f};
const Color3B kPressGrey{166, 166, 166};

class QelBaseEffect : public ToolkitScene {};

// The released state is taken to be white at full opacity, so this fits only nodes whose colour
// and opacity the test has not set itself.
void expectPressed(const engine::Node* node, bool pressed) {
    EXPECT_EQ(node->getColor(), pressed ? kPressGrey : Color3B::WHITE);
    EXPECT_EQ(node->getOpacity(), pressed ? 200 : 255);
}

}  // namespace

TEST_F(QelBaseEffect, AHeldClickableNodeIsGreyAndTranslucentUntilTheLift) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    harness.touchDown(0, kCentre);
    expectPressed(node, true);
    harness.touchUp(0, kCentre);
    expectPressed(node, false);
}

// Ten units are within the click radius of fifteen and sixteen are not. The effect goes during the
// move, before the lift, because a click can no longer come of this touch.
TEST_F(QelBaseEffect, AClickOnlyNodeLosesTheEffectOnceTheFingerLeavesTheRadius) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    harness.touchDown(0, kCentre);
    harness.touchMove(0, kCentre + Vec2{10.0f, 0.0f});
    expectPressed(node, true);
    harness.touchMove(0, kCentre + Vec2{16.0f, 0.0f});
    expectPressed(node, false);
    harness.touchUp(0, kCentre);
}

// Forty units are far outside the click radius, but this node listens for moves, so the touch
// still means something and the effect lasts until the lift.
TEST_F(QelBaseEffect, AMovingNodeKeepsTheEffectWhileDragged) {
    TestQelNode* node = addNode(kCentre);
    log.listenForMoves(node);
    harness.touchDown(0, kCentre);
    harness.touchMove(0, kCentre + Vec2{40.0f, 0.0f});
    expectPressed(node, true);
    harness.touchUp(0, kCentre + Vec2{40.0f, 0.0f});
    expectPressed(node, false);
}

// The node gets a colour of its own so that a reset to white would be noticed as well as a press
// tint.
TEST_F(QelBaseEffect, NoClickMoveEffectLeavesTheNodeAlone) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    node->setColor({10, 20, 30});
    node->noClickMoveEffect();
    harness.touchDown(0, kCentre);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(node->getOpacity(), 255);
    harness.touchUp(0, kCentre);
}

// Asking for the default effect explicitly gives an opacity of 180, not the 200 of a node on which
// neither method was called.
TEST_F(QelBaseEffect, DefaultClickMoveEffectPressesAt180) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    node->noClickMoveEffect();
    node->defaultClickMoveEffect();
    harness.touchDown(0, kCentre);
    EXPECT_EQ(node->getColor(), kPressGrey);
    EXPECT_EQ(node->getOpacity(), 180);
    harness.touchUp(0, kCentre);
}

// The tap in the middle must neither clear the look at its lift nor toggle the selection, hence
// exactly one report of each kind.
TEST_F(QelBaseEffect, ASelectedNodeShowsTheEffectAfterTheLift) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    log.listenForSelection(node);
    node->setIsSelected(true);
    expectPressed(node, true);
    harness.tap(kCentre);
    expectPressed(node, true);
    node->setIsSelected(false);
    expectPressed(node, false);
    EXPECT_EQ(log.count("selected"), 1);
    EXPECT_EQ(log.count("deselected"), 1);
}

// The tint is switched off, which shows that the picture swap does not depend on it. The recorded
// text is the suffix followed by the file name; the null file name leaves the trailing space in
// "add _s ".
TEST_F(QelBaseEffect, ASelectedPictureIsSwappedInWhilePressed) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    node->noClickMoveEffect();
    node->setSelectedSpriteSuffix("_s", nullptr, false);
    harness.touchDown(0, kCentre);
    EXPECT_EQ(node->pictureCalls, (Names{"add _s "}));
    harness.touchUp(0, kCentre);
    EXPECT_EQ(node->pictureCalls, (Names{"add _s ", "remove _s"}));
}

// A whole file is stored in the same setting as a suffix, with "|" in the suffix's place to mark
// it, and removal is called with that mark. Passing a null suffix clears the setting.
TEST_F(QelBaseEffect, ASelectedFileNameReplacesTheWholePicture) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    node->setSelectedFileName("a.png");
    ASSERT_TRUE(node->getSelectedPicture().has_value());
    EXPECT_EQ(node->getSelectedPicture()->suffix, "|");
    harness.tap(kCentre);
    EXPECT_EQ(node->pictureCalls, (Names{"add | a.png", "remove |"}));
    node->setSelectedSpriteSuffix(nullptr, nullptr, false);
    EXPECT_FALSE(node->getSelectedPicture().has_value());
}

struct CascadeCase {
    const char* name;
    bool cascadeColor;
    bool cascadeOpacity;
    Color3B childColor;
    uint8_t childOpacity;
};

class QelBaseEffectChildren : public QelBaseEffect,
                              public ::testing::WithParamInterface<CascadeCase> {};

// With a cascade on, the setter leaves the children's own values alone. Colour and opacity are
// decided separately: when only colour cascades, a child stays white but gets opacity 100. The
// grandchild is included to show that the setter goes beyond the first level.
TEST_P(QelBaseEffectChildren, ChildrenAreSetOnlyWhenTheNodeDoesNotCascade) {
    TestQelNode* node = addNode(kCentre);
    engine::Node* plainChild = engine::Node::create();
    node->addChild(plainChild);
    TestQelNode* toolkitChild = addNode({0.0f, 0.0f}, node);
    TestQelNode* grandChild = addNode({0.0f, 0.0f}, toolkitChild);
    node->setCascadeColorEnabled(GetParam().cascadeColor);
    node->setCascadeOpacityEnabled(GetParam().cascadeOpacity);
    node->setColorAndChildren(kPressGrey);
    node->setOpacityAndChildren(100);
    for (const engine::Node* child :
         {static_cast<engine::Node*>(plainChild), static_cast<engine::Node*>(toolkitChild),
          static_cast<engine::Node*>(grandChild)}) {
        EXPECT_EQ(child->getColor(), GetParam().childColor);
        EXPECT_EQ(child->getOpacity(), GetParam().childOpacity);
    }
    EXPECT_EQ(node->getColor(), kPressGrey);
    EXPECT_EQ(node->getOpacity(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cascades, QelBaseEffectChildren,
    ::testing::Values(CascadeCase{"NoCascade", false, false, kPressGrey, 100},
                      CascadeCase{"BothCascade", true, true, Color3B::WHITE, 255},
                      CascadeCase{"ColourCascades", true, false, Color3B::WHITE, 100},
                      CascadeCase{"OpacityCascades", false, true, kPressGrey, 255}),
    CaseName());
