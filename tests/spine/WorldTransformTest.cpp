/*
 * Checks how local bone poses, transform modes and IK constraints turn into world transforms. Each
 * test loads a skeleton from JSON, calls updateWorldTransform and compares the bones with
 * positions and axes worked out by hand. Changes to the skeleton's position, scale, animation or
 * constraints show in the world values only after another update, so each change is followed by
 * one before the values are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestSkeletons.h"
#include "spine/Animation.h"
#include "spine/Skeleton.h"

using namespace spine;
using spine::test::load;

namespace {

constexpr float kTolerance = 1e-4f;

// The columns are the bone's axes in world space: (a, c) is its x axis and (b, d) its y axis,
// while (x, y) is its origin.
struct World {
    float a, b, c, d, x, y;
};

// The label appears in each failure message, so that a mismatch in a loop can be traced to its
// case.
void expectWorld(const Bone& bone, const World& expected, const std::string& label) {
    EXPECT_NEAR(bone.getA(), expected.a, kTolerance) << label;
    EXPECT_NEAR(bone.getB(), expected.b, kTolerance) << label;
    EXPECT_NEAR(bone.getC(), expected.c, kTolerance) << label;
    EXPECT_NEAR(bone.getD(), expected.d, kTolerance) << label;
    EXPECT_NEAR(bone.getWorldX(), expected.x, kTolerance) << label;
    EXPECT_NEAR(bone.getWorldY(), expected.y, kTolerance) << label;
}

// root -> parent (given pose) -> child at x 5 with the given transform mode.
std::string parentAndChild(const std::string& parentPose, const std::string& mode) {
    // A comma precedes the parent's pose in the text, so parentPose must hold at least one field.
    return R"({"bones": [{"name": "root"},
        {"name": "parent", "parent": "root", )" +
           parentPose + R"(},
        {"name": "child", "parent": "parent", "x": 5, "transform": ")" +
           mode + R"("}]})";
}

}  // namespace

TEST(WorldTransform, RotationAndTranslationAccumulateDownTheChain) {
    auto loaded = load(R"({"bones": [{"name": "root", "x": 3, "y": 4},
        {"name": "a", "parent": "root", "rotation": 30},
        {"name": "b", "parent": "a", "x": 10, "rotation": 60}]})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.updateWorldTransform();
    const Bone& b = *skeleton.findBone("b");
    EXPECT_NEAR(b.getWorldRotationX(), 90, kTolerance);
    // The origin of "b" lies 10 along the x axis of "a", which is turned by 30 degrees. The
    // rotation of "b" itself adds to the angle, 30 + 60 = 90, but does not move its origin.
    EXPECT_NEAR(b.getWorldX(), 3 + 10 * std::cos(30 * M_PI / 180), kTolerance);
    EXPECT_NEAR(b.getWorldY(), 4 + 10 * std::sin(30 * M_PI / 180), kTolerance);
}

TEST(WorldTransform, ShearAndScaleShapeTheMatrix) {
    // The x axis is (1, 0) scaled to (2, 0). The y axis has length 1 at 120 degrees, which is
    // (-0.5, 0.866). The child at (1, 1) therefore lands at (2 - 0.5, 0.866).
    auto loaded = load(R"({"bones": [{"name": "root", "shearY": 30, "scaleX": 2},
        {"name": "child", "parent": "root", "x": 1, "y": 1}]})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.updateWorldTransform();
    // The y axis leans by the shear: direction 120 degrees instead of 90.
    expectWorld(*skeleton.getRootBone(), {2, -0.5f, 0, std::sqrt(3.0f) / 2, 0, 0}, "root");
    // A child inherits both: its origin goes through the sheared, scaled matrix.
    expectWorld(*skeleton.findBone("child"),
                {2, -0.5f, 0, std::sqrt(3.0f) / 2, 1.5f, std::sqrt(3.0f) / 2}, "child");
}

TEST(WorldTransform, EachTransformModeTakesItsShareOfTheParent) {
    struct Case {
        const char* parentPose;
        const char* mode;
        World child;
    };
    // The mode affects the child's axes but not its origin: five units along the parent's doubled,
    // turned x axis is (0, 10) in all five of the first rows. With the mirrored parent,
    // noScaleOrReflection also turns the y axis round, so the matrix becomes a half turn with
    // determinant 1 instead of a mirror image.
    const Case cases[] = {
        // Parent turned 90 degrees and scaled 2: its x axis points up, 2 units long.
        {R"("rotation": 90, "scaleX": 2, "scaleY": 2)", "normal", {0, -2, 2, 0, 0, 10}},
        {R"("rotation": 90, "scaleX": 2, "scaleY": 2)", "onlyTranslation", {1, 0, 0, 1, 0, 10}},
        {R"("rotation": 90, "scaleX": 2, "scaleY": 2)",
         "noRotationOrReflection",
         {2, 0, 0, 2, 0, 10}},
        {R"("rotation": 90, "scaleX": 2, "scaleY": 2)", "noScale", {0, -1, 1, 0, 0, 10}},
        {R"("rotation": 90, "scaleX": 2, "scaleY": 2)",
         "noScaleOrReflection",
         {0, -1, 1, 0, 0, 10}},
        // Parent mirrored on x: only noScale keeps the reflection.
        {R"("scaleX": -1)", "noScale", {-1, 0, 0, 1, -5, 0}},
        {R"("scaleX": -1)", "noScaleOrReflection", {-1, 0, 0, -1, -5, 0}},
        {R"("scaleX": -1)", "normal", {-1, 0, 0, 1, -5, 0}},
    };
    for (const Case& c : cases) {
        // Several rows share a parent pose or a mode, so it takes both to identify one.
        std::string label = std::string(c.parentPose) + " " + c.mode;
        auto loaded = load(parentAndChild(c.parentPose, c.mode));
        ASSERT_TRUE(loaded.data) << loaded.error;
        Skeleton skeleton(*loaded.data);
        skeleton.updateWorldTransform();
        expectWorld(*skeleton.findBone("child"), c.child, label);
    }
}

TEST(WorldTransform, FlippedSkeletonMirrorsPositions) {
    auto loaded = load(parentAndChild(R"("x": 10, "rotation": 30)", "onlyTranslation"));
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.setPosition(100, 50);
    // The mirror applies to the skeleton's contents before the position is added: the parent's x
    // of 10 ends up at 100 - 10 = 90, and the child goes further left from there.
    skeleton.setScale(-1, 1);
    skeleton.updateWorldTransform();
    const Bone& child = *skeleton.findBone("child");
    EXPECT_NEAR(child.getWorldX(), 100 - 10 - 5 * std::cos(30 * M_PI / 180), kTolerance);
    EXPECT_NEAR(child.getWorldY(), 50 + 5 * std::sin(30 * M_PI / 180), kTolerance);
    // Even an only-translation child is mirrored with the skeleton.
    EXPECT_NEAR(child.getA(), -1, kTolerance);
    float localX = 0, localY = 0;
    // The child's x axis points left in the world, so two units left is +2 in its own space. The y
    // axis is not mirrored, and 3 stays 3.
    child.worldToLocal(child.getWorldX() - 2, child.getWorldY() + 3, localX, localY);
    EXPECT_NEAR(localX, 2, kTolerance);
    EXPECT_NEAR(localY, 3, kTolerance);
}

TEST(WorldTransform, IkTurnsOneBoneTowardsTheTarget) {
    auto loaded = load(R"({"bones": [{"name": "root"},
        {"name": "arm", "parent": "root", "length": 10},
        {"name": "target", "parent": "root", "x": 0, "y": 5}],
        "ik": [{"name": "aim", "bones": ["arm"], "target": "target", "mix": 0.5}]})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.updateWorldTransform();
    // Half the way from 0 to 90 degrees; the animated pose itself is untouched.
    EXPECT_NEAR(skeleton.findBone("arm")->getWorldRotationX(), 45, kTolerance);
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->pose.rotation, 0);
    // The constraint's mix is read at the next update. Because the first solve left pose.rotation
    // at 0, this one starts from 0 again and not from 45, so repeated updates do not pile up.
    skeleton.findIkConstraint("aim")->mix = 1;
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("arm")->getWorldRotationX(), 90, kTolerance);
}

TEST(WorldTransform, TwoBoneIkReachesTheTargetBendingTheChosenWay) {
    struct Case {
        bool bendPositive;
        float targetX, targetY;
        float elbowX, elbowY, tipX, tipY;
    };
    // Both bones are 10 long. The target (10, 10) is about 14.14 away, within the reach of 20, and
    // two elbow positions fit it: (10, 0) and (0, 10), mirror images across the line to the
    // target. bendPositive chooses between them.
    const Case cases[] = {
        {true, 10, 10, 10, 0, 10, 10},
        {false, 10, 10, 0, 10, 10, 10},
        // Out of reach: the chain points straight at the target.
        {true, 100, 0, 10, 0, 20, 0},
    };
    for (const Case& c : cases) {
        // The setup rotations of 20 and -40 degrees match none of the expected poses, so the
        // solver has to turn both bones.
        std::string json = R"({"bones": [{"name": "root"},
            {"name": "upper", "parent": "root", "length": 10, "rotation": 20},
            {"name": "lower", "parent": "upper", "x": 10, "length": 10, "rotation": -40},
            {"name": "target", "parent": "root", "x": )" +
                           std::to_string(c.targetX) + R"(, "y": )" + std::to_string(c.targetY) +
                           R"(}],
            "ik": [{"name": "arm", "bones": ["upper", "lower"], "target": "target",
                    "bendPositive": )" +
                           (c.bendPositive ? "true" : "false") + "}]}";
        auto loaded = load(json);
        ASSERT_TRUE(loaded.data) << loaded.error;
        Skeleton skeleton(*loaded.data);
        skeleton.updateWorldTransform();
        const Bone& lower = *skeleton.findBone("lower");
        float tipX = 0, tipY = 0;
        // The tip is not a bone of its own: it lies at the lower bone's length, 10, along that
        // bone's x axis.
        lower.localToWorld(10, 0, tipX, tipY);
        EXPECT_NEAR(lower.getWorldX(), c.elbowX, 1e-3) << c.bendPositive;
        EXPECT_NEAR(lower.getWorldY(), c.elbowY, 1e-3) << c.bendPositive;
        EXPECT_NEAR(tipX, c.tipX, 1e-3) << c.bendPositive;
        EXPECT_NEAR(tipY, c.tipY, 1e-3) << c.bendPositive;
    }
}

TEST(WorldTransform, SoftIkStopsShortOfFullStretch) {
    // The chain is 20 long, and the target at 19.5 is inside the last 4 units before full stretch.
    // Without softness the tip would sit on the target.
    auto loaded = load(R"({"bones": [{"name": "root"},
        {"name": "upper", "parent": "root", "length": 10},
        {"name": "lower", "parent": "upper", "x": 10, "length": 10},
        {"name": "target", "parent": "root", "x": 19.5}],
        "ik": [{"name": "arm", "bones": ["upper", "lower"], "target": "target", "softness": 4}]})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.updateWorldTransform();
    float tipX = 0, tipY = 0;
    skeleton.findBone("lower")->localToWorld(10, 0, tipX, tipY);
    // The upper bone starts at the origin, so the tip's distance from there is the chain's reach.
    float reach = std::hypot(tipX, tipY);
    EXPECT_GT(reach, 16);
    EXPECT_LT(reach, 19.4);
}

TEST(WorldTransform, IkKeysChangeMixAndBendDirection) {
    // The constraint itself sets neither mix nor bend direction, so the negative bend can only
    // come from the keys.
    auto loaded = load(R"({"bones": [{"name": "root"},
        {"name": "upper", "parent": "root", "length": 10},
        {"name": "lower", "parent": "upper", "x": 10, "length": 10},
        {"name": "target", "parent": "root", "x": 10, "y": 10}],
        "ik": [{"name": "arm", "bones": ["upper", "lower"], "target": "target"}],
        "animations": {"relax": {"ik": {"arm": [
            {"time": 0, "mix": 1, "bendPositive": false},
            {"time": 1, "mix": 0, "bendPositive": false}]}}}})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    const Animation& relax = *loaded.data->findAnimation("relax");
    relax.apply(skeleton, 0, false, 1, MixBlend::Setup);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("lower")->getWorldX(), 0, 1e-3);  // bent the other way
    EXPECT_NEAR(skeleton.findBone("lower")->getWorldY(), 10, 1e-3);
    // With a mix of 0 the solver has no effect, and the lower bone returns to its setup place at
    // the end of the upper one.
    relax.apply(skeleton, 1, false, 1, MixBlend::Setup);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("lower")->getWorldX(), 10, 1e-3);  // the unconstrained pose
    EXPECT_NEAR(skeleton.findBone("lower")->getWorldY(), 0, 1e-3);
    skeleton.setToSetupPose();
    // Applying the keys changed the skeleton's own constraint. Going back to the setup pose must
    // restore that as well as the bones and slots; the direction is kept as a sign, 1 being the
    // positive bend.
    EXPECT_EQ(skeleton.findIkConstraint("arm")->bendDirection, 1);
}
