#pragma once

#include <cstdint>
#include <vector>

#include "spine/Color.h"
#include "spine/SkeletonClipper.h"
#include "spine/SlotData.h"

namespace spine {

class Skeleton;
class Slot;

// A vertex ready for drawing: world position, page texture coordinates, colour as bytes.
struct SkeletonVertex {
    float x;
    float y;
    float u;
    float v;
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
};

// Consecutive triangles that share a texture and blend mode. Indices count from the batch's
// first vertex.
struct SkeletonBatch {
    void* texture = nullptr;
    BlendMode blendMode = BlendMode::Normal;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Turns a posed skeleton's regions and meshes into batched triangles, in draw order, clipped
// by clipping attachments. Buffers keep their capacity, so rebuilding every frame does not
// allocate once warmed up.
class SkeletonGeometry {
public:
    // `tint` multiplies every colour; with `premultiply` the colour's rgb is multiplied by its
    // alpha (for premultiplied-alpha pictures).
    void build(const Skeleton& skeleton, const Color& tint, bool premultiply);

    const std::vector<SkeletonVertex>& getVertices() const { return _vertices; }
    const std::vector<uint16_t>& getIndices() const { return _indices; }
    const std::vector<SkeletonBatch>& getBatches() const { return _batches; }

private:
    // Makes room for `vertexCount` more vertices in a batch for the texture and blend mode;
    // returns the index of the first of them relative to the batch.
    uint16_t reserve(void* texture, BlendMode blendMode, size_t vertexCount, size_t indexCount);
    void addVertices(const float* positions, const float* uvs, size_t count, const Color& color);
    void drawSlot(const Slot& slot, const Color& base, bool premultiply);
    // Adds triangles, through the clipper while a clipping attachment is in force.
    void addTriangles(void* texture, BlendMode blend, const float* positions, const float* uvs,
                      size_t vertexCount, const uint16_t* indices, size_t indexCount,
                      const Color& color);

    std::vector<SkeletonVertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<SkeletonBatch> _batches;
    std::vector<float> _positions;
    SkeletonClipper _clipper;
};

}  // namespace spine
