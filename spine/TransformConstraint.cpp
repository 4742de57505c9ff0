/*
 * Pulls a set of bones towards a target bone's transform, each component by its own mix. Two flags
 * in the data pick one of four variants: world or local space, and absolute (move towards the
 * target's value) or relative (add the target's value to the bone's own). The world variants edit
 * the bone's matrix directly and then mark its applied local values as stale. The local variants
 * refresh stale values first, change a copy and rebuild the world transform from it.
 */
#include "spine/TransformConstraint.h"

#include <cmath>
#include <numbers>

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/Skeleton.h"
#include "spine/TransformConstraintData.h"

namespace spine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRadians = kPi / 180;

// Takes off at most one turn, enough for the difference of two atan2 results: 270 degrees becomes
// -90.
float wrapPi(float radians) {
    if (radians > kPi) return radians - 2 * kPi;
    if (radians < -kPi) return radians + 2 * kPi;
    return radians;
}

// The same angle in -180..180 (180 itself becomes -180).
float wrapDegrees(float degrees) {
    return degrees - 360 * (std::floor(degrees / 360 - 0.5f) + 1);
}

// Rotates the bone's world matrix by `radians`.
void rotateWorld(Bone& bone, float radians) {
    // The four values are read before the matrix is written, since each new one mixes two old
    // ones. Both axes turn together, so scale and shear survive.
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    float a = bone.getA();
    float b = bone.getB();
    float c = bone.getC();
    float d = bone.getD();
    bone.setWorldMatrix(cosine * a - sine * c, cosine * b - sine * d, sine * a + cosine * c,
                        sine * b + cosine * d);
}

// Points the bone's world y axis at `radians`, keeping its length.
void setWorldYAxis(Bone& bone, float radians) {
    float b = bone.getB();
    float d = bone.getD();
    float length = std::sqrt(b * b + d * d);
    bone.setWorldMatrix(bone.getA(), std::cos(radians) * length, bone.getC(),
                        std::sin(radians) * length);
}

// a and c form the x axis, b and d the y axis, so each axis is stretched along its own direction.
void scaleWorldAxes(Bone& bone, float scaleX, float scaleY) {
    bone.setWorldMatrix(bone.getA() * scaleX, bone.getB() * scaleY, bone.getC() * scaleX,
                        bone.getD() * scaleY);
}

}  // namespace

// Bones are looked up by index and kept as plain pointers, so the skeleton must already have its
// bones and must keep them for as long as the constraint is used.
TransformConstraint::TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton)
    : _data(data), _target(skeleton.getBones()[data.target->index].get()) {
    for (const BoneData* bone : data.bones)
        _bones.push_back(skeleton.getBones()[bone->index].get());
    setToSetupPose();
}

// Restores only the mixes; the bones themselves are not touched.
void TransformConstraint::setToSetupPose() {
    rotateMix = _data.rotateMix;
    translateMix = _data.translateMix;
    scaleMix = _data.scaleMix;
    shearMix = _data.shearMix;
}

void TransformConstraint::apply() {
    if (_data.local) {
        _data.relative ? applyRelativeLocal() : applyAbsoluteLocal();
    } else {
        _data.relative ? applyRelativeWorld() : applyAbsoluteWorld();
    }
}

TransformConstraint::WorldTarget TransformConstraint::worldTarget() const {
    const Bone& t = *_target;
    WorldTarget w{t.getA(), t.getB(), t.getC(), t.getD(), 0, 0, 0, 0};
    // A mirrored target turns the other way.
    float reflect = w.a * w.d - w.b * w.c > 0 ? kRadians : -kRadians;
    w.offsetRotation = _data.offsetRotation * reflect;
    w.offsetShearY = _data.offsetShearY * reflect;
    // The position offset is in the target's own space, so it turns and scales with the target.
    t.localToWorld(_data.offsetX, _data.offsetY, w.x, w.y);
    return w;
}

void TransformConstraint::applyAbsoluteWorld() {
    // Taken once before the loop, so each bone is measured against the same target values. Within
    // the loop, each step reads the matrix as the previous step left it, so their order matters.
    const WorldTarget w = worldTarget();
    float ta = w.a, tb = w.b, tc = w.c, td = w.d;
    float offsetRotation = w.offsetRotation;
    float offsetShearY = w.offsetShearY;
    for (Bone* bone : _bones) {
        bool modified = false;
        if (rotateMix != 0) {
            // With the target at 90 degrees, the bone at 30, no offset and a mix of 0.5, the bone
            // turns by 30 to 60.
            float r = wrapPi(std::atan2(tc, ta) - std::atan2(bone->getC(), bone->getA()) +
                             offsetRotation);
            rotateWorld(*bone, r * rotateMix);
            modified = true;
        }
        if (translateMix != 0) {
            bone->setWorldPosition(bone->getWorldX() + (w.x - bone->getWorldX()) * translateMix,
                                   bone->getWorldY() + (w.y - bone->getWorldY()) * translateMix);
            modified = true;
        }
        if (scaleMix > 0) {
            float s = std::sqrt(bone->getA() * bone->getA() + bone->getC() * bone->getC());
            float ts = std::sqrt(ta * ta + tc * tc);
            // Turns the wanted length into a factor: length 2, target 3 and mix 0.5 give 2.5 / 2 =
            // 1.25. The guard avoids dividing by a length near zero.
            if (s > 0.00001f) s = (s + (ts - s + _data.offsetScaleX) * scaleMix) / s;
            float sy = std::sqrt(bone->getB() * bone->getB() + bone->getD() * bone->getD());
            float tsy = std::sqrt(tb * tb + td * td);
            if (sy > 0.00001f) sy = (sy + (tsy - sy + _data.offsetScaleY) * scaleMix) / sy;
            scaleWorldAxes(*bone, s, sy);
            modified = true;
        }
        if (shearMix > 0) {
            float by = std::atan2(bone->getD(), bone->getB());
            // Compares the angle between the axes, not their directions: 80 degrees on the target
            // against 90 on the bone gives -10. Only the y axis is then moved, so the rotation set
            // above stays.
            float r = wrapPi(std::atan2(td, tb) - std::atan2(tc, ta) -
                             (by - std::atan2(bone->getC(), bone->getA())));
            setWorldYAxis(*bone, by + (r + offsetShearY) * shearMix);
            modified = true;
        }
        // The matrix no longer matches the applied local values; code that needs those must have
        // them recomputed.
        if (modified) bone->invalidateApplied();
    }
}

