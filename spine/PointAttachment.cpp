/*
 * Carries a point and its direction from bone space to world space; the direction skips the
 * translation, which would bend it.
 */
#include "spine/PointAttachment.h"

#include <cmath>
#include <numbers>

#include "spine/Bone.h"

namespace spine {

void PointAttachment::computeWorldPosition(const Bone& bone, float& worldX, float& worldY) const {
    worldX = bone.getA() * _x + bone.getB() * _y + bone.getWorldX();
    worldY = bone.getC() * _x + bone.getD() * _y + bone.getWorldY();
}

float PointAttachment::computeWorldRotation(const Bone& bone) const {
    float radians = _rotation * std::numbers::pi_v<float> / 180;
    // Turning a unit vector through the matrix stays correct under shear, uneven scale and flips.
    float x = std::cos(radians) * bone.getA() + std::sin(radians) * bone.getB();
    float y = std::cos(radians) * bone.getC() + std::sin(radians) * bone.getD();
    return std::atan2(y, x) * 180 / std::numbers::pi_v<float>;
}

}  // namespace spine
