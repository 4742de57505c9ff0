/*
 * Rectangle arithmetic on a corner and a size. Edges are derived on demand as origin plus size,
 * and the tests and combinations work on those edges. Sizes are not checked: with a negative width
 * the maximum lies left of the minimum and no point is contained.
 */
#pragma once

#include <algorithm>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// Axis-aligned rectangle; origin is the bottom-left corner (y grows upwards).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // All four edges count as inside, so a point on the border shared by two neighbours is in
    // both.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Tests for a gap on either axis; rectangles that merely touch do intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const {
        // An empty rectangle still counts as a point: joining (10, 10, 5, 5) with ZERO gives (0,
        // 0, 15, 15).
        float minX = std::min(getMinX(), r.getMinX());
        float minY = std::min(getMinY(), r.getMinY());
        float maxX = std::max(getMaxX(), r.getMaxX());
        float maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // Overlap of both; ZERO when they do not meet.
    Rect intersection(const Rect& r) const {
        float minX = std::max(getMinX(), r.getMinX());
        float minY = std::max(getMinY(), r.getMinY());
        float maxX = std::min(getMaxX(), r.getMaxX());
        float maxY = std::min(getMaxY(), r.getMaxY());
        // Touching is not a miss: (0, 0, 10, 10) and (10, 0, 5, 10) give (10, 0, 0, 10), with zero
        // width.
        if (maxX < minX || maxY < minY) return {};
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }
    constexpr bool operator!=(const Rect& r) const { return !equals(r); }

    static const Rect ZERO;
};

// Defined outside the struct because Rect is incomplete inside its own body.
inline constexpr Rect Rect::ZERO{};

}  // namespace engine
