#pragma once

#include <string>
#include <vector>

#include "spine/Attachment.h"

namespace spine {

class Slot;

// An attachment made of vertices in bone space. Unweighted: vertices are (x, y) pairs in the
// slot bone's space. Weighted: for each vertex, a bone count n followed by n entries of
// (bone index, x, y, weight); `bones` then lists the counts and indices and `vertices` the
// (x, y, weight) triples. A slot's deform array, when set, replaces the (x, y) values: world
// positions for unweighted vertices, offsets per weight entry for weighted ones.
class VertexAttachment : public Attachment {
public:
    using Attachment::Attachment;

    bool isWeighted() const { return !_bones.empty(); }
    // Number of floats the world vertices take (2 per vertex).
    size_t getWorldVerticesLength() const { return _worldVerticesLength; }
    // Floats a deform array for this attachment holds.
    size_t getDeformLength() const;
    const std::vector<int>& getBones() const { return _bones; }
    const std::vector<float>& getVertices() const { return _vertices; }
    void setUnweighted(std::vector<float> vertices);
    void setWeighted(std::vector<int> bones, std::vector<float> vertices, size_t vertexCount);
    // Deform keys made for this attachment also drive the attachments that return it here
    // (linked meshes that inherit deformation).
    const VertexAttachment* getDeformSource() const { return _deformSource ? _deformSource : this; }
    void setDeformSource(const VertexAttachment* source) { _deformSource = source; }

    // Writes `count` floats of world vertices, starting at float `start`, as (x, y) pairs
    // `stride` floats apart from out[offset]. Bones come from the slot's skeleton.
    void computeWorldVertices(const Slot& slot, size_t start, size_t count, float* out,
                              size_t offset, size_t stride) const;
    void computeWorldVertices(const Slot& slot, float* out) const {
        computeWorldVertices(slot, 0, _worldVerticesLength, out, 0, 2);
    }

protected:
    void copyVerticesFrom(const VertexAttachment& other);

private:
    void computeUnweighted(const Slot& slot, size_t start, size_t count, float* out, size_t offset,
                           size_t stride) const;
    void computeWeighted(const Slot& slot, size_t start, size_t count, float* out, size_t offset,
                         size_t stride) const;

    std::vector<int> _bones;
    std::vector<float> _vertices;
    size_t _worldVerticesLength = 0;
    const VertexAttachment* _deformSource = nullptr;
};

}  // namespace spine
