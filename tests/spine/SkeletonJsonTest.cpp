/*
 * Feeds skeleton JSON to the reader and checks what comes out: the bones, slots, constraints,
 * attachments and events of one broad document, the effect of the load scale, an alternative
 * layout for skins, and the error text for broken input. Most tests go through a shared load
 * helper that returns the data, the atlas and the error together; that result has to stay alive
 * while pointers into it are used. Two tests build the atlas and reader themselves, to set the
 * scale or to read from a path. Failure is reported as null data plus a text, and the tests match
 * only a fragment of that text.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSkeletons.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/MeshAttachment.h"
#include "spine/PointAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/RuntimeLog.h"

using namespace spine;
using spine::test::load;

namespace {

// Most values differ from what a missing key would give, so a key that is ignored shows up. Bone
// order matters: root, upper, lower and target get indices 0 to 3, and the weighted mesh refers to
// bones by index. Its vertex list reads as a bone count, then index, x, y and weight for each
// bone: the first vertex hangs on bone 1 at (5, 6), the second half on bone 1 and half on bone 2.
const char* kFull = R"({
  "skeleton": {"hash": "h1", "spine": "3.8.99", "width": 100, "height": 200},
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "length": 10, "x": 1, "y": 2, "rotation": 30,
     "scaleX": 2, "scaleY": 3, "shearX": 4, "shearY": 5, "transform": "noScale"},
    {"name": "lower", "parent": "upper", "length": 8, "inheritRotation": false},
    {"name": "target", "parent": "root", "x": 20}
  ],
  "slots": [
    {"name": "body", "bone": "upper", "attachment": "box", "color": "ff000080",
     "dark": "00ff00", "blend": "additive"},
    {"name": "skin", "bone": "lower", "attachment": "mesh"},
    {"name": "hit", "bone": "root", "attachment": "hitbox", "blend": "screen"}
  ],
  "ik": [{"name": "reach", "order": 2, "bones": ["upper", "lower"], "target": "target",
          "mix": 0.5, "softness": 3, "bendPositive": false}],
  "transform": [{"name": "follow", "bones": ["lower"], "target": "target", "x": 3,
                 "rotateMix": 0.5, "local": true}],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"box": {"x": 1, "y": 2, "width": 16, "height": 16, "rotation": 90,
                       "color": "80808080"}},
      "skin": {
        "mesh": {"type": "mesh", "path": "arm", "uvs": [0, 0, 1, 0, 1, 1],
                 "triangles": [0, 1, 2], "vertices": [0, 0, 10, 0, 10, 10], "hull": 3,
                 "width": 32, "height": 8},
        "weighted": {"type": "mesh", "path": "arm", "uvs": [0, 0, 1, 0],
                     "triangles": [], "vertices": [1, 1, 5, 6, 1, 2, 1, 0, 0, 0.5, 2, 1, 1, 0.5]},
        "linked": {"type": "linkedmesh", "path": "box", "parent": "mesh", "deform": false},
        "tip": {"type": "point", "x": 3, "y": 4, "rotation": 45}
      },
      "hit": {"hitbox": {"type": "boundingbox", "vertexCount": 3,
                         "vertices": [0, 0, 5, 0, 0, 5]},
              "clip": {"type": "clipping", "end": "body", "vertexCount": 0, "vertices": []}}
    }}
  ],
  "events": {"step": {"int": 7, "float": 1.5, "string": "left", "audio": "step.ogg"}},
  "animations": {"idle": {"bones": {"upper": {"rotate": [{"time": 0.5, "angle": 10}]}}}}
})";

}  // namespace

TEST(SkeletonJson, ReadsBonesSlotsConstraintsAndEvents) {
    auto loaded = load(kFull);
    // The check is fatal because the data is dereferenced next, and it prints the reader's error
    // as the reason.
    ASSERT_TRUE(loaded.data) << loaded.error;
    const SkeletonData& data = *loaded.data;
    EXPECT_EQ(data.getHash(), "h1");
    EXPECT_EQ(data.getVersion(), "3.8.99");
    EXPECT_FLOAT_EQ(data.getHeight(), 200);

    const BoneData& upper = *data.findBone("upper");
    // Parents, slot bones and constraint targets are resolved from names to pointers into the same
    // data, so identity is compared, not names.
    EXPECT_EQ(upper.parent, data.findBone("root"));
    EXPECT_FLOAT_EQ(upper.length, 10);
    EXPECT_FLOAT_EQ(upper.setup.rotation, 30);
    EXPECT_FLOAT_EQ(upper.setup.scaleY, 3);
    EXPECT_FLOAT_EQ(upper.setup.shearY, 5);
    EXPECT_EQ(upper.transformMode, TransformMode::NoScale);
    // The bone has no transform key; its older inheritRotation flag set to false is turned into
    // this mode.
    EXPECT_EQ(data.findBone("lower")->transformMode, TransformMode::NoRotationOrReflection);

    const SlotData& body = *data.findSlot("body");
    EXPECT_EQ(body.bone, &upper);
    EXPECT_EQ(body.attachmentName, "box");
    EXPECT_EQ(body.blendMode, BlendMode::Additive);
    EXPECT_FLOAT_EQ(body.color.r, 1);
    // Colours are written as hex pairs in the order red, green, blue, alpha, so the final 80 is
    // 128 of 255.
    EXPECT_NEAR(body.color.a, 128 / 255.0f, 1e-6);
    // The flag records that a dark colour was given, which the colour value alone could not tell.
    EXPECT_TRUE(body.hasDarkColor);
    EXPECT_FLOAT_EQ(body.darkColor.g, 1);
    EXPECT_EQ(data.findSlot("hit")->blendMode, BlendMode::Screen);

    const IkConstraintData& ik = *data.findIkConstraint("reach");
    EXPECT_EQ(ik.order, 2);
    ASSERT_EQ(ik.bones.size(), 2u);
    EXPECT_EQ(ik.target, data.findBone("target"));
    EXPECT_FLOAT_EQ(ik.mix, 0.5f);
    EXPECT_FLOAT_EQ(ik.softness, 3);
    // The boolean bendPositive becomes a sign: false gives -1.
    EXPECT_EQ(ik.bendDirection, -1);

    const EventData& step = *data.findEvent("step");
    EXPECT_EQ(step.intValue, 7);
    EXPECT_EQ(step.stringValue, "left");
    EXPECT_EQ(step.audioPath, "step.ogg");
    // The duration comes from the latest key, here the only one, at 0.5 s.
    EXPECT_FLOAT_EQ(data.findAnimation("idle")->getDuration(), 0.5f);
}

// Each lookup is followed by a dynamic_cast, which gives null if the attachment is absent or of
// another kind, so one fatal check covers both.
TEST(SkeletonJson, ReadsEveryAttachmentKind) {
    auto loaded = load(kFull);
    ASSERT_TRUE(loaded.data) << loaded.error;
    const Skin& skin = *loaded.data->getDefaultSkin();
    // Skins are searched by slot index and attachment name, so the slot names are turned into
    // indices first.
    int body = loaded.data->findSlot("body")->index;
    int meshSlot = loaded.data->findSlot("skin")->index;
    int hit = loaded.data->findSlot("hit")->index;

    auto* box = dynamic_cast<RegionAttachment*>(skin.getAttachment(body, "box"));
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->getPlacement().rotation, 90);
    // The region has no path key, so its own name "box" is what was looked up in the atlas.
    EXPECT_EQ(box->getRegion(), loaded.atlas->findRegion("box"));
    EXPECT_NEAR(box->getColor().g, 128 / 255.0f, 1e-6);

    auto* mesh = dynamic_cast<MeshAttachment*>(skin.getAttachment(meshSlot, "mesh"));
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->isWeighted());
    EXPECT_EQ(mesh->getTriangles().size(), 3u);
    // The hull is given as 3 vertices but stored as a count of coordinates, hence 6.
    EXPECT_EQ(mesh->getHullLength(), 6);
    EXPECT_EQ(mesh->getWorldVerticesLength(), 6u);
    // The arm region starts at u = 16/64 on the page.
    EXPECT_FLOAT_EQ(mesh->getUVs()[0], 0.25f);

    auto* weighted = dynamic_cast<MeshAttachment*>(skin.getAttachment(meshSlot, "weighted"));
    ASSERT_TRUE(weighted);
    EXPECT_TRUE(weighted->isWeighted());
    // The bone list is flattened as a count followed by that many indices for each vertex: 1, then
    // bone 1; 2, then bones 1 and 2.
    EXPECT_EQ(weighted->getBones(), (std::vector<int>{1, 1, 2, 1, 2}));
    // A weighted mesh deforms per bone influence, not per vertex: 1 + 2 influences with x and y
    // each make 6, where two plain vertices would make 4.
    EXPECT_EQ(weighted->getDeformLength(), 6u);

    auto* linked = dynamic_cast<MeshAttachment*>(skin.getAttachment(meshSlot, "linked"));
    ASSERT_TRUE(linked);
    // A linked mesh takes its geometry from the parent, while its region comes from its own path.
    EXPECT_EQ(linked->getParentMesh(), mesh);
    EXPECT_EQ(linked->getTriangles(), mesh->getTriangles());
    // With deform turned off the mesh is its own source, so deform keys made for the parent do not
    // apply to it.
    EXPECT_EQ(linked->getDeformSource(), linked);  // "deform": false
    EXPECT_EQ(linked->getRegion(), loaded.atlas->findRegion("box"));

    auto* tip = dynamic_cast<PointAttachment*>(skin.getAttachment(meshSlot, "tip"));
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(tip->getRotation(), 45);

    auto* hitbox = dynamic_cast<BoundingBoxAttachment*>(skin.getAttachment(hit, "hitbox"));
    ASSERT_TRUE(hitbox);
    // Three vertices with x and y each.
    EXPECT_EQ(hitbox->getWorldVerticesLength(), 6u);
    auto* clip = dynamic_cast<ClippingAttachment*>(skin.getAttachment(hit, "clip"));
    ASSERT_TRUE(clip);
    // The end slot is given by name and resolved to the slot data, even though that slot belongs
    // to a different skin entry.
    EXPECT_EQ(clip->endSlot, loaded.data->findSlot("body"));
}

TEST(SkeletonJson, SkippedFeaturesAreLoggedAndScaleApplies) {
    std::vector<std::string> lines;
    // The sink is global and captures a local list by reference, so it has to be removed before
    // the list is gone.
    RuntimeLog::setSink([&](std::string_view line) { lines.emplace_back(line); });
    // No texture loader is passed: the reader needs only the regions described in the atlas text,
    // not their pictures.
    auto atlas = Atlas::createFromText(spine::test::kTestAtlas, "", nullptr);
    SkeletonJson reader(*atlas);
    // The scale is applied while reading, so it must be set before the call below.
    reader.setScale(2);
    auto data = reader.readSkeletonData(kFull);
    // Removed before the fatal check, which could otherwise leave the test with the sink still
    // pointing at the list.
    RuntimeLog::setSink(nullptr);
    ASSERT_TRUE(data) << reader.getError();
    // Lengths, positions and offsets double: 10 becomes 20, 20 becomes 40 and the offset 3 becomes
    // 6.
    EXPECT_FLOAT_EQ(data->findBone("upper")->length, 20);
    EXPECT_FLOAT_EQ(data->findBone("target")->setup.x, 40);
    const TransformConstraintData* follow = data->findTransformConstraint("follow");
    ASSERT_TRUE(follow);
    EXPECT_FLOAT_EQ(follow->offsetX, 6);
    // Mixes are proportions and stay unscaled. The translate mix is absent from the document and
    // defaults to 1, as relative defaults to false.
    EXPECT_FLOAT_EQ(follow->rotateMix, 0.5f);
    EXPECT_FLOAT_EQ(follow->translateMix, 1);
    EXPECT_TRUE(follow->local);
    EXPECT_FALSE(follow->relative);
    // Everything in the file is read: nothing is reported as skipped.
    EXPECT_EQ(lines, std::vector<std::string>{});
}

// Here the skins are an object keyed by skin name instead of an array of named entries. An empty
// attachment object is enough for a region, since the type defaults to region and the path to the
// attachment's name.
TEST(SkeletonJson, AcceptsTheOlderSkinObjectForm) {
    auto loaded = load(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "box"}],
        "skins": {"default": {"s": {"box": {}}}, "alt": {"s": {"box": {"path": "arm"}}}}})");
    ASSERT_TRUE(loaded.data) << loaded.error;
    ASSERT_EQ(loaded.data->getSkins().size(), 2u);
    // Slot 0 is the only slot. The entry named "box" has a path of its own, which must win over
    // the name.
    auto* alt =
        dynamic_cast<RegionAttachment*>(loaded.data->findSkin("alt")->getAttachment(0, "box"));
    ASSERT_TRUE(alt);
    EXPECT_EQ(alt->getPath(), "arm");
}

// Each case breaks one rule in an otherwise small document, so the expected fragment can come only
// from that rule. The helpers below supply the valid surroundings.
TEST(SkeletonJson, BrokenInputGivesAnErrorText) {
    const std::string bone = R"("bones": [{"name": "root"}])";
    const std::string slot = bone + R"(, "slots": [{"name": "s", "bone": "root"}])";
    // Wraps an attachment as "a" in slot "s" of the default skin, so a case needs to spell out
    // only the attachment.
    auto skin = [&](const std::string& attachment) {
        return "{" + slot + R"(, "skins": [{"name": "default", "attachments": {"s": {"a": )" +
               attachment + "}}}]}";
    };
    // Wraps a body as the animation "run", with one bone, one slot and one event for it to refer
    // to. There are no skins, so a deform timeline fails at the skin lookup.
    auto animation = [&](const std::string& body) {
        return "{" + slot + R"(, "events": {"e": {}}, "animations": {"run": )" + body + "}}";
    };
    // Pairs of input and expected error fragment. Some break a limit rather than the syntax: 1e300
    // is valid JSON but too large for a float, triangle index 1 is too high for one vertex, and a
    // slot offset of 5 leaves a draw order of one slot. The cycles come from bones depending on
    // each other: 'k' moves "a" towards "c", "c" hangs below "b", 't' moves "b" towards "a", so
    // neither constraint can go first.
    const std::string cases[][2] = {
        {"", "invalid JSON"},
        {"{\"bones\": [", "invalid JSON"},
        {"[]", "must be an object"},
        {R"({"bones": 5})", "'bones' must be an array"},
        {R"({"bones": [7]})", "bones[0]: must be an object"},
        {R"({"bones": [{"name": "root", "x": "1"}]})", "'x' must be a number"},
        {R"({"bones": [{"name": "root", "length": 1e300}]})", "'length' must be a number"},
        {R"({"bones": [{"name": "root"}, {"name": "b", "parent": "nope"}]})",
         "parent bone not found"},
        {R"({"bones": [{"name": "root"}, {"name": "root", "parent": "root"}]})",
         "duplicate bone name"},
        {R"({"bones": [{"name": "root", "transform": "sideways"}]})", "unknown transform mode"},
        {"{" + bone + R"(, "slots": [{"name": "s", "bone": "arm"}]})", "bone not found: arm"},
        {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root", "color": "zz"}]})",
         "'color' must be a colour"},
        {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root", "blend": "glow"}]})",
         "unknown blend mode"},
        {"{" + bone + R"(, "ik": [{"name": "k", "bones": [], "target": "root"}]})",
         "needs one or two bones"},
        {skin(R"({"type": "sprite"})"), "unknown attachment type"},
        {skin(R"({"path": "nowhere"})"), "region not found in atlas: nowhere"},
        {skin(R"({"width": true})"), "'width' must be a number"},
        {skin(R"({"type": "mesh", "path": "arm", "uvs": [0, 0], "vertices": [0, 0],
                  "triangles": [0, 0, 1]})"),
         "vertex indices below the vertex count"},
        {skin(R"({"type": "mesh", "path": "arm", "uvs": [0, 0], "vertices": [1, 9, 0, 0, 1]})"),
         "bone index out of range"},
        {skin(R"({"type": "mesh", "path": "arm", "uvs": [0, 0, 1], "vertices": []})"),
         "(u, v) pairs"},
        {skin(R"({"type": "linkedmesh", "path": "arm", "parent": "ghost"})"),
         "parent mesh not found"},
        {skin(R"({"type": "boundingbox", "vertexCount": 2, "vertices": [0, 0]})"),
         "does not match the vertex count"},
        {animation(R"({"bones": {"ghost": {"rotate": []}}})"), "bone not found"},
        {animation(R"({"bones": {"root": {"wobble": []}}})"), "unknown bone timeline type"},
        {animation(R"({"bones": {"root": {"rotate": [3]}}})"), "array of objects"},
        {animation(R"({"bones": {"root": {"rotate": [{"curve": true}]}}})"), "'curve' must be"},
        {animation(R"({"bones": {"root": {"rotate": [{"curve": [1, 2]}]}}})"), "'curve' must be"},
        {animation(R"({"bones": {"root": {"translate": [{"time": "0"}]}}})"),
         "'time' must be a number"},
        {animation(R"({"slots": {"s": {"color": [{"color": "12"}]}}})"), "'color' must be"},
        {animation(R"({"events": [{"name": "missing"}]})"), "event not found"},
        {animation(R"({"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}})"),
         "keys must be in time order"},
        {animation(R"({"drawOrder": [{"offsets": [{"slot": "s", "offset": 5}]}]})"),
         "leaves the draw order"},
        {animation(R"({"deform": {"default": {"s": {"a": []}}}})"), "deform skin not found"},
        {"{" + slot +
             R"(, "skins": [{"name": "default", "attachments": {"s": {"a": {"path": "box"}}}}],
            "animations": {"run": {"deform": {"default": {"s": {"a": []}}}}}})",
         "no mesh, bounding box or path"},
        {animation(R"({"ik": {"none": []}})"), "IK constraint not found"},
        {animation(R"({"transform": {"none": []}})"), "transform constraint not found"},
        {animation(R"({"path": {"none": {}}})"), "path constraint not found"},
        // Constraints naming what is not there, paths without curves, cycles.
        {"{" + bone + R"(, "ik": [{"name": "k", "bones": ["ghost"], "target": "root"}]})",
         "bone not found: ghost"},
        {"{" + bone + R"(, "transform": [{"name": "t", "bones": ["root"], "target": "ghost"}]})",
         "target bone not found: ghost"},
        {"{" + slot + R"(, "path": [{"name": "p", "bones": ["ghost"], "target": "s"}]})",
         "bone not found: ghost"},
        {"{" + bone + R"(, "path": [{"name": "p", "bones": ["root"], "target": "nowhere"}]})",
         "target slot not found: nowhere"},
        {"{" + slot + R"(, "path": [{"name": "p", "bones": ["root"], "target": "s",
                                     "rotateMode": "wobble"}]})",
         "unknown rotate mode"},
        {skin(R"({"type": "path", "vertexCount": 0, "vertices": []})"),
         "a path needs 3 vertices per curve point"},
        {skin(R"({"type": "path", "vertexCount": 6, "vertices": [0, 0]})"),
         "does not match the vertex count"},
        // Six weighted vertices of one bone each (12 bone entries) declared as nine.
        {skin(R"({"type": "path", "vertexCount": 9, "vertices": [1, 0, 0, 0, 1, 1, 0, 1, 0, 1,
                  1, 0, 2, 0, 1, 1, 0, 3, 0, 1, 1, 0, 4, 0, 1, 1, 0, 5, 0, 1]})"),
         "does not match the vertex count"},
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "root"},
                       {"name": "b", "parent": "a"}],
             "ik": [{"name": "k", "bones": ["a"], "target": "b"}]})",
         "cycle: ik 'k' -> ik 'k'"},
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "root"},
                       {"name": "b", "parent": "root"}, {"name": "c", "parent": "b"}],
             "ik": [{"name": "k", "bones": ["a"], "target": "c"}],
             "transform": [{"name": "t", "bones": ["b"], "target": "a"}]})",
         "cycle: ik 'k' -> transform 't' -> ik 'k'"},
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "root"}],
             "slots": [{"name": "s", "bone": "a"}],
             "path": [{"name": "p", "bones": ["a"], "target": "s"}]})",
         "cycle: path 'p' -> path 'p'"},
        {"{" + bone + R"(, "skins": [{"name": "x", "ik": ["ghost"]}]})",
         "'ik' names an unknown item: ghost"},
    };
    // The checks are not fatal, so one wrong case does not hide the ones after it, and the input
    // is printed to tell which one failed.
    for (const auto& c : cases) {
        auto loaded = load(c[0]);
        // No partly read skeleton may come back along with an error.
        EXPECT_EQ(loaded.data, nullptr) << c[0];
        EXPECT_NE(loaded.error.find(c[1]), std::string::npos)
            << c[0] << "\n  error: " << loaded.error << "\n  expected: " << c[1];
    }
}

// Two vertices give the mesh 4 coordinates. The key starts at offset 3 and brings 2 values, so it
// would need 5; the reader refuses the document instead of cutting the key short.
TEST(SkeletonJson, DeformKeysThatOverflowTheMeshAreRejected) {
    auto loaded = load(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "path": "arm",
            "uvs": [0, 0, 1, 1], "vertices": [0, 0, 1, 1], "triangles": []}}}}],
        "animations": {"a": {"deform": {"default": {"s": {"m": [
            {"offset": 3, "vertices": [1, 2]}]}}}}}})");
    EXPECT_EQ(loaded.data, nullptr);
    EXPECT_NE(loaded.error.find("vertices do not fit"), std::string::npos) << loaded.error;
}

// The message differs from the "invalid JSON" given for empty text, so a missing file cannot be
// mistaken for an empty one. The error is kept on the reader and read after the call has returned
// null.
TEST(SkeletonJson, MissingFileIsAnError) {
    auto atlas = Atlas::createFromText(spine::test::kTestAtlas, "", nullptr);
    SkeletonJson reader(*atlas);
    EXPECT_EQ(reader.readSkeletonDataFile("/nonexistent/skeleton.json"), nullptr);
    EXPECT_NE(reader.getError().find("cannot read skeleton file"), std::string::npos);
}
