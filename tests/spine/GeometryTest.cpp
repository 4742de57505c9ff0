#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

namespace {

// A 20 x 20 region clipped by `polygon` up to the slot "inside"; "after" is not clipped.
std::string clippedSkeleton(const std::string& polygon, int vertexCount) {
    return R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "mask", "bone": "root", "attachment": "clip"},
            {"name": "inside", "bone": "root", "attachment": "box"},
            {"name": "after", "bone": "root", "attachment": "box"}],
  "skins": [{"name": "default", "attachments": {
    "mask": {"clip": {"type": "clipping", "end": "inside", "vertexCount": )" +
           std::to_string(vertexCount) + R"(, "vertices": [)" + polygon + R"(]}},
    "inside": {"box": {"width": 20, "height": 20}},
    "after": {"box": {"width": 20, "height": 20}}}}]
})";
}

// Area covered by the triangles of indices [first, first + count) of a batch.
float coveredArea(const SkeletonGeometry& geometry, const SkeletonBatch& batch, size_t first,
                  size_t count) {
    const auto& v = geometry.getVertices();
    const auto& i = geometry.getIndices();
    float area = 0;
    for (size_t k = first; k < first + count; k += 3) {
        const SkeletonVertex& a = v[batch.firstVertex + i[k]];
        const SkeletonVertex& b = v[batch.firstVertex + i[k + 1]];
        const SkeletonVertex& c = v[batch.firstVertex + i[k + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

}  // namespace

TEST(SkeletonGeometry, ClippingCutsTheSlotsUpToItsEndSlot) {
    struct Case {
        const char* name;
        std::string polygon;
        int vertexCount;
        float clippedArea;
    };
    const Case cases[] = {
        {"square inside the region", "-5, -5, 5, -5, 5, 5, -5, 5", 4, 100},
        {"clockwise square", "-5, -5, -5, 5, 5, 5, 5, -5", 4, 100},
        {"concave L (6 x 6 minus 3 x 3)", "0, 0, 6, 0, 6, 3, 3, 3, 3, 6, 0, 6", 6, 27},
        // Cuts a 10/3 x 5 corner off each top corner.
        {"triangle cutting the top corners", "-20, -10, 20, -10, 0, 20", 3, 400 - 50.0f / 3},
    };
    for (const Case& c : cases) {
        auto loaded = load(clippedSkeleton(c.polygon, c.vertexCount));
        ASSERT_TRUE(loaded.data) << loaded.error;
        Skeleton skeleton(*loaded.data);
        skeleton.updateWorldTransform();
        SkeletonGeometry geometry;
        geometry.build(skeleton, Color{}, false);
        ASSERT_EQ(geometry.getBatches().size(), 1u) << c.name;
        const SkeletonBatch& batch = geometry.getBatches()[0];
        // The "after" slot is the last 6 indices: a whole, unclipped quad.
        size_t clippedIndices = batch.indexCount - 6;
        EXPECT_NEAR(coveredArea(geometry, batch, batch.firstIndex, clippedIndices), c.clippedArea,
                    1e-3)
            << c.name;
        EXPECT_NEAR(coveredArea(geometry, batch, batch.firstIndex + clippedIndices, 6), 400, 1e-3)
            << c.name;
        // Texture coordinates follow the cut: a vertex at the region's centre maps to the
        // middle of its picture.
        for (const SkeletonVertex& vertex : geometry.getVertices()) {
            EXPECT_NEAR(vertex.u, (vertex.x + 10) / 20 * 16 / 64, 1e-4) << c.name;
        }
    }
}
