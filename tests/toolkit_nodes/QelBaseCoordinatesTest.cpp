/*
 * Checks how a node reads and sets its position, scale and rotation relative to nodes under other
 * parents, and how it follows another node over time. Conversions go through world values: out
 * through one parent and back in through the other. The From calls give another node's value in
 * this node's parent space, and the In calls give this node's value in the space of the node
 * passed. Following builds on the From conversions, so its expected numbers obey the same rules.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/toolkit_nodes/NodeScene.h"

using engine::Vec2;

namespace {

// Two parents that place their children differently: one moved and scaled, one moved,
// scaled unevenly and turned.
class QelBaseCoordinates : public NodeScene {
protected:
    // The base SetUp has to run first, because the scene that receives both parents comes from it.
    void SetUp() override {
        NodeScene::SetUp();
        left = engine::Node::create();
        left->setPosition(100.0f, 200.0f);
        left->setScale(2.0f);
        scene->addChild(left);
        right = engine::Node::create();
        right->setPosition(500.0f, 700.0f);
        right->setScale(0.5f, 4.0f);
        right->setRotation(90.0f);
        scene->addChild(right);
    }

    engine::Node* left = nullptr;
    engine::Node* right = nullptr;
};

}  // namespace

TEST_F(QelBaseCoordinates, WorldPositionGoesThroughTheParent) {
    CloneableQelNode* node = addCloneable({10.0f, 20.0f}, left);
    // Outward, 100 + 10 * 2 = 120 and 200 + 20 * 2 = 240. Setting runs backwards: (300 - 100) / 2
    // = 100 and (400 - 200) / 2 = 100.
    EXPECT_VEC2_NEAR(node->getPositionWorld(), Vec2(120.0f, 240.0f));
    node->setPositionWorld({300.0f, 400.0f});
    EXPECT_VEC2_NEAR(node->getPosition(), Vec2(100.0f, 100.0f));
}

TEST_F(QelBaseCoordinates, WithoutAParentTheWorldPositionIsThePositionAndSettingDoesNothing) {
    engine::RefPtr<CloneableQelNode> loose = CloneableQelNode::create();
    loose->setPosition(7.0f, 8.0f);
    EXPECT_EQ(loose->getPositionWorld(), Vec2(7.0f, 8.0f));
    loose->setPositionWorld({100.0f, 100.0f});
    EXPECT_EQ(loose->getPosition(), Vec2(7.0f, 8.0f));

    CloneableQelNode* placed = addCloneable({1.0f, 2.0f}, left);
    // A source without a parent is ignored just like null, so the position stays at (1, 2).
    placed->setPositionFromNode(loose.get());
    placed->setPositionFromNode(nullptr);
    EXPECT_EQ(placed->getPosition(), Vec2(1.0f, 2.0f));
}

TEST_F(QelBaseCoordinates, ANodePlacedFromAnotherSitsOnTheSameScreenPoint) {
    CloneableQelNode* target = addCloneable({30.0f, -10.0f}, right);
    CloneableQelNode* node = addCloneable({}, left);
    node->setPositionFromNode(target);
    EXPECT_VEC2_NEAR(node->getPositionWorld(), target->getPositionWorld());
    EXPECT_VEC2_NEAR(node->getPositionFromNode(target), node->getPosition());
    // Both nodes now share one world point, so this node expressed in right's space must equal the
    // target's local position.
    EXPECT_VEC2_NEAR(node->getPositionInNode(right), target->getPosition());
}

TEST_F(QelBaseCoordinates, ScalesAreWorldScalesDividedPerAxis) {
    CloneableQelNode* target = addCloneable({}, right);
    target->setScale(3.0f);
    CloneableQelNode* node = addCloneable({}, left);
    node->setScale(0.5f);
    // Target in world: (1.5, 12); this node's parent: (2, 2); this node: (1, 1).
    EXPECT_VEC2_NEAR(node->getScaleFromNode(target), Vec2(0.75f, 6.0f));
    // The node's world scale is divided by right's: 1 / 0.5 = 2 and 1 / 4 = 0.25.
    EXPECT_VEC2_NEAR(node->getScaleInNode(right), Vec2(2.0f, 0.25f));
}

TEST_F(QelBaseCoordinates, AParentScaledToNothingGivesScaleOneInsteadOfInfinity) {
    left->setScale(0.0f);
    CloneableQelNode* node = addCloneable({}, left);
    CloneableQelNode* target = addCloneable({}, right);
    // The parent's world scale is 0 on both axes, which cannot be divided by, so both fall back to
    // 1.
    EXPECT_VEC2_NEAR(node->getScaleFromNode(target), Vec2(1.0f, 1.0f));
}

TEST_F(QelBaseCoordinates, RotationsAreWorldRotationsSubtractedPerAxis) {
    CloneableQelNode* target = addCloneable({}, right);
    target->setRotationSkewX(10.0f);
    target->setRotationSkewY(20.0f);
    left->setRotation(30.0f);
    CloneableQelNode* node = addCloneable({}, left);
    node->setRotation(5.0f);
    // World rotations are 90 + 10 = 100 and 90 + 20 = 110 for the target, 30 for left and 35 for
    // the node. From the target: 100 - 30 = 70 and 110 - 30 = 80. In right: 35 - 90 = -55. In the
    // target: 35 - 100 = -65 and 35 - 110 = -75.
    EXPECT_FLOAT_EQ(node->getRotationFromNode(target), 70.0f);
    EXPECT_VEC2_NEAR(node->getRotationFromNodeXY(target), Vec2(70.0f, 80.0f));
    EXPECT_FLOAT_EQ(node->getRotationInNode(right), -55.0f);
    EXPECT_VEC2_NEAR(node->getRotationInNodeXY(target), Vec2(-65.0f, -75.0f));
}

// --- following ------------------------------------------------------------------------------

TEST_F(QelBaseCoordinates, AFollowerKeepsItsOffsetFromTheFollowedNodeEveryFrame) {
    CloneableQelNode* leader = addCloneable({0.0f, 0.0f}, right);
    CloneableQelNode* follower = addCloneable({}, left);
    follower->followNode(leader, {10.0f, 0.0f}, false, false);
    EXPECT_EQ(follower->getFollowingNode(), leader);
    for (float y : {0.0f, 25.0f, -40.0f}) {
        leader->setPosition(20.0f, y);
        harness.stepFrames(1);
        // The offset is added after the conversion, so its 10 units are measured in left's space
        // and not in the world.
        EXPECT_VEC2_NEAR(follower->getPosition(),
                         follower->getPositionFromNode(leader) + Vec2(10.0f, 0.0f));
    }
    EXPECT_EQ(follower->getScaleX(), 1.0f);

    follower->followNode(nullptr, {}, false, false);
    const Vec2 stopped = follower->getPosition();
    leader->setPosition(-100.0f, -100.0f);
    harness.stepFrames(2);
    EXPECT_EQ(follower->getPosition(), stopped);
    EXPECT_EQ(follower->getFollowingNode(), nullptr);
}

TEST_F(QelBaseCoordinates, AFollowerCanTakeOverScaleAndRotation) {
    CloneableQelNode* leader = addCloneable({}, right);
    leader->setRotation(15.0f);
    CloneableQelNode* follower = addCloneable({}, left);
    follower->followNode(leader, {}, true, true);
    harness.stepFrames(1);
    // The leader's world scale of (0.5, 4) over left's (2, 2) gives (0.25, 2). Its world rotation
    // is 90 + 15 = 105, and left is not turned.
    EXPECT_VEC2_NEAR(Vec2(follower->getScaleX(), follower->getScaleY()), Vec2(0.25f, 2.0f));
    EXPECT_FLOAT_EQ(follower->getRotationSkewX(), 105.0f);
    EXPECT_FLOAT_EQ(follower->getRotationSkewY(), 105.0f);
}

TEST_F(QelBaseCoordinates, FollowingPausesWhileTheFollowedNodeIsOutOfTheScene) {
    // The RefPtr keeps the leader alive outside the scene. That makes this a pause: the link
    // survives and works again once the leader is back under a parent.
    engine::RefPtr<CloneableQelNode> leader = addCloneable({50.0f, 50.0f}, left);
    CloneableQelNode* follower = addCloneable({}, left);
    follower->followNode(leader.get(), {}, false, false);
    harness.stepFrames(1);
    leader->removeFromParent();
    leader->setPosition(0.0f, 0.0f);
    harness.stepFrames(2);
    EXPECT_VEC2_NEAR(follower->getPosition(), Vec2(50.0f, 50.0f));
    left->addChild(leader.get());
    leader->setPosition(60.0f, 60.0f);
    harness.stepFrames(1);
    EXPECT_VEC2_NEAR(follower->getPosition(), Vec2(60.0f, 60.0f));
}

TEST_F(QelBaseCoordinates, AFollowedNodeDroppedByTheGameEndsTheFollowing) {
    CloneableQelNode* leader = addCloneable({}, right);
    CloneableQelNode* follower = addCloneable({}, left);
    follower->followNode(leader, {}, false, false);
    // No RefPtr holds this leader, so the follower's reference is now the last one. It is given up
    // within the next two frames, after which the leader pointer must not be used.
    leader->removeFromParent();
    harness.stepFrames(2);
    EXPECT_EQ(follower->getFollowingNode(), nullptr);
}

TEST_F(QelBaseCoordinates, ANodeCannotFollowItsOwnAncestor) {
    CloneableQelNode* parent = addCloneable({}, left);
    CloneableQelNode* child = addCloneable({5.0f, 5.0f}, parent);
    child->followNode(parent, {}, false, false);
    // A follower holds a reference to its leader and a parent holds its children, so a child
    // following its parent would close a reference cycle.
    EXPECT_EQ(child->getFollowingNode(), nullptr);
    child->followNode(child, {}, false, false);
    EXPECT_EQ(child->getFollowingNode(), nullptr);
}

// The sanitizer build also catches an update left behind by the destroyed follower.
TEST_F(QelBaseCoordinates, ADestroyedFollowerLetsGoOfTheFollowedNode) {
    CloneableQelNode* leader = addCloneable({}, right);
    CloneableQelNode* follower = addCloneable({}, left);
    follower->followNode(leader, {}, false, false);
    harness.stepFrames(1);
    EXPECT_EQ(leader->getReferenceCount(), 2u) << "the scene and the follower";
    follower->removeFromParent();
    harness.stepFrames(3);
    EXPECT_EQ(leader->getReferenceCount(), 1u);
}
