/*
 * Stores vertices in bone space and turns them into world positions for a slot. Whether the bone
 * list is empty selects the path: one transform by the slot's bone, or a weighted sum over several
 * bones. Both use the slot's deform array only when its size fits.
 */
#include "spine/VertexAttachment.h"

#include "spine/Bone.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"

namespace spine {

size_t VertexAttachment::getDeformLength() const {
    // Each weight entry has three floats but only x and y deform: 12 floats are 4 entries, so 8
    // deform floats.
    return isWeighted() ? _vertices.size() / 3 * 2 : _vertices.size();
}

void VertexAttachment::setUnweighted(std::vector<float> vertices) {
    // An empty bone list is what marks the attachment as unweighted.
    _bones.clear();
    _vertices = std::move(vertices);
    _worldVerticesLength = _vertices.size();
}

void VertexAttachment::setWeighted(std::vector<int> bones, std::vector<float> vertices,
                                   size_t vertexCount) {
    _bones = std::move(bones);
    _vertices = std::move(vertices);
    // The count is passed in because the vertex array's size depends on the number of weight
    // entries, not of vertices.
    _worldVerticesLength = vertexCount * 2;
}

// The deform source is not copied; a caller that wants it shared sets it separately.
void VertexAttachment::copyVerticesFrom(const VertexAttachment& other) {
    _bones = other._bones;
    _vertices = other._vertices;
    _worldVerticesLength = other._worldVerticesLength;
}

void VertexAttachment::computeWorldVertices(const Slot& slot, size_t start, size_t count,
                                            float* out, size_t offset, size_t stride) const {
    // A range past the end writes nothing and leaves `out` as it was. Start and count are in
    // floats and should be even, as the loops step by whole pairs.
    if (start + count > _worldVerticesLength) return;
    if (isWeighted()) {
        computeWeighted(slot, start, count, out, offset, stride);
    } else {
        computeUnweighted(slot, start, count, out, offset, stride);
    }
}

void VertexAttachment::computeUnweighted(const Slot& slot, size_t start, size_t count, float* out,
                                         size_t offset, size_t stride) const {
    const std::vector<float>& deform = slot.getDeform();
    // A deform array of another size is ignored in favour of the stored vertices.
    const float* local = deform.size() == _vertices.size() ? deform.data() : _vertices.data();
    const Bone& bone = slot.getBone();
    for (size_t v = start; v < start + count; v += 2) {
        float x = local[v];
        float y = local[v + 1];
        out[offset] = bone.getA() * x + bone.getB() * y + bone.getWorldX();
        out[offset + 1] = bone.getC() * x + bone.getD() * y + bone.getWorldY();
        offset += stride;
    }
}

void VertexAttachment::computeWeighted(const Slot& slot, size_t start, size_t count, float* out,
                                       size_t offset, size_t stride) const {
    const std::vector<float>& deform = slot.getDeform();
    bool deformed = deform.size() == getDeformLength();
    const auto& bones = slot.getSkeleton().getBones();
    // Skip the entries of the vertices before `start`.
    size_t b = 0;
    size_t entry = 0;
    // Vertices differ in entry count, so the start is found by walking. With bones 2, 0, 1, 1, 3
    // and start 2, b ends at 3 and entry at 2: the next vertex has one entry, on bone 3, with
    // floats 6 to 8.
    for (size_t skipped = 0; skipped < start; skipped += 2) {
        int n = _bones[b];
        b += n + 1;
        entry += n;
    }
    for (size_t w = start; w < start + count; w += 2) {
        float wx = 0;
        float wy = 0;
        int n = _bones[b++];
        for (int i = 0; i < n; ++i, ++b, ++entry) {
            const Bone& bone = *bones[_bones[b]];
            float x = _vertices[entry * 3];
            float y = _vertices[entry * 3 + 1];
            float weight = _vertices[entry * 3 + 2];
            if (deformed) {
                // Offsets are added in the bone's own space, before its transform, so they turn
                // and scale with the bone.
                x += deform[entry * 2];
                y += deform[entry * 2 + 1];
            }
            // Weights are used as stored, without normalising: a sum other than 1 scales the
            // position.
            wx += (bone.getA() * x + bone.getB() * y + bone.getWorldX()) * weight;
            wy += (bone.getC() * x + bone.getD() * y + bone.getWorldY()) * weight;
        }
        out[offset] = wx;
        out[offset + 1] = wy;
        offset += stride;
    }
}

}  // namespace spine
