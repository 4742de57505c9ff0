/*
 * Loads the girl skeleton into a running scene and compares what the node reports about its bones,
 * slots, rectangles, clicks, bindings and copies with numbers worked out by hand. One fixture
 * places the girl at (100, 200), and a derived one adds a follower node that is bound to bones or
 * slots. Binding tests bind first and then step the harness, since the follower's place is checked
 * after a frame has run. Node space is the skeleton's own space, while world values also include
 * the transforms of the node and its ancestors.
 */
#include <cmath>
#include <string>
#include <vector>

#include "spine/Bone.h"
#include "tests/skeleton/SkeletonNodeTest.h"

using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

// Screen angle (degrees, counter-clockwise) and length of a node's unit x axis.
struct Axis {
    float angle;
    float length;
};

// Both points go through the node's full world transform, so the result includes every ancestor's
// turn and scale. The tip must lie one x axis away from the origin: for a node scaled by 2 in
// total, (0, 0) and (1, 0) end up 2 apart and the length is 2.
Axis worldAxis(const engine::Node& node, const Vec2& origin, const Vec2& tip) {
    Vec2 a = node.convertToWorldSpace(origin);
    Vec2 b = node.convertToWorldSpace(tip);
    return {std::atan2(b.y - a.y, b.x - a.x) * 180.0f / kPi, std::hypot(b.x - a.x, b.y - a.y)};
}

void expectSameAngle(float actual, float expected) {
    // The remainder lies between -180 and 180, so angles a whole turn apart count as equal: 270
    // against -90 differs by 360, which becomes 0.
    float difference = std::remainder(actual - expected, 360.0f);
    EXPECT_NEAR(difference, 0.0f, 0.05f) << actual << " vs " << expected;
}

class QelSkeletonGeometry : public SkeletonNodeTest {
protected:
    void SetUp() override {
        SkeletonNodeTest::SetUp();
        girl = addGirl({100.0f, 200.0f});
        // A fatal failure here keeps the test body from running, so the tests can use girl without
        // checking it again.
        ASSERT_NE(girl, nullptr);
    }
    // Not owned by the fixture; the node lives as a child of the scene. A test may point this at
    // another girl.
    QelSkeletonAnimation* girl = nullptr;
};

TEST_F(QelSkeletonGeometry, BoneAndSlotPositionsAreInNodeAndWorldSpace) {
    girl->setScale(2.0f);
    EXPECT_EQ(girl->getBonePosition("head"), Vec2(30.0f, 20.0f));
    EXPECT_EQ(girl->getSlotPosition("head"), Vec2(30.0f, 20.0f));
    // World is the node's position plus the scaled node-space point: 100 + 2 * 30 = 160 and 200 +
    // 2 * 20 = 240. The node-space results above stay unscaled.
    EXPECT_EQ(girl->getBoneWorldPosition("head"), Vec2(160.0f, 240.0f));
    EXPECT_EQ(girl->getSlotWorldPosition("head"), Vec2(160.0f, 240.0f));
    // An unknown name and a null name both give the zero vector, which a caller cannot tell from a
    // bone that stands at the origin.
    EXPECT_EQ(girl->getBonePosition("tail"), Vec2());
    EXPECT_EQ(girl->getSlotPosition(nullptr), Vec2());
}

TEST_F(QelSkeletonGeometry, SlotAnchorIsTheBoneOriginWithinTheRegion) {
    Vec2 head = girl->getSlotAnchorPoint("head");
    // The head region is 20 wide and centred 5 to the right of its bone, so the bone lies at 0.5 -
    // 5 / 20 = 0.25 of the width.
    EXPECT_NEAR(head.x, 0.25f, 1e-5f);
    EXPECT_NEAR(head.y, 0.5f, 1e-5f);
    // The body region is turned 90 degrees and 10 units along the bone.
    Vec2 body = girl->getSlotAnchorPoint("body");
    EXPECT_NEAR(body.x, 0.5f, 1e-5f);
    // Seen from the region's centre the bone is at (-10, 0). Undoing the 90 degree turn makes that
    // (0, 10), so the offset shows up in y and the anchor is 1.0, on the region's edge.
    EXPECT_NEAR(body.y, 10.0f / 20.0f + 0.5f, 1e-5f);
    EXPECT_EQ(girl->getSlotAnchorPoint("hat"), Vec2(0.5f, 0.5f)) << "shows nothing";
}

