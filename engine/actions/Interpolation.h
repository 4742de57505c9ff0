#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine::interpolation {

// Linear blends exact at both ends (std::lerp), so an action lands on its end value; progress
// outside [0, 1] (overshooting eases) extrapolates.
inline Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)};
}

// Rounded to the nearest byte and clamped, since overshooting eases can leave 0..255.
inline uint8_t lerp(uint8_t from, uint8_t to, float t) {
    float value = std::round(std::lerp(static_cast<float>(from), static_cast<float>(to), t));
    return static_cast<uint8_t>(value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value));
}

inline Color3B lerp(const Color3B& from, const Color3B& to, float t) {
    return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t)};
}

}  // namespace engine::interpolation
