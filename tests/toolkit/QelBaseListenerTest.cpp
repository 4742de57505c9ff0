/*
 * Checks when toolkit nodes register for touches, who hears a touch first, and which area counts
 * as a hit. Setting a callback or a flag makes a node click-able or move-able, and listeners exist
 * while such a node is in the running scene, unless automatic registration is off. Touches are
 * served in drawing order unless a fixed priority puts a node ahead of or behind the scene graph.
 * Several tests therefore depend on whether a setting is made before or after the node joins the
 * scene. The last tests cover the conversion to QelBase, user data and the grey state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "platform/QelToolkitNodeCheck.h"
#include "tests/support/toolkit/ToolkitScene.h"

using engine::Vec2;
using Names = std::vector<std::string>;

namespace {

const Vec2 kCentre{384.0f, 680.0f};

class QelBaseListener : public ToolkitScene {};

}  // namespace

// The extra retain keeps the node alive after the scene lets go of it, so it can still be asked
// about its listeners; the release at the end balances it.
TEST_F(QelBaseListener, ListenersExistOnlyWhileTheNodeRuns) {
    TestQelNode* node = TestQelNode::create();
    node->retain();
    node->setClickAble(true);
    EXPECT_FALSE(node->hasOneByOneListener());
    scene->addChild(node);
    EXPECT_TRUE(node->hasOneByOneListener());
    EXPECT_FALSE(node->hasAllAtOnceListener()) << "only pinching nodes hear all fingers";
    node->removeFromParent();
    EXPECT_FALSE(node->hasOneByOneListener());
    node->release();
}

// The node is already running, so each setter has to register at once instead of waiting for the
// node to enter the scene. Setting the click callback also makes the node click-able, and zooming
// adds the second listener that hears all fingers.
TEST_F(QelBaseListener, SwitchingOnWhileRunningRegistersAtOnce) {
    TestQelNode* node = addNode(kCentre);
    EXPECT_FALSE(node->hasOneByOneListener()) << "neither click-able nor move-able";
    node->setOnClick([this](engine::Node*, QelTouchEvent* e) { log.add("click", e); });
    EXPECT_TRUE(node->isClickAble());
    EXPECT_TRUE(node->hasOneByOneListener());
    node->setZoomAble(true, false);
    EXPECT_TRUE(node->hasAllAtOnceListener());
    harness.tap(kCentre);
    EXPECT_EQ(log.count("click"), 1);
}

// Both move callbacks share one move-able flag, so it may be dropped only when the last of them is
// cleared.
TEST_F(QelBaseListener, ClearingTheLastCallbackSwitchesTheNodeOff) {
    TestQelNode* node = addNode(kCentre);
    node->setOnMoving([](engine::Node*, QelTouchEvent*) {});
    node->setOnMoveEnded([](engine::Node*, QelTouchEvent*) {});
    node->setOnMoving(nullptr);
    EXPECT_TRUE(node->isMoveAble());
    node->setOnMoveEnded(nullptr);
    EXPECT_FALSE(node->isMoveAble());
}

// The link works in one direction only, since the node may have been made click-able for another
// reason.
TEST_F(QelBaseListener, ZoomAndRotateMakeTheNodeClickable) {
    TestQelNode* node = addNode(kCentre);
    node->setRotateAble(true, true);
    EXPECT_TRUE(node->isClickAble());
    node->setRotateAble(false, false);
    EXPECT_TRUE(node->isClickAble()) << "turning it off leaves click-able as it was";
}

// The switch is set before the node enters the scene, because entering is when listeners would be
// registered. Its second argument carries it to the child, which is already attached.
TEST_F(QelBaseListener, AutoRegisterOffRegistersNothing) {
    TestQelNode* node = TestQelNode::create();
    TestQelNode* child = addNode({0.0f, 0.0f}, node);
    node->setAutoRegisterTouchEventListener(false, true);
    EXPECT_FALSE(child->isAutoRegisterTouchEventListener());
    node->setClickAble(true);
    child->setClickAble(true);
    scene->addChild(node);
    EXPECT_FALSE(node->hasOneByOneListener());
    EXPECT_FALSE(child->hasOneByOneListener());
    node->addTouchEventListener(true, false);
    EXPECT_TRUE(node->hasOneByOneListener()) << "registering by hand still works";
}

struct SwallowCase {
    const char* name;
    bool swallow;
    int behindClicks;
};

class QelBaseSwallow : public QelBaseListener, public ::testing::WithParamInterface<SwallowCase> {};

// The front node was added last and gets the touch first. If it does not swallow, one tap is a
// click on both nodes, each recorded in its own log.
TEST_P(QelBaseSwallow, ASwallowingNodeKeepsItsTouchFromNodesBehind) {
    TestQelNode* behind = addNode(kCentre);
    TestQelNode* front = addNode(kCentre);
    ReportLog behindLog;
    behindLog.listenForClicks(behind);
    log.listenForClicks(front);
    front->setTouchSwallowsTouches(GetParam().swallow);
    harness.tap(kCentre);
    EXPECT_EQ(log.count("click"), 1);
    EXPECT_EQ(behindLog.count("click"), GetParam().behindClicks);
}

INSTANTIATE_TEST_SUITE_P(Switch, QelBaseSwallow,
                         ::testing::Values(SwallowCase{"Swallowing", true, 0},
                                           SwallowCase{"Passing", false, 1}),
                         CaseName());

// The priority is set before the node joins the scene. A negative value is served ahead of the
// scene graph, so the node drawn behind takes the tap and the front one gets nothing.
TEST_F(QelBaseListener, AFixedPriorityBeatsTheSceneGraph) {
    TestQelNode* behind = TestQelNode::create();
    behind->setPosition(kCentre);
    behind->setTouchPriority(-1);
    EXPECT_EQ(behind->getTouchPriority(), -1);
    scene->addChild(behind);
    TestQelNode* front = addNode(kCentre);
    ReportLog behindLog;
    behindLog.listenForClicks(behind);
    log.listenForClicks(front);
    harness.tap(kCentre);
    EXPECT_EQ(behindLog.count("click"), 1);
    EXPECT_EQ(log.count("click"), 0);
}

// Making the running node click-able has registered it in drawing order, and from then on a first
// priority is refused: the getter still answers 0.
TEST_F(QelBaseListener, APriorityOnASceneGraphRegisteredNodeIsIgnored) {
    TestQelNode* node = addNode(kCentre);
    node->setClickAble(true);
    node->setTouchPriority(-5);
    EXPECT_EQ(node->getTouchPriority(), 0);
}

// This node had a fixed priority from the start, so it may change later. A value of 5 puts it
// after the scene graph, -2 before it, and 0 returns it to drawing order with its listener still
// registered. The counts add up over the three taps: front, behind, front.
TEST_F(QelBaseListener, AFixedPriorityCanChangeAndGoBackToTheSceneGraph) {
    TestQelNode* behind = TestQelNode::create();
    behind->setPosition(kCentre);
    behind->setTouchPriority(-1);
    scene->addChild(behind);
    TestQelNode* front = addNode(kCentre);
    ReportLog behindLog;
    behindLog.listenForClicks(behind, false);
    log.listenForClicks(front, false);
    behind->setTouchPriority(5);
    harness.tap(kCentre);
    EXPECT_EQ(log.count("click"), 1) << "after the scene graph now";
    behind->setTouchPriority(-2);
    harness.tap(kCentre);
    EXPECT_EQ(behindLog.count("click"), 1);
    behind->setTouchPriority(0);
    EXPECT_EQ(behind->getTouchPriority(), 0);
    EXPECT_TRUE(behind->hasOneByOneListener());
    harness.tap(kCentre);
    EXPECT_EQ(log.count("click"), 2) << "back in drawing order, behind the front node";
}

// A fixed priority does not come from the node's place in the scene, yet leaving the scene must
// still end the listening.
TEST_F(QelBaseListener, AFixedPriorityListenerGoesWithTheNode) {
    TestQelNode* node = TestQelNode::create();
    node->setPosition(kCentre);
    node->setTouchPriority(-1);
    scene->addChild(node);
    log.listenForClicks(node);
    node->removeFromParent();
    harness.tap(kCentre);
    EXPECT_TRUE(log.names.empty());
}

struct TouchRectCase {
    const char* name;
    engine::Rect rect;
    bool inNodeSpace;
    Vec2 point;
    bool hit;
};

class QelBaseTouchRect : public QelBaseListener,
                         public ::testing::WithParamInterface<TouchRectCase> {};

TEST_P(QelBaseTouchRect, ACustomRectangleReplacesTheHitArea) {
    // The node spans world x 334..434, y 630..730.
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    node->setCustomizeTouchRect(GetParam().rect, GetParam().inNodeSpace);
    harness.tap(GetParam().point);
    EXPECT_EQ(log.count("click"), GetParam().hit ? 1 : 0);
}

// Node space starts at the node's lower left corner, world (334, 630). The wider rectangle
// therefore spans world x 284 to 484 and includes 300, which the node itself does not. The smaller
// one ends at (384, 680), so (420, 720) misses although it lies on the node. A rectangle without
// width or height is not hit even by a point on its edge.
INSTANTIATE_TEST_SUITE_P(
    Rects, QelBaseTouchRect,
    ::testing::Values(
        TouchRectCase{
            "WiderInNodeSpace", {-50.0f, 0.0f, 250.0f, 100.0f}, true, {300.0f, 680.0f}, true},
        TouchRectCase{
            "SmallerInNodeSpace", {0.0f, 0.0f, 50.0f, 50.0f}, true, {420.0f, 720.0f}, false},
        TouchRectCase{
            "InWorldSpace", {600.0f, 100.0f, 50.0f, 50.0f}, false, {620.0f, 120.0f}, true},
        TouchRectCase{"ZeroSize", {334.0f, 630.0f, 0.0f, 0.0f}, false, {334.0f, 630.0f}, false},
        TouchRectCase{
            "ZeroHeight", {334.0f, 630.0f, 100.0f, 0.0f}, false, {360.0f, 630.0f}, false}),
    CaseName());

// The empty rectangle makes the first tap miss, so the single click can only come from the second
// tap, after the content area is back in use.
TEST_F(QelBaseListener, CancellingTheCustomRectangleRestoresTheContentArea) {
    TestQelNode* node = addNode(kCentre);
    log.listenForClicks(node);
    node->setCustomizeTouchRect({0.0f, 0.0f, 0.0f, 0.0f}, true);
    harness.tap(kCentre);
    node->cancelCustomizeTouchRect();
    EXPECT_FALSE(node->hasCustomizeTouchRect());
    harness.tap(kCentre);
    EXPECT_EQ(log.count("click"), 1);
}

// The mixin is a separate base class of the node, so its address may differ from the node's; the
// casts make sure that like is compared with like. Null and plain nodes are ordinary input and
// give null or kInstanceNone.
TEST_F(QelBaseListener, ConvertToQelBaseFindsTheMixinOfToolkitNodesOnly) {
    TestQelNode* node = addNode(kCentre);
    engine::Node* asNode = node;
    EXPECT_EQ(QelBase::convertToQelBase(asNode), static_cast<QelBase*>(node));
    EXPECT_EQ(static_cast<QelBase*>(node)->nodeInstance(), asNode);
    EXPECT_EQ(QelBase::convertToQelBase(scene), nullptr);
    EXPECT_EQ(QelBase::convertToQelBase(nullptr), nullptr);
    EXPECT_EQ(QelBase::nodeQelInstanceType(scene), QelBase::kInstanceNone);
    EXPECT_EQ(QelBase::nodeQelInstanceType(nullptr), QelBase::kInstanceNone);
    // The same test as the layer below the toolkit sees it.
    EXPECT_TRUE(QelToolkitNodeCheck::isToolkitNode(asNode));
    EXPECT_FALSE(QelToolkitNodeCheck::isToolkitNode(scene));
    EXPECT_FALSE(QelToolkitNodeCheck::isToolkitNode(nullptr));
}

// The frame has to pass before the first count, or a pending release would lower it later and
// spoil the comparison. The test's own retain keeps the object alive to the end, so its count can
// still be read after the node has been destroyed and has given up its reference.
TEST_F(QelBaseListener, UserDataHasItsDefaultsAndTheObjectIsRetained) {
    TestQelNode* node = addNode(kCentre);
    EXPECT_FLOAT_EQ(node->getUserTag(), -1.0f);
    EXPECT_TRUE(node->getUserString().empty());
    EXPECT_EQ(node->getAnimationActionTag(), 0);
    engine::Node* object = engine::Node::create();
    object->retain();
    harness.stepFrames(1);  // drains the autoreleased references
    const unsigned int before = object->getReferenceCount();
    node->setUserRef(object);
    EXPECT_EQ(object->getReferenceCount(), before + 1);
    node->setUserRef(nullptr);
    EXPECT_EQ(object->getReferenceCount(), before);
    node->setUserRef(object);
    node->removeFromParent();
    EXPECT_EQ(object->getReferenceCount(), before) << "released with the mixin";
    object->release();
}

// The second call finds the node grey already and must still go on to the child, so an early exit
// on an unchanged state would break it.
TEST_F(QelBaseListener, GreyStateReachesToolkitChildrenWhenRecursive) {
    TestQelNode* node = addNode(kCentre);
    TestQelNode* child = addNode({0.0f, 0.0f}, node);
    node->setGrayEnabled(true, false);
    EXPECT_TRUE(node->isGrayEnabled());
    EXPECT_FALSE(child->isGrayEnabled());
    node->setGrayEnabled(true, true);
    EXPECT_TRUE(child->isGrayEnabled());
    node->setGrayEnabled(false, true);
    EXPECT_FALSE(node->isGrayEnabled());
    EXPECT_FALSE(child->isGrayEnabled());
}