TEST_F(QelSkeletonGeometry, SlotInfoGivesAnchorParentPositionSizeAndRotation) {
    Vec2 anchor, position;
    engine::Size size;
    float rotation = 0;
    ASSERT_TRUE(girl->getSlotInfo("head", &anchor, &position, &size, &rotation));
    EXPECT_NEAR(anchor.x, 0.25f, 1e-5f);
    // The node is neither scaled nor turned here, so this is simply (100, 200) + (30, 20).
    EXPECT_EQ(position, Vec2(130.0f, 220.0f));
    EXPECT_EQ(size, engine::Size(20.0f, 20.0f));
    EXPECT_FLOAT_EQ(rotation, 90.0f);
    EXPECT_FALSE(girl->getSlotInfo("tail", &anchor, &position, &size, &rotation));
    // Each output may be null when the caller does not need it; the result still tells whether the
    // slot was found.
    EXPECT_TRUE(girl->getSlotInfo("head", nullptr, nullptr, nullptr, nullptr));
}

TEST_F(QelSkeletonGeometry, RectanglesFollowTheNodeTransform) {
    engine::Rect local = girl->getContentRectInNode();
    EXPECT_GT(local.size.width, 0.0f);
    // A negative x scale mirrors the node, so a local x lands at 100 - 2x. The smallest local x
    // therefore becomes the right edge of the box, and the width grows by the scale's absolute
    // value.
    girl->setScale(-2.0f, 1.0f);
    engine::Rect box = girl->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, local.size.width * 2.0f);
    EXPECT_FLOAT_EQ(box.getMaxX(), 100.0f - local.getMinX() * 2.0f);
    EXPECT_EQ(girl->getContentRectInNode(), local) << "node space ignores the node's scale";
    EXPECT_EQ(girl->getContentScaleSize(), box.size);
    EXPECT_EQ(girl->getContentRectInWorld(), box) << "the scene is the world";
}

TEST_F(QelSkeletonGeometry, TapsInsideTheDrawnSkeletonAreClicks) {
    int clicks = 0;
    girl->setOnClick([&](engine::Node*, QelTouchEvent*) { ++clicks; });
    engine::Rect box = girl->getBoundingBox();
    harness.tap(box.getMidX(), box.getMidY());
    // This point is 20 units to the right of the drawn box, so it must not count until the touch
    // area is enlarged below.
    harness.tap(box.getMaxX() + 20.0f, box.getMidY());
    EXPECT_EQ(clicks, 1);
    // The larger area takes over from the drawn box, so the same point that missed before is now a
    // click.
    girl->setTouchAbleSize({400.0f, 400.0f});
    harness.tap(box.getMaxX() + 20.0f, box.getMidY());
    EXPECT_EQ(clicks, 2);
}

class QelSkeletonBindings : public QelSkeletonGeometry {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function, so the lines below
        // still run, but the test body does not.
        QelSkeletonGeometry::SetUp();
        follower = engine::Node::create();
        // The follower hangs directly under the untransformed scene, so its own position, rotation
        // and scale can be read as world values.
        scene->addChild(follower);
    }
    engine::Node* follower = nullptr;
};

TEST_F(QelSkeletonBindings, UnknownBonesAndSlotsBindNothing) {
    EXPECT_FALSE(girl->bindNodeToBone(follower, "tail"));
    EXPECT_FALSE(girl->bindNodeToBone(nullptr, "head"));
    EXPECT_FALSE(girl->bindNodeToSlotAttachment(follower, "tail"));
    // The slot exists but has no attachment to follow. Naming one makes the binding possible, as
    // NamedAttachmentMustBeARegionOfTheSlot shows.
    EXPECT_FALSE(girl->bindNodeToSlotAttachment(follower, "hat")) << "shows nothing";
    EXPECT_EQ(girl->getBindingCount(), 0u);
}

TEST_F(QelSkeletonBindings, BoundNodeSitsOnTheBoneEveryFrame) {
    ASSERT_TRUE(girl->bindNodeToBone(follower, "head", {5.0f, 0.0f}));
    girl->playAnimation("idle", false, 0);
    harness.step(0.5);
    // The offset is added in the skeleton's node space, not along the bone's turned axes. The bone
    // position is read after the step, so both sides use the same animated pose.
    Vec2 expected = girl->convertToWorldSpace(girl->getBonePosition("head") + Vec2(5.0f, 0.0f));
    Vec2 actual = follower->getPosition();
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(follower->getRotation(), 0.0f) << "rotation not followed";
}

