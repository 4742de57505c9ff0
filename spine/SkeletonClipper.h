#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace spine {

class ClippingAttachment;
class Slot;
struct SlotData;

// Clips drawn triangles to the polygon of a clipping attachment: the polygon is cut into
// triangles (ear clipping), and each drawn triangle is clipped against each of them, which
// keeps concave polygons exact. Buffers keep their capacity between frames.
class SkeletonClipper {
public:
    void begin(const Slot& slot, const ClippingAttachment& clip);
    // Ends clipping after `slot` when it is the attachment's end slot.
    void endAfter(const Slot& slot);
    void end();
    bool isClipping() const { return _clipping; }

    // Clips triangles given as (x, y) positions, (u, v) pairs and indices; results are read
    // with the getters below.
    void clip(const float* positions, const float* uvs, const uint16_t* indices, size_t indexCount);
    const std::vector<float>& getPositions() const { return _outPositions; }
    const std::vector<float>& getUVs() const { return _outUVs; }
    const std::vector<uint16_t>& getIndices() const { return _outIndices; }

private:
    void triangulate(size_t vertexCount);
    // Clips the triangle in _polygon against the piece starting at _pieces[piece].
    void clipAgainst(size_t piece);

    bool _clipping = false;
    const SlotData* _endSlot = nullptr;
    std::vector<float> _world;
    std::vector<uint16_t> _remaining;
    // Triangles of the clipping polygon, counter-clockwise, 6 floats each.
    std::vector<float> _pieces;
    std::vector<float> _polygon;
    std::vector<float> _scratch;
    std::vector<float> _outPositions;
    std::vector<float> _outUVs;
    std::vector<uint16_t> _outIndices;
};

}  // namespace spine
