/*
 * Walks a skeleton's draw order and turns region and mesh attachments into vertices, 16-bit
 * indices and batches. build() resets the buffers and calls drawSlot() for each slot; that
 * computes colour and world positions and hands them to addTriangles(), which clips them if
 * needed, reserves room in a batch and appends the data. Clipping attachments draw nothing but
 * switch the shared clipper on for the slots after them.
 */
#include "spine/SkeletonGeometry.h"

#include <algorithm>

#include "spine/Bone.h"
#include "spine/ClippingAttachment.h"
#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"

namespace spine {
namespace {

// Indices are 16-bit and count from the batch's start, so the highest one in a full batch is
// 65534.
constexpr size_t kMaxBatchVertices = 65535;
// Two triangles that share the diagonal between corners 0 and 2.
constexpr uint16_t kQuad[] = {0, 1, 2, 2, 3, 0};

uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Apply this once, after every other colour factor, since it needs the final alpha: {1, 0.5, 0,
// 0.5} becomes {0.5, 0.25, 0, 0.5}.
Color premultiplied(const Color& c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

}  // namespace

void SkeletonGeometry::build(const Skeleton& skeleton, const Color& tint, bool premultiply) {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    Color base = multiply(skeleton.color, tint);
    _clipper.end();
    for (const Slot* slot : skeleton.getDrawOrder()) {
        drawSlot(*slot, base, premultiply);
        // Called after drawing, so the end slot itself is still clipped, and also for slots that
        // drew nothing, so an empty end slot still ends the clip.
        _clipper.endAfter(*slot);
    }
    // A clip whose end slot was not met stops with the draw order.
    _clipper.end();
}

void SkeletonGeometry::drawSlot(const Slot& slotRef, const Color& base, bool premultiply) {
    const Slot* slot = &slotRef;
    {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment || !slot->getBone().isActive()) return;
        // Takes effect from the next slot on and replaces any clip already in force.
        if (attachment->getType() == AttachmentType::Clipping) {
            _clipper.begin(*slot, static_cast<const ClippingAttachment&>(*attachment));
            return;
        }
        BlendMode blend = slot->getData().blendMode;
        Color color = multiply(base, slot->color);
        if (attachment->getType() == AttachmentType::Region) {
            const auto& region = static_cast<const RegionAttachment&>(*attachment);
            color = multiply(color, region.getColor());
            // A fully transparent attachment is dropped before any vertices are computed. The test
            // uses the combined alpha of skeleton, tint, slot and attachment.
            if (color.a <= 0) return;
            if (premultiply) color = premultiplied(color);
            _positions.resize(8);
            region.computeWorldVertices(slot->getBone(), _positions.data(), 0, 2);
            addTriangles(region.getTexture(), blend, _positions.data(), region.getUVs().data(), 4,
                         kQuad, 6, color);
        } else if (attachment->getType() == AttachmentType::Mesh) {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            color = multiply(color, mesh.getColor());
            size_t count = mesh.getWorldVerticesLength() / 2;
            // A mesh above the limit would not fit even an empty batch, and too few texture
            // coordinates would make addVertices() read past their end.
            if (color.a <= 0 || count == 0 || count > kMaxBatchVertices ||
                mesh.getUVs().size() < count * 2) {
                return;
            }
            if (premultiply) color = premultiplied(color);
            _positions.resize(count * 2);
            mesh.computeWorldVertices(*slot, _positions.data());
            addTriangles(mesh.getTexture(), blend, _positions.data(), mesh.getUVs().data(), count,
                         mesh.getTriangles().data(), mesh.getTriangles().size(), color);
        }
    }
}

void SkeletonGeometry::addTriangles(void* texture, BlendMode blend, const float* positions,
                                    const float* uvs, size_t vertexCount, const uint16_t* indices,
                                    size_t indexCount, const Color& color) {
    if (_clipper.isClipping()) {
        // From here the arguments point into the clipper's own buffers. They are copied below,
        // before another clip() can overwrite them.
        _clipper.clip(positions, uvs, indices, indexCount);
        positions = _clipper.getPositions().data();
        uvs = _clipper.getUVs().data();
        vertexCount = _clipper.getPositions().size() / 2;
        indices = _clipper.getIndices().data();
        indexCount = _clipper.getIndices().size();
        // Returning before reserve() avoids leaving an empty batch when everything was clipped
        // away.
        if (vertexCount == 0 || vertexCount > kMaxBatchVertices) return;
    }
    // reserve() must come first: a new batch takes its first vertex and first index from the
    // current buffer sizes.
    uint16_t first = reserve(texture, blend, vertexCount, indexCount);
    addVertices(positions, uvs, vertexCount, color);
    for (size_t i = 0; i < indexCount; ++i) _indices.push_back(first + indices[i]);
}

uint16_t SkeletonGeometry::reserve(void* texture, BlendMode blendMode, size_t vertexCount,
                                   size_t indexCount) {
    // Only the last batch may grow; adding to an earlier one would break the draw order. With
    // 65000 vertices in it, 600 more make 65600, over the limit, so a new batch starts.
    bool fits = !_batches.empty() && _batches.back().texture == texture &&
                _batches.back().blendMode == blendMode &&
                _batches.back().vertexCount + vertexCount <= kMaxBatchVertices;
    if (!fits) {
        SkeletonBatch batch;
        batch.texture = texture;
        batch.blendMode = blendMode;
        batch.firstVertex = static_cast<uint32_t>(_vertices.size());
        batch.firstIndex = static_cast<uint32_t>(_indices.size());
        _batches.push_back(batch);
    }
    SkeletonBatch& batch = _batches.back();
    // Read before the count grows: a batch that holds 8 vertices returns 8, a new one returns 0.
    auto first = static_cast<uint16_t>(batch.vertexCount);
    batch.vertexCount += static_cast<uint32_t>(vertexCount);
    batch.indexCount += static_cast<uint32_t>(indexCount);
    return first;
}

void SkeletonGeometry::addVertices(const float* positions, const float* uvs, size_t count,
                                   const Color& color) {
    // The whole attachment has one colour, so it is converted once and repeated in each vertex.
    uint8_t r = toByte(color.r), g = toByte(color.g), b = toByte(color.b), a = toByte(color.a);
    for (size_t i = 0; i < count; ++i) {
        _vertices.push_back(
            {positions[i * 2], positions[i * 2 + 1], uvs[i * 2], uvs[i * 2 + 1], r, g, b, a});
    }
}

}  // namespace spine