// The girl and the follower sit under different parents, so the binding has to undo the follower's
// ancestors as well as apply the girl's. If the head bone's own scale is 1, its axis is 2 long on
// screen, and the follower needs a local scale of 4 under a parent scaled by 0.5.
TEST_F(QelSkeletonBindings, BoundNodeKeepsItsScreenAngleAndSizeUnderTurnedAncestors) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(300.0f, 300.0f);
    holder->setScale(2.0f);
    holder->setRotation(30.0f);
    scene->addChild(holder);
    // From here on girl is a second skeleton under the holder; the one from SetUp stays in the
    // scene and takes no part.
    girl = QelSkeletonAnimation::createWithFile(skeleton_test::kGirlJson.c_str(),
                                                skeleton_test::kGirlAtlas.c_str());
    ASSERT_NE(girl, nullptr);
    girl->setPosition(40.0f, -30.0f);
    girl->setRotation(15.0f);
    holder->addChild(girl);
    engine::Node* other = engine::Node::create();
    other->setPosition(50.0f, 80.0f);
    other->setScale(0.5f);
    other->setRotation(-20.0f);
    scene->addChild(other);
    follower->removeFromParent();
    other->addChild(follower);

    ASSERT_TRUE(girl->bindNodeToBone(follower, "head", {}, true, 0.0f, true, 1.0f));
    girl->playAnimation("wave", false, 0);
    harness.step(1.0);

    const spine::Bone* head = girl->getSkeleton().findBone("head");
    Vec2 origin(head->getWorldX(), head->getWorldY());
    // A and C form the first column of the bone's world matrix, which is its x axis in skeleton
    // space. Adding it to the origin gives the tip to measure.
    Axis bone = worldAxis(*girl, origin, origin + Vec2(head->getA(), head->getC()));
    Axis bound = worldAxis(*follower, {}, {1.0f, 0.0f});
    expectSameAngle(bound.angle, bone.angle);
    EXPECT_NEAR(bound.length, bone.length, 1e-3f);
    Vec2 at = follower->convertToWorldSpace({});
    Vec2 expected = girl->getBoneWorldPosition("head");
    EXPECT_NEAR(at.x, expected.x, 1e-2f);
    EXPECT_NEAR(at.y, expected.y, 1e-2f);
}

TEST_F(QelSkeletonBindings, SlotAttachmentBindingFollowsTheRegionCentre) {
    ASSERT_TRUE(girl->bindNodeToSlotAttachment(follower, "body", true, false));
    // The body bone stands at (0, 20) in node space, so the region's centre is (10, 20) there and
    // (110, 220) in the world.
    harness.stepFrames(1);
    // The body region sits 10 units along the unturned body bone and is turned 90 degrees.
    EXPECT_EQ(follower->getPosition(), Vec2(110.0f, 220.0f));
    // Node rotation runs clockwise while bone rotation runs counter-clockwise, hence the changed
    // sign.
    EXPECT_FLOAT_EQ(follower->getRotation(), -90.0f);
}

TEST_F(QelSkeletonBindings, NamedAttachmentMustBeARegionOfTheSlot) {
    EXPECT_TRUE(girl->bindNodeToSlotAttachment(follower, "hat", "hat"));
    EXPECT_TRUE(girl->bindNodeToSlotAttachment(follower, "head", "nothing")) << "falls back";
    // Bindings are counted per call, not per node: the same follower is bound twice here.
    EXPECT_EQ(girl->getBindingCount(), 2u);
}

TEST_F(QelSkeletonBindings, RemovedAndDetachedNodesAreLeftAlone) {
    ASSERT_TRUE(girl->bindNodeToBone(follower, "head"));
    ASSERT_TRUE(girl->bindNodeToBone(follower, "body"));
    girl->removeBindNode(follower);
    // One call removes one binding, so a node that was bound twice has to be removed twice.
    EXPECT_EQ(girl->getBindingCount(), 1u);
    follower->removeFromParent();
    // The node now has no parent while a binding is still left over. A frame that still applied it
    // would overwrite this position.
    follower->setPosition(-7.0f, -7.0f);
    harness.stepFrames(2);
    EXPECT_EQ(follower->getPosition(), Vec2(-7.0f, -7.0f));
    girl->removeBindNode(follower);
    EXPECT_EQ(girl->getBindingCount(), 0u);
}

