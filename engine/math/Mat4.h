#pragma once

#include <array>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// 4x4 matrix, column-major as GL expects: m[col * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(float x, float y, float z = 0.0f);
    static Mat4 scale(float x, float y, float z = 1.0f);
    static Mat4 rotationZ(float radians);
    // Maps the box [left, right] x [bottom, top] x [near, far] to clip space.
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const { return m == o.m; }
    bool operator!=(const Mat4& o) const { return m != o.m; }
    bool isIdentity() const { return *this == Mat4{}; }

    Vec3 transformPoint(const Vec3& p) const;
    Vec2 transformPoint(const Vec2& p) const;
    // The inverse; identity when the matrix is singular.
    Mat4 inversed() const;

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace engine
