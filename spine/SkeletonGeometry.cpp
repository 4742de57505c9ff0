#include "spine/SkeletonGeometry.h"

#include <algorithm>

#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"

namespace spine {
namespace {

constexpr size_t kMaxBatchVertices = 65535;

uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color premultiplied(const Color& c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

}  // namespace

void SkeletonGeometry::build(const Skeleton& skeleton, const Color& tint, bool premultiply) {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    Color base = multiply(skeleton.color, tint);
    for (const Slot* slot : skeleton.getDrawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment) continue;
        BlendMode blend = slot->getData().blendMode;
        Color color = multiply(base, slot->color);
        if (attachment->getType() == AttachmentType::Region) {
            const auto& region = static_cast<const RegionAttachment&>(*attachment);
            color = multiply(color, region.getColor());
            if (color.a <= 0) continue;
            if (premultiply) color = premultiplied(color);
            _positions.resize(8);
            region.computeWorldVertices(slot->getBone(), _positions.data(), 0, 2);
            uint16_t first = reserve(region.getTexture(), blend, 4, 6);
            addVertices(_positions.data(), region.getUVs().data(), 4, color);
            for (uint16_t corner : {0, 1, 2, 2, 3, 0}) _indices.push_back(first + corner);
        } else if (attachment->getType() == AttachmentType::Mesh) {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            color = multiply(color, mesh.getColor());
            size_t count = mesh.getWorldVerticesLength() / 2;
            if (color.a <= 0 || count == 0 || count > kMaxBatchVertices ||
                mesh.getUVs().size() < count * 2) {
                continue;
            }
            if (premultiply) color = premultiplied(color);
            _positions.resize(count * 2);
            mesh.computeWorldVertices(*slot, _positions.data());
            uint16_t first = reserve(mesh.getTexture(), blend, count, mesh.getTriangles().size());
            addVertices(_positions.data(), mesh.getUVs().data(), count, color);
            for (uint16_t index : mesh.getTriangles()) _indices.push_back(first + index);
        }
    }
}

uint16_t SkeletonGeometry::reserve(void* texture, BlendMode blendMode, size_t vertexCount,
                                   size_t indexCount) {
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
    auto first = static_cast<uint16_t>(batch.vertexCount);
    batch.vertexCount += static_cast<uint32_t>(vertexCount);
    batch.indexCount += static_cast<uint32_t>(indexCount);
    return first;
}

void SkeletonGeometry::addVertices(const float* positions, const float* uvs, size_t count,
                                   const Color& color) {
    uint8_t r = toByte(color.r), g = toByte(color.g), b = toByte(color.b), a = toByte(color.a);
    for (size_t i = 0; i < count; ++i) {
        _vertices.push_back(
            {positions[i * 2], positions[i * 2 + 1], uvs[i * 2], uvs[i * 2 + 1], r, g, b, a});
    }
}

}  // namespace spine