// A root bone that is moved, turned and scaled carries every bone with it: the bones' world
// positions already hold the root's, so nothing may add the root a second time.
TEST_F(QelSkeletonBindings, AMovedTurnedAndScaledRootIsCountedOnce) {
    spine::Bone* root = girl->getSkeleton().findBone("root");
    ASSERT_NE(root, nullptr);
    // The local pose is written directly and no animation is playing, so the next frame computes
    // the world values from these numbers.
    root->pose.x = 30.0f;
    root->pose.y = -20.0f;
    root->pose.rotation = 30.0f;
    root->pose.scaleX = root->pose.scaleY = 2.0f;
    ASSERT_TRUE(girl->bindNodeToBone(follower, "head", {}, true, 0.0f, true, 1.0f));
    harness.stepFrames(1);
    // By hand: body at root + R(30) 2 (0, 20) = (10, 14.641); head at body + R(30) 2 (30, 0);
    // the head turns 30 + 90 degrees and is twice as large.
    const Vec2 head(10.0f + 60.0f * std::cos(kPi / 6.0f),
                    14.641016f + 60.0f * std::sin(kPi / 6.0f));
    EXPECT_NEAR(girl->getBonePosition("head").x, head.x, 1e-3f);
    EXPECT_NEAR(girl->getBonePosition("head").y, head.y, 1e-3f);
    EXPECT_NEAR(girl->getSlotPosition("head").x, head.x, 1e-3f);
    EXPECT_NEAR(girl->getBoneWorldPosition("head").x, 100.0f + head.x, 1e-3f);
    EXPECT_NEAR(girl->getBoneWorldPosition("head").y, 200.0f + head.y, 1e-3f);
    Vec2 position;
    float rotation = 0;
    ASSERT_TRUE(girl->getSlotInfo("head", nullptr, &position, nullptr, &rotation));
    EXPECT_NEAR(position.x, 100.0f + head.x, 1e-3f);
    EXPECT_NEAR(position.y, 200.0f + head.y, 1e-3f);
    // The head's whole turn is 120 degrees, but the slot info leaves out the 30 that come from the
    // root.
    EXPECT_FLOAT_EQ(rotation, 90.0f) << "the bone's own rotation";
    EXPECT_NEAR(follower->getPositionX(), 100.0f + head.x, 1e-3f);
    EXPECT_NEAR(follower->getPositionY(), 200.0f + head.y, 1e-3f);
    expectSameAngle(follower->getRotation(), -120.0f);
    // The root's scale reaches the follower once; counted a second time it would be 4.
    EXPECT_NEAR(follower->getScaleX(), 2.0f, 1e-4f);
    EXPECT_NEAR(follower->getScaleY(), 2.0f, 1e-4f);
}

class QelSkeletonCopies : public QelSkeletonGeometry {};

TEST_F(QelSkeletonCopies, CloneSharesTheDataAndCopiesTheLook) {
    girl->setOpacity(120);
    girl->setColor({10, 20, 30});
    girl->setScale(1.5f);
    // Gives the girl one child besides her own skeleton child, so that cloning children has
    // something to copy.
    girl->addChild(QelSkeletonAnimation::createWithFile(skeleton_test::kGirlJson.c_str(),
                                                        skeleton_test::kGirlAtlas.c_str()));
    auto* copy = dynamic_cast<QelSkeletonAnimation*>(girl->clone(true, true));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getQelSkeletonData(), girl->getQelSkeletonData());
    EXPECT_EQ(copy->getSkeletonDataFile(), girl->getSkeletonDataFile());
    EXPECT_EQ(copy->getOpacity(), 120);
    EXPECT_EQ(copy->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 1.5f);
    // Its own skeleton child plus the cloned toolkit child.
    EXPECT_EQ(copy->getChildrenCount(), girl->getChildrenCount());
}

TEST_F(QelSkeletonCopies, CloneWithSkeletonDataCopiesTheLookOnlyWhenAsked) {
    girl->setOpacity(90);
    QelSkeletonAnimation* plain = girl->cloneWithSkeletonData(false, true);
    QelSkeletonAnimation* styled = girl->cloneWithSkeletonData(true, true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(styled, nullptr);
    // Without the look the copy keeps a new node's full opacity, not the girl's 90.
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_EQ(styled->getOpacity(), 90);
    // Addresses are compared, so the copy must use the very same data object and not an equal one.
    EXPECT_EQ(&plain->getSkeletonAnimation().getSkeletonData(),
              &girl->getSkeletonAnimation().getSkeletonData());
    EXPECT_EQ(plain->getAtlasFile(), girl->getAtlasFile());
}

TEST_F(QelSkeletonCopies, CopiesOutliveTheOriginalAndThePurge) {
    QelSkeletonAnimation* copy = girl->cloneWithSkeletonData(false, false);
    ASSERT_NE(copy, nullptr);
    scene->addChild(copy);
    girl->removeFromParent();
    harness.stepFrames(1);
    // The girl has left the scene and only the copy still uses the data. The purge has to keep
    // that entry, because the frames below animate from it.
    QelSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    EXPECT_EQ(QelSkeletonDataCache::getInstance()->getSkeletonDataCount(), 1u);
    copy->playAnimation("wave", true, 0);
    harness.stepFrames(3);
    EXPECT_EQ(copy->getPlayingAnimationName(0), "wave");
}

}  // namespace
