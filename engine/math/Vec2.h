/*
 * Vector arithmetic for points, directions and anchors. Operators return new values, except the
 * compound ones, which change the vector in place and return it for chaining. Length, distance and
 * normalizing build on lengthSquared, and angles are in radians throughout.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or direction in 2D; all game coordinates are floats in design units.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked: dividing by it gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison; use fuzzyEquals for computed values, where rounding may differ.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise from this vector: (1, 0) cross (0, 1) is 1, the
    // reverse is -1. Zero means parallel, or that one of them is zero.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Saves the square root; enough for comparing distances, provided the limit is squared too.
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    // Angle of the vector against the x axis, in radians (-pi, pi].
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this vector to `o`, in radians.
    float getAngle(const Vec2& o) const { return std::atan2(cross(o), dot(o)); }
    Vec2 getNormalized() const {
        float len = length();
        // The zero vector has no direction and stays zero, which avoids a division by zero.
        return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
    }
    // Rotates around the origin by `radians`, counter-clockwise.
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        // A quarter turn has c = 0 and s = 1, so (1, 0) becomes (0, 1), up to rounding.
        return {x * c - y * s, x * s + y * c};
    }
    // `t` is not clamped, so values outside 0 to 1 run past the ends. From (0, 0) to (10, 20), t =
    // 0.25 gives (2.5, 5).
    constexpr Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    bool fuzzyEquals(const Vec2& o, float epsilon) const {
        // Each axis is checked on its own, so the accepted area is a square and a corner point may
        // be farther away than epsilon.
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    // Anchors are fractions of a size, with (0, 0) at the bottom-left and (1, 1) at the top-right.
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Lets the scalar stand on the left as well.
inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

// Inline, so every source file including this header shares one definition.
inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};

using Point = Vec2;

}  // namespace engine
