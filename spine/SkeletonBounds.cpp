/*
 * Gathers the world-space polygons of the bounding-box attachments found in a skeleton's draw
 * order and answers point hit tests on them. update() fills two parallel lists and the box around
 * them; containsPoint() reads that snapshot, so update() has to run again after the pose changes.
 */
#include "spine/SkeletonBounds.h"

#include <algorithm>

#include "spine/BoundingBoxAttachment.h"

namespace spine {

void SkeletonBounds::update(const Skeleton& skeleton) {
    _count = 0;
    for (const Slot* slot : skeleton.getDrawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment || attachment->getType() != AttachmentType::BoundingBox) continue;
        const auto* box = static_cast<const BoundingBoxAttachment*>(attachment);
        // Polygons are reused between updates so steady hit tests do not allocate.
        if (_count == _polygons.size()) {
            _polygons.emplace_back();
            _boxes.push_back(nullptr);
        }
        std::vector<float>& polygon = _polygons[_count];
        polygon.resize(box->getWorldVerticesLength());
        box->computeWorldVertices(*slot, polygon.data());
        // _polygons and _boxes share one index. Only entries below _count belong to this update;
        // those above it are leftovers kept for their memory.
        _boxes[_count++] = box;
    }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (size_t i = 0; i < _count; ++i) {
        const std::vector<float>& polygon = _polygons[i];
        for (size_t v = 0; v + 1 < polygon.size(); v += 2) {
            minX = first ? polygon[v] : std::min(minX, polygon[v]);
            maxX = first ? polygon[v] : std::max(maxX, polygon[v]);
            minY = first ? polygon[v + 1] : std::min(minY, polygon[v + 1]);
            maxY = first ? polygon[v + 1] : std::max(maxY, polygon[v + 1]);
            first = false;
        }
    }
    _aabb = {minX, minY, maxX - minX, maxY - minY};
}

// Goes through the boxes in draw order, so where several overlap, the one drawn first wins.
const BoundingBoxAttachment* SkeletonBounds::containsPoint(float x, float y) const {
    for (size_t i = 0; i < _count; ++i) {
        if (polygonContains(_polygons[i], x, y)) return _boxes[i];
    }
    return nullptr;
}

bool SkeletonBounds::polygonContains(const std::vector<float>& polygon, float x, float y) {
    // Even-odd rule: count the edges a ray to the right of the point crosses.
    bool inside = false;
    size_t count = polygon.size() / 2;
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        float xi = polygon[i * 2], yi = polygon[i * 2 + 1];
        float xj = polygon[j * 2], yj = polygon[j * 2 + 1];
        // The first test also means yi != yj, so the division never meets zero. For the square
        // (0,0) (4,0) (4,4) (0,4) and the point (1,1), only the edge at x = 4 flips the result,
        // giving true.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace spine
