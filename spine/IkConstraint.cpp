#include "spine/IkConstraint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/IkConstraintData.h"
#include "spine/Skeleton.h"

namespace spine {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

float wrapDegrees(float degrees) {
    return degrees - 360 * std::round(degrees / 360);
}

float angleTo(float fromX, float fromY, float toX, float toY) {
    return std::atan2(toY - fromY, toX - fromX) * kDegrees;
}

// +1 when turning a bone's local rotation turns it the same way in world space, -1 when its
// parent space (or the flipped skeleton) mirrors it.
float handedness(const Bone& bone) {
    if (const Bone* parent = bone.getParent()) {
        return parent->getA() * parent->getD() - parent->getB() * parent->getC() < 0 ? -1.0f : 1.0f;
    }
    const Skeleton& skeleton = bone.getSkeleton();
    return skeleton.getScaleX() * skeleton.getScaleY() < 0 ? -1.0f : 1.0f;
}

// Turns `bone` by `worldDegrees` (times mix) and refreshes its world transform.
void turn(Bone& bone, float worldDegrees, float mix) {
    bone.applied.rotation += wrapDegrees(worldDegrees) * handedness(bone) * mix;
    bone.updateWorldTransform();
}

}  // namespace

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : _data(data), _target(skeleton.getBones()[data.target->index].get()) {
    for (const BoneData* bone : data.bones)
        _bones.push_back(skeleton.getBones()[bone->index].get());
    setToSetupPose();
}

void IkConstraint::setToSetupPose() {
    mix = _data.mix;
    softness = _data.softness;
    bendDirection = _data.bendDirection;
}

void IkConstraint::apply() {
    if (mix == 0 || _bones.empty()) return;
    float targetX = _target->getWorldX();
    float targetY = _target->getWorldY();
    if (_bones.size() == 1) {
        applyOne(*_bones[0], targetX, targetY);
    } else {
        applyTwo(*_bones[0], *_bones[1], targetX, targetY);
    }
}

void IkConstraint::applyOne(Bone& bone, float targetX, float targetY) {
    float wanted = angleTo(bone.getWorldX(), bone.getWorldY(), targetX, targetY);
    turn(bone, wanted - bone.getWorldRotationX(), mix);
}

void IkConstraint::applyTwo(Bone& parent, Bone& child, float targetX, float targetY) {
    float px = parent.getWorldX();
    float py = parent.getWorldY();
    float upper = std::hypot(child.getWorldX() - px, child.getWorldY() - py);
    float lower = child.getData().length * child.getWorldScaleX();
    if (upper < 0.0001f || lower < 0.0001f) {
        applyOne(parent, targetX, targetY);
        return;
    }
    float distance = std::hypot(targetX - px, targetY - py);
    float reach = upper + lower;
    if (softness > 0 && distance > reach - softness && distance > 0) {
        // Ease into full stretch instead of snapping straight.
        float soft = reach - softness;
        float eased = soft + softness * (1 - std::exp(-(distance - soft) / softness));
        targetX = px + (targetX - px) * eased / distance;
        targetY = py + (targetY - py) * eased / distance;
        distance = eased;
    }
    float towardsTarget = angleTo(px, py, targetX, targetY);
    float bend = 0;
    if (distance > 0.0001f && distance < reach) {
        float cosine =
            (upper * upper + distance * distance - lower * lower) / (2 * upper * distance);
        bend = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kDegrees;
    }
    // A positive bend turns the upper bone clockwise so the child bends counter-clockwise.
    float upperAngle = towardsTarget - bend * bendDirection * handedness(parent);
    float currentUpper = angleTo(px, py, child.getWorldX(), child.getWorldY());
    turn(parent, upperAngle - currentUpper, mix);
    child.updateWorldTransform();
    float lowerAngle = angleTo(child.getWorldX(), child.getWorldY(), targetX, targetY);
    turn(child, lowerAngle - child.getWorldRotationX(), mix);
}

}  // namespace spine
