/*
 * Angle conversion and clamping helpers, usable at compile time.
 */
#pragma once

#include <numbers>

namespace engine {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr float degreesToRadians(float degrees) {
    return degrees * kPi / 180.0f;
}
constexpr float radiansToDegrees(float radians) {
    return radians * 180.0f / kPi;
}
// Expects lo <= hi; NaN fails both tests and comes back unchanged.
constexpr float clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace engine
