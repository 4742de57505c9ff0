/*
 * Runs the toolkit's ready-made actions on nodes in a scene and checks their timing and end state.
 * Each test starts an action, steps the harness clock to just before and just after a key moment,
 * and compares position, visibility, opacity or call counts. The fade tests use a small tree,
 * because plain children, toolkit children, layers and cascading nodes are treated differently.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/toolkit_nodes/NodeScene.h"

using engine::Vec2;

namespace {

const Vec2 kStart{300.0f, 400.0f};
const Vec2 kOffset{0.0f, -200.0f};

class QelBaseActions : public NodeScene {};

}  // namespace

TEST_F(QelBaseActions, MoveToWaitsForTheDelayThenMoves) {
    CloneableQelNode* node = addCloneable(kStart);
    // Arguments are duration, target and delay: the move runs from 0.5 to 0.7 seconds, so the
    // checks fall at 0.45, 0.55 and 0.75.
    node->runActionMoveTo(0.2f, {500.0f, 400.0f}, 0.5f);
    harness.step(0.45);
    EXPECT_EQ(node->getPosition(), kStart);
    harness.step(0.1);
    EXPECT_GT(node->getPositionX(), kStart.x);
    harness.step(0.2);
    EXPECT_EQ(node->getPosition(), Vec2(500.0f, 400.0f));
}

TEST_F(QelBaseActions, MoveInStartsHiddenAtTheOffsetAndSlidesBack) {
    CloneableQelNode* node = addCloneable(kStart);
    node->runActionMoveIn(0.3f, kOffset, 0.2f);
    // Hiding and the jump to (300, 200) happen at the call itself, before any frame; the node only
    // shows once the 0.2 second delay is over.
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), kStart + kOffset);
    harness.step(0.15);
    EXPECT_FALSE(node->isVisible());
    harness.step(0.1);
    EXPECT_TRUE(node->isVisible());
    harness.step(0.3);
    EXPECT_EQ(node->getPosition(), kStart);
}

TEST_F(QelBaseActions, MoveOutSlidesAwayHidesAndJumpsBack) {
    CloneableQelNode* node = addCloneable(kStart);
    node->runActionMoveOut(0.3f, kOffset, 0.0f);
    harness.step(0.15);
    EXPECT_TRUE(node->isVisible());
    // Half of the 0.3 seconds has passed, so half of the -200 offset is covered. The wide
    // tolerance allows for whole frames.
    EXPECT_NEAR(node->getPositionY(), kStart.y - 100.0f, 1.0f);
    harness.step(0.2);
    EXPECT_FALSE(node->isVisible());
    // The node is back at its start once hidden, so it can be shown again in place.
    EXPECT_EQ(node->getPosition(), kStart);
}

TEST_F(QelBaseActions, DelayRemoveSelfTakesTheNodeOutAfterTheDelay) {
    // The reference keeps the node alive after its parent lets go, so it can still be asked for
    // its parent.
    engine::RefPtr<CloneableQelNode> node = addCloneable(kStart);
    node->runActionDelayRemoveSelf(0.5f);
    harness.step(0.45);
    EXPECT_EQ(node->getParent(), scene);
    harness.step(0.1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(node->isRunning());
}

TEST_F(QelBaseActions, DelayCallsBackOnceAfterTheDelay) {
    CloneableQelNode* node = addCloneable(kStart);
    int calls = 0;
    node->runActionDelay(0.5f, [&] { ++calls; });
    harness.step(0.45);
    EXPECT_EQ(calls, 0);
    harness.step(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(QelBaseActions, RepeatCallsBackTheGivenNumberOfTimesAtTheInterval) {
    CloneableQelNode* node = addCloneable(kStart);
    int calls = 0;
    node->runActionRepeat(0.25f, 3, [&] { ++calls; });
    harness.step(0.6);
    // Calls are due at 0.25, 0.5 and 0.75 seconds, so two have come by 0.6. The long step after
    // that shows there is no fourth.
    EXPECT_EQ(calls, 2);
    harness.step(2.0);
    EXPECT_EQ(calls, 3);
}

TEST_F(QelBaseActions, RepeatForeverKeepsCallingUntilStopped) {
    CloneableQelNode* node = addCloneable(kStart);
    int calls = 0;
    engine::Action* action = node->runActionRepeatForever(0.5f, [&] { ++calls; });
    ASSERT_NE(action, nullptr);
    harness.step(2.1);
    // Calls come at 0.5, 1.0, 1.5 and 2.0 seconds; the returned action is the handle for stopping
    // them.
    EXPECT_EQ(calls, 4);
    node->stopAction(action);
    harness.step(2.0);
    EXPECT_EQ(calls, 4);
}

TEST_F(QelBaseActions, RepeatsWithoutTimesAreRefused) {
    CloneableQelNode* node = addCloneable(kStart);
    int calls = 0;
    // Zero times gives a null action and leaves nothing running, so callers must check the result
    // before using it.
    EXPECT_EQ(node->runActionRepeat(0.1f, 0, [&] { ++calls; }), nullptr);
    harness.step(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(QelBaseActions, ANoughtIntervalRepeatsOncePerFrame) {
    CloneableQelNode* node = addCloneable(kStart);
    int counted = 0;
    int forever = 0;
    ASSERT_NE(node->runActionRepeat(0.0f, 3, [&] { ++counted; }), nullptr);
    engine::Action* poll = node->runActionRepeatForever(0.0f, [&] { ++forever; });
    ASSERT_NE(poll, nullptr);
    harness.stepFrames(1);
    EXPECT_EQ(counted, 1) << "one call per frame, not all at once";
    EXPECT_EQ(forever, 1);
    harness.stepFrames(9);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(forever, 10);
    // The endless repeat is the one still running.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "the counted repeat is done";
    node->stopAction(poll);
    harness.stepFrames(5);
    EXPECT_EQ(forever, 10);
}

// --- fading ---------------------------------------------------------------------------------

class QelBaseFade : public NodeScene {
protected:
    // A node that does not cascade opacity, with one plain and one toolkit child.
    void SetUp() override {
        NodeScene::SetUp();
        node = addCloneable(kStart);
        // With cascading on, the fade would stay on this node and never reach its children.
        node->setCascadeOpacityEnabled(false);
        plain = engine::Node::create();
        node->addChild(plain);
        toolkit = addCloneable({}, node);
        toolkit->setCascadeOpacityEnabled(false);
    }

    CloneableQelNode* node = nullptr;
    engine::Node* plain = nullptr;
    CloneableQelNode* toolkit = nullptr;
};

TEST_F(QelBaseFade, FadeInSavedOpacityRisesFromZeroToTheSavedOpacityAndPlainChildrenToFull) {
    node->setOpacity(120);
    node->saveCurrentOpacity();
    toolkit->setOpacity(60);
    toolkit->saveCurrentOpacity();
    // Arguments are duration, delay, show, depth and whether to stop running actions. Opacities
    // drop to 0 at once; a plain node has no saved opacity, so it rises to 255.
    node->runActionFadeInSavedOpacity(0.4f, 0.0f, true, 1, false);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(plain->getOpacity(), 0);
    EXPECT_EQ(toolkit->getOpacity(), 0);
    harness.step(0.5);
    EXPECT_EQ(node->getOpacity(), 120);
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_EQ(toolkit->getOpacity(), 60);
}

TEST_F(QelBaseFade, FadeInCurrentOpacityRisesToWhatEachNodeHadBefore) {
    node->setOpacity(200);
    plain->setOpacity(90);
    // Each node's opacity is noted before it is set to 0. The plain child takes part even at depth
    // 0.
    node->runActionFadeInCurrentOpacity(0.4f, 0.0f, false, 0, false);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(plain->getOpacity(), 0);
    harness.step(0.5);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(plain->getOpacity(), 90);
}

TEST_F(QelBaseFade, ShowReachesOnlyAsDeepAsTheDepth) {
    CloneableQelNode* grandchild = addCloneable({}, toolkit);
    const std::vector<engine::Node*> all{node, plain, toolkit, grandchild};
    for (engine::Node* hidden : all) hidden->setVisible(false);
    // Depth 1 reaches the toolkit child but not its own child, which stays hidden. Showing waits
    // for the 0.1 second delay.
    node->runActionFadeIn(0.2f, 0.1f, true, 1, false);
    harness.step(0.05);
    EXPECT_FALSE(node->isVisible());
    harness.step(0.3);
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(plain->isVisible());
    EXPECT_TRUE(toolkit->isVisible());
    EXPECT_FALSE(grandchild->isVisible());
    EXPECT_EQ(grandchild->getOpacity(), 255);
}

TEST_F(QelBaseFade, ACascadingNodeFadesAloneAndLeavesItsChildren) {
    node->setCascadeOpacityEnabled(true);
    // A cascading parent already passes its opacity on when drawing, so its children get no
    // actions of their own.
    node->runActionFadeTo(0.2f, 100, 0.0f, false, 0, false);
    harness.step(0.3);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(toolkit->getNumberOfRunningActions(), 0u);
}

TEST_F(QelBaseFade, StopActionsStopsWhatTheNodeWasDoing) {
    int calls = 0;
    node->runActionDelay(0.1f, [&] { ++calls; });
    // The last argument stops the pending delay, which would have called back at 0.1 seconds.
    node->runActionFadeTo(0.2f, 0, 0.0f, false, 0, true);
    harness.step(0.3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(QelBaseFade, FadeOutHidesPlainChildrenAtAnyDepthAndToolkitChildrenWithinIt) {
    node->runActionFadeOut(0.2f, 0.0f, true, 0, false);
    harness.step(0.3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(plain->getOpacity(), 0);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(toolkit->getOpacity(), 0);
    // At depth 0 the toolkit child still fades, but hiding it would take a depth of at least 1.
    EXPECT_TRUE(toolkit->isVisible());
}

TEST_F(QelBaseFade, ALayerThatDoesNotCascadeKeepsItsOpacityAndOnlyHidesAfterTheFade) {
    // Posing as a layer changes the path: the node's own opacity is left alone and only its
    // visibility changes, after delay and fade, at 0.1 + 0.2 = 0.3 seconds.
    node->instanceType = QelBase::kInstanceLayer;
    node->runActionFadeOut(0.2f, 0.1f, true, 1, false);
    harness.step(0.25);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    harness.step(0.1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    // The fade itself shows on the children; depth 1 also lets the toolkit child be hidden.
    EXPECT_EQ(toolkit->getOpacity(), 0);
    EXPECT_FALSE(toolkit->isVisible());
}

TEST_F(QelBaseFade, AHiddenLayerThatDoesNotCascadeIsShownAfterTheDelay) {
    node->instanceType = QelBase::kInstanceLayer;
    node->setVisible(false);
    node->setOpacity(50);
    plain->setOpacity(10);
    // The layer keeps its opacity of 50 although the target is 255. It is shown once the 0.1
    // second delay ends, while the plain child does fade from 10 to 255.
    node->runActionFadeTo(0.2f, 255, 0.1f, true, 0, false);
    harness.step(0.05);
    EXPECT_FALSE(node->isVisible());
    harness.step(0.3);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 50);
    EXPECT_EQ(plain->getOpacity(), 255);
}
