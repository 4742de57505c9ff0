#pragma once

#include <vector>

#include "spine/Skeleton.h"

namespace spine {

class BoundingBoxAttachment;

// The world polygons of the bounding-box attachments a skeleton shows, for hit tests.
class SkeletonBounds {
public:
    // Collects the polygons from the current world transforms.
    void update(const Skeleton& skeleton);

    size_t getPolygonCount() const { return _count; }
    // (x, y) pairs of polygon `index`.
    const std::vector<float>& getPolygon(size_t index) const { return _polygons[index]; }
    const BoundingBoxAttachment* getBoundingBox(size_t index) const { return _boxes[index]; }
    // Box around all polygons; zero when there are none.
    const Bounds& getAabb() const { return _aabb; }
    // The first polygon's attachment that holds the point, or null.
    const BoundingBoxAttachment* containsPoint(float x, float y) const;

private:
    static bool polygonContains(const std::vector<float>& polygon, float x, float y);

    std::vector<std::vector<float>> _polygons;
    std::vector<const BoundingBoxAttachment*> _boxes;
    size_t _count = 0;
    Bounds _aabb;
};

}  // namespace spine