void TransformConstraint::applyRelativeWorld() {
    const WorldTarget w = worldTarget();
    float ta = w.a, tb = w.b, tc = w.c, td = w.d;
    float offsetRotation = w.offsetRotation;
    float offsetShearY = w.offsetShearY;
    for (Bone* bone : _bones) {
        bool modified = false;
        if (rotateMix != 0) {
            // The target's whole rotation is added, not its difference from the bone.
            rotateWorld(*bone, wrapPi(std::atan2(tc, ta) + offsetRotation) * rotateMix);
            modified = true;
        }
        if (translateMix != 0) {
            bone->setWorldPosition(bone->getWorldX() + w.x * translateMix,
                                   bone->getWorldY() + w.y * translateMix);
            modified = true;
        }
        if (scaleMix > 0) {
            // A target scale of 1 changes nothing: 1.5 at mix 0.5 without offset gives a factor of
            // 1.25.
            float sx = (std::sqrt(ta * ta + tc * tc) - 1 + _data.offsetScaleX) * scaleMix + 1;
            float sy = (std::sqrt(tb * tb + td * td) - 1 + _data.offsetScaleY) * scaleMix + 1;
            scaleWorldAxes(*bone, sx, sy);
            modified = true;
        }
        if (shearMix > 0) {
            float r = wrapPi(std::atan2(td, tb) - std::atan2(tc, ta));
            float by = std::atan2(bone->getD(), bone->getB());
            // Axes without shear are a quarter turn apart, so only the deviation from that is
            // added.
            setWorldYAxis(*bone, by + (r - kPi / 2 + offsetShearY) * shearMix);
            modified = true;
        }
        if (modified) bone->invalidateApplied();
    }
}

void TransformConstraint::applyAbsoluteLocal() {
    Bone& t = *_target;
    // Local values go stale when a world-space constraint has moved the bone, so they are
    // refreshed before being read.
    if (!t.isAppliedValid()) t.updateAppliedTransform();
    for (Bone* bone : _bones) {
        if (!bone->isAppliedValid()) bone->updateAppliedTransform();
        BonePose result = bone->applied;
        if (rotateMix != 0) {
            // Wrapped to take the short way: target 170 and bone -170 differ by 340, which becomes
            // -20.
            float r = wrapDegrees(t.applied.rotation - result.rotation + _data.offsetRotation);
            result.rotation += r * rotateMix;
        }
        if (translateMix != 0) {
            result.x += (t.applied.x - result.x + _data.offsetX) * translateMix;
            result.y += (t.applied.y - result.y + _data.offsetY) * translateMix;
        }
        if (scaleMix != 0) {
            // Kept as the files were authored against: the mixed scale over the old one.
            float sx = result.scaleX;
            float sy = result.scaleY;
            if (sx > 0.00001f) {
                result.scaleX = (sx + (t.applied.scaleX - sx + _data.offsetScaleX) * scaleMix) / sx;
            }
            if (sy > 0.00001f) {
                result.scaleY = (sy + (t.applied.scaleY - sy + _data.offsetScaleY) * scaleMix) / sy;
            }
        }
        if (shearMix != 0) {
            float r = wrapDegrees(t.applied.shearY - result.shearY + _data.offsetShearY);
            bone->pose.shearY += r * shearMix;
        }
        bone->updateWorldTransformWith(result);
    }
}

void TransformConstraint::applyRelativeLocal() {
    Bone& t = *_target;
    if (!t.isAppliedValid()) t.updateAppliedTransform();
    for (Bone* bone : _bones) {
        if (!bone->isAppliedValid()) bone->updateAppliedTransform();
        // Works on a copy, from which the world transform is rebuilt below.
        BonePose result = bone->applied;
        if (rotateMix != 0)
            result.rotation += (t.applied.rotation + _data.offsetRotation) * rotateMix;
        if (translateMix != 0) {
            result.x += (t.applied.x + _data.offsetX) * translateMix;
            result.y += (t.applied.y + _data.offsetY) * translateMix;
        }
        if (scaleMix != 0) {
            if (result.scaleX > 0.00001f) {
                // Multiplies the bone's own scale, so a target at 1 without offset is neutral.
                // Scales near zero or negative are left as they are.
                result.scaleX *= (t.applied.scaleX - 1 + _data.offsetScaleX) * scaleMix + 1;
            }
            if (result.scaleY > 0.00001f) {
                result.scaleY *= (t.applied.scaleY - 1 + _data.offsetScaleY) * scaleMix + 1;
            }
        }
        if (shearMix != 0) result.shearY += (t.applied.shearY + _data.offsetShearY) * shearMix;
        bone->updateWorldTransformWith(result);
    }
}

}  // namespace spine
