/*
 * Loads a small skeleton with a default skin and two named ones, then checks which attachments its
 * slots show as skins change, and what area they cover. A named skin is searched along with the
 * default one, so the hat changes with the outfit while the body stays. The last test also checks
 * hit testing against a bounding box.
 */
#include <gtest/gtest.h>

#include "TestSkeletons.h"
#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonBounds.h"

using namespace spine;
using spine::test::load;

namespace {

// Red and blue use the same attachment names, "hat" and "cap", with different region paths, so the
// path tells which skin an attachment came from.
const char* kOutfits = R"({
  "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 10}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "hat", "bone": "head", "attachment": "hat"},
            {"name": "hit", "bone": "root", "attachment": "hit"}],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"path": "box", "width": 16, "height": 16}},
      "hit": {"hit": {"type": "boundingbox", "vertexCount": 4,
                      "vertices": [-5, -5, 5, -5, 5, 5, -5, 5]}}}},
    {"name": "red", "attachments": {"hat": {"hat": {"path": "hat-red", "width": 8, "height": 8},
                                            "cap": {"path": "hat-red"}}}},
    {"name": "blue", "attachments": {"hat": {"hat": {"path": "hat-blue"},
                                             "cap": {"path": "hat-blue"}}}}
  ]
})";

// The cast is unchecked: the slot must be showing a region attachment.
const std::string& regionPath(const Slot& slot) {
    return static_cast<const RegionAttachment*>(slot.getAttachment())->getPath();
}

}  // namespace

TEST(Skin, FirstSkinShowsSetupAttachmentsAndSwitchingKeepsWhatIsShown) {
    auto loaded = load(kOutfits);
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    Slot& hat = *skeleton.findSlot("hat");
    EXPECT_EQ(hat.getAttachment(), nullptr);  // only the named skins have a hat
    ASSERT_TRUE(skeleton.setSkin("red"));
    EXPECT_EQ(regionPath(hat), "hat-red");
    // Showing another attachment of the old skin carries over by name.
    ASSERT_TRUE(skeleton.setAttachment("hat", "cap"));
    EXPECT_EQ(hat.getAttachment()->getName(), "cap");
    ASSERT_TRUE(skeleton.setSkin("blue"));
    EXPECT_EQ(hat.getAttachment()->getName(), "cap");
    EXPECT_EQ(regionPath(hat), "hat-blue");
    // A slot cleared by the game stays clear.
    ASSERT_TRUE(skeleton.setAttachment("hat", ""));
    // Red does have a "hat", but a switch between skins replaces only what the slot is showing,
    // and here that is nothing.
    skeleton.setSkin("red");
    EXPECT_EQ(hat.getAttachment(), nullptr);
    // Default-skin attachments are found whatever the skin.
    EXPECT_EQ(regionPath(*skeleton.findSlot("body")), "box");
    EXPECT_NE(skeleton.getAttachment("body", "body"), nullptr);
}

TEST(Skin, UnknownNamesChangeNothing) {
    auto loaded = load(kOutfits);
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.setSkin("red");
    EXPECT_FALSE(skeleton.setSkin("green"));
    EXPECT_EQ(skeleton.getSkin()->getName(), "red");
    EXPECT_FALSE(skeleton.setAttachment("hat", "crown"));
    EXPECT_FALSE(skeleton.setAttachment("tail", "hat"));
    EXPECT_EQ(skeleton.getAttachment("tail", "hat"), nullptr);
    EXPECT_EQ(regionPath(*skeleton.findSlot("hat")), "hat-red");
}

TEST(Skin, BoundsCoverDrawnAttachmentsAndBoundingBoxesHitTest) {
    auto loaded = load(kOutfits);
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.setSkin("red");
    skeleton.setPosition(100, 0);
    // The new position reaches the bones only here, so this must come before both bounds queries.
    skeleton.updateWorldTransform();
    Bounds bounds;
    std::vector<float> scratch;
    ASSERT_TRUE(skeleton.getBounds(bounds, scratch));
    // Body 16 x 16 around the origin, hat 8 x 8 around (0, 10).
    EXPECT_FLOAT_EQ(bounds.x, 92);
    // The hat spans y 6 to 14 and the body -8 to 8, so the height is 14 + 8 = 22.
    EXPECT_FLOAT_EQ(bounds.y, -8);
    EXPECT_FLOAT_EQ(bounds.width, 16);
    EXPECT_FLOAT_EQ(bounds.height, 22);

    SkeletonBounds hits;
    hits.update(skeleton);
    ASSERT_EQ(hits.getPolygonCount(), 1u);
    EXPECT_NE(hits.containsPoint(103, 4), nullptr);
    // The hit box spans x 95 to 105. This point misses it although it lies within the drawn body,
    // which reaches 108.
    EXPECT_EQ(hits.containsPoint(106, 0), nullptr);
    EXPECT_FLOAT_EQ(hits.getAabb().width, 10);

    skeleton.setSkin(nullptr);
    // With every slot empty there is nothing to measure, so getBounds returns false and overwrites
    // the earlier width of 16.
    for (const auto& slot : skeleton.getSlots()) slot->setAttachment(nullptr);
    EXPECT_FALSE(skeleton.getBounds(bounds, scratch));
    EXPECT_FLOAT_EQ(bounds.width, 0);
}
