/*
 * Checks curves on their own, then animation timelines applied to small skeletons. Each timeline
 * test builds its JSON, loads it, applies "anim" at chosen times and reads the result from the
 * skeleton's bones, slots or draw order. Most poses can be read straight after apply, but mesh
 * vertices depend on the bones' world transforms, so those have to be updated first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestSkeletons.h"
#include "spine/Animation.h"
#include "spine/Curve.h"
#include "spine/MeshAttachment.h"
#include "spine/Skeleton.h"

using namespace spine;
using spine::test::load;

namespace {

// A JSON fragment without its outer braces, which withAnimation adds. Slot "b" starts empty and
// "c" starts with zero alpha. The mesh has as many vertex numbers as uv numbers, six each, so its
// vertices are plain x, y pairs.
const char* kSlots = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "a", "bone": "root", "attachment": "hat"},
            {"name": "b", "bone": "root"},
            {"name": "c", "bone": "arm", "attachment": "mesh", "color": "ffffff00"}],
  "skins": [{"name": "default", "attachments": {
    "a": {"hat": {"path": "hat-red"}, "other": {"path": "hat-blue"}},
    "c": {"mesh": {"type": "mesh", "path": "arm", "uvs": [0, 0, 1, 0, 1, 1],
                   "triangles": [0, 1, 2], "vertices": [0, 0, 10, 0, 10, 10]}}}}])";

// The skeleton with one animation; `body` is the animation object.
test::Loaded withAnimation(const std::string& body) {
    // The first of the two closing braces ends "animations", the second the whole document.
    return load(std::string("{") + kSlots + R"(, "animations": {"anim": )" + body + "}}");
}

std::vector<std::string> drawOrderNames(const Skeleton& skeleton) {
    std::vector<std::string> names;
    for (const Slot* slot : skeleton.getDrawOrder()) names.push_back(slot->getData().name);
    return names;
}

}  // namespace

TEST(Curve, BezierHitsKnownValues) {
    // With x control values at 1/3 and 2/3, x(t) = t, so y is the plain cubic of t.
    EXPECT_NEAR(Curve::bezier(1 / 3.0f, 0, 2 / 3.0f, 0).apply(0.5f), 0.125f, 1e-4);
    // At t = 0.5 the cubic is 3/8 * y1 + 3/8 * y2 + 1/8, so two control values of 1 give 0.875.
    EXPECT_NEAR(Curve::bezier(1 / 3.0f, 1, 2 / 3.0f, 1).apply(0.5f), 0.875f, 1e-4);
    // Control points on the diagonal make the curve a straight line, so output equals input.
    EXPECT_NEAR(Curve::bezier(1 / 3.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f).apply(0.3f), 0.3f, 1e-4);
    // A symmetric ease passes the middle and lags early on.
    Curve ease = Curve::bezier(0.42f, 0, 0.58f, 1);
    EXPECT_NEAR(ease.apply(0.5f), 0.5f, 1e-4);
    EXPECT_LT(ease.apply(0.25f), 0.2f);
    EXPECT_FLOAT_EQ(ease.apply(0), 0);
    EXPECT_FLOAT_EQ(ease.apply(1), 1);
    // A stepped curve holds the first key's value right up to the next key.
    EXPECT_FLOAT_EQ(Curve::stepped().apply(0.99f), 0);
}

TEST(Timeline, RotateKeysFollowTheirCurves) {
    struct Case {
        const char* curve;
        float time;
        float rotation;
    };
    // The angle runs from 0 to 100 over one second. Past the last key its value holds, so 1.5 s
    // still gives 100. A stepped key jumps exactly at 1.0 s, not before. The last two rows give
    // the control points in the two accepted forms, separate fields and an array; the left out
    // "c2" counts as 0, so half way gives 100 * 0.125 = 12.5.
    const Case cases[] = {
        {"", 0.25f, 25},
        {"", 1.5f, 100},
        {R"(, "curve": "stepped")", 0.99f, 0},
        {R"(, "curve": "stepped")", 1.0f, 100},
        {R"(, "curve": 0.33333334, "c3": 0.6666667, "c4": 0)", 0.5f, 12.5f},
        {R"(, "curve": [0.33333334, 1, 0.6666667, 1])", 0.5f, 87.5f},
    };
    for (const Case& c : cases) {
        // The curve text is spliced into the first key, after its angle, which is why each
        // non-empty one begins with a comma.
        auto loaded = withAnimation(std::string(R"({"bones": {"arm": {"rotate": [
            {"time": 0, "angle": 0)") +
                                    c.curve + R"(}, {"time": 1, "angle": 100}]}}})");
        ASSERT_TRUE(loaded.data) << loaded.error;
        Skeleton skeleton(*loaded.data);
        loaded.data->findAnimation("anim")->apply(skeleton, c.time, false, 1, MixBlend::Setup);
        EXPECT_NEAR(skeleton.findBone("arm")->pose.rotation, c.rotation, 1e-3)
            << c.curve << " at " << c.time;
    }
}

TEST(Timeline, RotationBetweenKeysTurnsTheShortWay) {
    auto loaded = withAnimation(R"({"bones": {"arm": {"rotate": [
        {"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    // The short way from 170 to -170 is 20 degrees through 180. Plain interpolation of the numbers
    // would give 0 here.
    loaded.data->findAnimation("anim")->apply(skeleton, 0.5f, false, 1, MixBlend::Setup);
    // Adding 360 before the remainder lets both 180 and -180 pass, as they are the same direction.
    EXPECT_NEAR(std::fmod(skeleton.findBone("arm")->pose.rotation + 360, 360), 180, 1e-3);
}

TEST(Timeline, TranslateScaleAndShearCombineWithTheSetupPose) {
    auto loaded = load(R"({"bones": [{"name": "root"},
        {"name": "b", "parent": "root", "x": 1, "scaleX": 2, "shearY": 5}],
        "animations": {"anim": {"bones": {"b": {
          "translate": [{"x": 10, "y": 20}],
          "scale": [{"x": 3, "y": 0.5}],
          "shear": [{"x": 7}]}}}}})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    loaded.data->findAnimation("anim")->apply(skeleton, 0, false, 1, MixBlend::Setup);
    // A reference, so the checks after the second apply see the new values without another lookup.
    const BonePose& pose = skeleton.findBone("b")->pose;
    // Translate and shear keys add to the setup pose and scale keys multiply it: x is 1 + 10,
    // scaleX is 2 * 3. An axis missing from a key leaves the setup value, as shearY shows.
    EXPECT_FLOAT_EQ(pose.x, 11);
    EXPECT_FLOAT_EQ(pose.y, 20);
    EXPECT_FLOAT_EQ(pose.scaleX, 6);
    EXPECT_FLOAT_EQ(pose.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(pose.shearX, 7);
    EXPECT_FLOAT_EQ(pose.shearY, 5);
    // Half alpha from the setup pose lands half way.
    loaded.data->findAnimation("anim")->apply(skeleton, 0, false, 0.5f, MixBlend::Setup);
    // The blend starts again from the setup pose and not from the previous result: x is 1 + 10 / 2
    // = 6, and scaleX is half way from 2 to 6.
    EXPECT_FLOAT_EQ(pose.x, 6);
    EXPECT_FLOAT_EQ(pose.scaleX, 4);
}

TEST(Timeline, AttachmentKeysSwitchAndNullClears) {
    auto loaded = withAnimation(R"({"slots": {"a": {"attachment": [
        {"time": 0.2, "name": "other"}, {"time": 0.6, "name": null}]}}})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    const Animation& anim = *loaded.data->findAnimation("anim");
    Slot& slot = *skeleton.findSlot("a");
    struct Case {
        float time;
        const char* attachment;
    };
    // One skeleton serves all three times. At 0.1 s no key has been reached yet, so the setup
    // attachment shows.
    for (const Case& c : {Case{0.1f, "hat"}, Case{0.3f, "other"}, Case{0.7f, nullptr}}) {
        anim.apply(skeleton, c.time, false, 1, MixBlend::Setup);
        if (c.attachment) {
            ASSERT_TRUE(slot.getAttachment()) << c.time;
            EXPECT_EQ(slot.getAttachment()->getName(), c.attachment) << c.time;
        } else {
            EXPECT_EQ(slot.getAttachment(), nullptr) << c.time;
        }
    }
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(slot.getAttachment()->getName(), "hat");
}

TEST(Timeline, DrawOrderKeysMoveSlotsAndEmptyKeyRestores) {
    // Offsets count from the setup order a, b, c and not from the previous key. At 0.8 s "c" moves
    // from place 2 to 0 and "a" from 0 to 1, leaving the last place to "b", which has no offset.
    auto loaded = withAnimation(R"({"drawOrder": [
        {"time": 0.5, "offsets": [{"slot": "a", "offset": 2}]},
        {"time": 0.8, "offsets": [{"slot": "c", "offset": -2}, {"slot": "a", "offset": 1}]},
        {"time": 1.0}]})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    const Animation& anim = *loaded.data->findAnimation("anim");
    using Names = std::vector<std::string>;
    anim.apply(skeleton, 0.6f, false, 1, MixBlend::Setup);
    EXPECT_EQ(drawOrderNames(skeleton), (Names{"b", "c", "a"}));
    anim.apply(skeleton, 0.9f, false, 1, MixBlend::Setup);
    EXPECT_EQ(drawOrderNames(skeleton), (Names{"c", "a", "b"}));
    anim.apply(skeleton, 1.0f, false, 1, MixBlend::Setup);
    EXPECT_EQ(drawOrderNames(skeleton), (Names{"a", "b", "c"}));
}

TEST(Timeline, ColorAndTwoColorKeysInterpolate) {
    auto loaded = withAnimation(R"({"slots": {
        "a": {"color": [{"time": 0, "color": "00000000"}, {"time": 1, "color": "ff0080ff"}]},
        "b": {"twoColor": [{"time": 0, "light": "ffffffff", "dark": "000000"},
                           {"time": 1, "light": "ffffffff", "dark": "ff0000"}]}}})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    loaded.data->findAnimation("anim")->apply(skeleton, 0.5f, false, 1, MixBlend::Setup);
    const Color& color = skeleton.findSlot("a")->color;
    EXPECT_NEAR(color.r, 0.5f, 1e-3);
    // The blue channel ends at hex 80, which is 128 of 255, and half of that is about 0.251.
    EXPECT_NEAR(color.b, 128 / 255.0f / 2, 1e-3);
    EXPECT_NEAR(color.a, 0.5f, 1e-3);
    EXPECT_NEAR(skeleton.findSlot("b")->darkColor.r, 0.5f, 1e-3);
}

TEST(Timeline, DeformMovesMeshVerticesUntilTheAttachmentChanges) {
    // The offset counts single numbers, not vertices: 2 skips the first vertex's x and y, so the
    // keys move only the second vertex. Half way between the keys the change is (2, 3), which
    // takes it from (10, 0) to (12, 3).
    auto loaded = withAnimation(R"({"deform": {"default": {"c": {"mesh": [
        {"time": 0, "offset": 2, "vertices": [1, 2]},
        {"time": 1, "offset": 2, "vertices": [3, 4]}]}}}})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    loaded.data->findAnimation("anim")->apply(skeleton, 0.5f, false, 1, MixBlend::Setup);
    skeleton.updateWorldTransform();
    Slot& slot = *skeleton.findSlot("c");
    auto* mesh = static_cast<MeshAttachment*>(slot.getAttachment());
    // Room for three vertices of two floats each.
    float world[6];
    mesh->computeWorldVertices(slot, world);
    EXPECT_FLOAT_EQ(world[0], 0);
    EXPECT_FLOAT_EQ(world[2], 12);
    EXPECT_FLOAT_EQ(world[3], 3);
    EXPECT_FLOAT_EQ(world[4], 10);
    // The stored offsets belong to the mesh being shown, so changing the attachment must drop them
    // too.
    slot.setAttachment(nullptr);
    EXPECT_TRUE(slot.getDeform().empty());
}

TEST(Timeline, WeightedMeshBlendsItsBones) {
    // Nine vertex numbers against two uvs mark the mesh as weighted. The leading 2 is the bone
    // count, followed for each bone by its index, a position in that bone's space and a weight.
    auto loaded = load(R"({"bones": [{"name": "root"}, {"name": "left", "parent": "root"},
        {"name": "right", "parent": "root", "x": 10, "rotation": 90}],
        "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh",
            "path": "arm", "uvs": [0, 0], "triangles": [],
            "vertices": [2, 1, 4, 0, 0.5, 2, 4, 0, 0.5]}}}}]})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.updateWorldTransform();
    Slot& slot = *skeleton.findSlot("s");
    float world[2];
    static_cast<MeshAttachment*>(slot.getAttachment())->computeWorldVertices(slot, world);
    // Half of (4, 0) from the left bone, half of (10, 4) from the turned right bone.
    EXPECT_NEAR(world[0], 7, 1e-4);
    EXPECT_NEAR(world[1], 2, 1e-4);
}
