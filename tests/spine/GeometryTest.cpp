#include <gtest/gtest.h>

#include "TestSkeletons.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonGeometry.h"

using namespace spine;
using spine::test::load;

namespace {

// Three region slots: two normal on one page, then an additive one; a mesh at the end.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": 90}],
  "slots": [{"name": "back", "bone": "root", "attachment": "box", "color": "ff000080"},
            {"name": "front", "bone": "arm", "attachment": "box"},
            {"name": "glow", "bone": "root", "attachment": "box", "blend": "additive"},
            {"name": "hidden", "bone": "root", "attachment": "box", "color": "ffffff00"},
            {"name": "skin", "bone": "root", "attachment": "mesh", "blend": "additive"}],
  "skins": [{"name": "default", "attachments": {
    "back": {"box": {"width": 10, "height": 20}},
    "front": {"box": {"x": 5, "width": 10, "height": 20}},
    "glow": {"box": {}}, "hidden": {"box": {}},
    "skin": {"mesh": {"type": "mesh", "path": "box", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                      "triangles": [0, 1, 2, 2, 3, 0], "vertices": [0, 0, 4, 0, 4, 4, 0, 4]}}}}]
})";

}  // namespace

TEST(SkeletonGeometry, BatchesByTextureAndBlendInDrawOrder) {
    auto loaded = load(kSkeleton);
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.updateWorldTransform();
    SkeletonGeometry geometry;
    geometry.build(skeleton, Color{}, true);
    const auto& batches = geometry.getBatches();
    // The invisible slot is skipped; the mesh joins the additive batch.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].blendMode, BlendMode::Normal);
    EXPECT_EQ(batches[0].vertexCount, 8u);
    EXPECT_EQ(batches[0].indexCount, 12u);
    EXPECT_EQ(batches[1].blendMode, BlendMode::Additive);
    EXPECT_EQ(batches[1].vertexCount, 8u);
    EXPECT_EQ(batches[1].indexCount, 12u);
    // Batch indices count from the batch's first vertex.
    EXPECT_EQ(geometry.getIndices()[batches[1].firstIndex + 6], 4);

    const auto& v = geometry.getVertices();
    // Back slot: red at half alpha, premultiplied; bottom-left corner first.
    EXPECT_EQ(v[0].r, 128);
    EXPECT_EQ(v[0].g, 0);
    EXPECT_EQ(v[0].a, 128);
    EXPECT_FLOAT_EQ(v[0].x, -5);
    EXPECT_FLOAT_EQ(v[0].y, -10);
    EXPECT_FLOAT_EQ(v[0].u, 0);
    EXPECT_FLOAT_EQ(v[0].v, 16.0f / 64);
    // Front slot sits on the turned arm: its x offset becomes y.
    EXPECT_NEAR(v[4].x, 10, 1e-4);
    EXPECT_NEAR(v[4].y, 0, 1e-4);
}

TEST(SkeletonGeometry, TintMultipliesAndStraightAlphaKeepsColour) {
    auto loaded = load(kSkeleton);
    ASSERT_TRUE(loaded.data) << loaded.error;
    Skeleton skeleton(*loaded.data);
    skeleton.updateWorldTransform();
    SkeletonGeometry geometry;
    geometry.build(skeleton, Color{1, 1, 1, 0.5f}, false);
    EXPECT_EQ(geometry.getVertices()[0].r, 255);
    EXPECT_EQ(geometry.getVertices()[0].a, 64);
    geometry.build(skeleton, Color{1, 1, 1, 0}, false);
    EXPECT_TRUE(geometry.getVertices().empty());
}
