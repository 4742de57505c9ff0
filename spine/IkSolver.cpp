#include "spine/IkSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/Skeleton.h"

namespace spine::ik {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegrees = 180 / kPi;

// The world matrix a bone's local values live in: its parent's, or identity for the root.
struct Space {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
};

Space parentSpace(const Bone& bone) {
    const Bone* parent = bone.getParent();
    if (!parent) return {};
    return {parent->getA(), parent->getB(),      parent->getC(),
            parent->getD(), parent->getWorldX(), parent->getWorldY()};
}

float wrap180(float degrees) {
    if (degrees > 180) return degrees - 360;
    if (degrees < -180) return degrees + 360;
    return degrees;
}

void ensureApplied(Bone& bone) {
    if (!bone.isAppliedValid()) bone.updateAppliedTransform();
}

}  // namespace

void reachWithOne(Bone& bone, float targetX, float targetY, bool compress, bool stretch,
                  bool uniform, float alpha) {
    ensureApplied(bone);
    Space p = parentSpace(bone);
    const BonePose& applied = bone.applied;
    float rotation = -applied.shearX - applied.rotation;
    float tx = 0;
    float ty = 0;
    TransformMode mode = bone.getData().transformMode;
    if (mode == TransformMode::OnlyTranslation) {
        tx = targetX - bone.getWorldX();
        ty = targetY - bone.getWorldY();
    } else {
        if (mode == TransformMode::NoRotationOrReflection) {
            // The parent's rotation is not inherited: measure in its rotation-free space.
            const Skeleton& skeleton = bone.getSkeleton();
            float s = std::fabs(p.a * p.d - p.b * p.c) / (p.a * p.a + p.c * p.c);
            float sa = p.a / skeleton.getScaleX();
            float sc = p.c / skeleton.getScaleY();
            p.b = -sc * s * skeleton.getScaleX();
            p.d = sa * s * skeleton.getScaleY();
            rotation += std::atan2(sc, sa) * kDegrees;
        }
        float x = targetX - p.x;
        float y = targetY - p.y;
        float determinant = p.a * p.d - p.b * p.c;
        tx = (x * p.d - y * p.b) / determinant - applied.x;
        ty = (y * p.a - x * p.c) / determinant - applied.y;
    }
    rotation += std::atan2(ty, tx) * kDegrees;
    if (applied.scaleX < 0) rotation += 180;
    rotation = wrap180(rotation);
    BonePose result = applied;
    if (compress || stretch) {
        if (mode == TransformMode::NoScale || mode == TransformMode::NoScaleOrReflection) {
            tx = targetX - bone.getWorldX();
            ty = targetY - bone.getWorldY();
        }
        float length = bone.getData().length * result.scaleX;
        float distance = std::sqrt(tx * tx + ty * ty);
        if ((compress && distance < length) || (stretch && distance > length && length > 0.0001f)) {
            float s = (distance / length - 1) * alpha + 1;
            result.scaleX *= s;
            if (uniform) result.scaleY *= s;
        }
    }
    result.rotation = applied.rotation + rotation * alpha;
    bone.updateWorldTransformWith(result);
}

namespace {

// Angles (radians) of the parent and of the child that bend a chain of lengths `l1` and `l2`
// to reach (tx, ty) in the parent's space, `dd` being the squared distance.
struct Bend {
    float parent;
    float child;
};

// Uniformly scaled parent: the law of cosines.
Bend bendUniform(float l1, float l2, float tx, float ty, float dd, int bendDirection,
                 bool& fullyStretched) {
    float cosine = (dd - l1 * l1 - l2 * l2) / (2 * l1 * l2);
    fullyStretched = false;
    if (cosine < -1) {
        cosine = -1;
    } else if (cosine > 1) {
        cosine = 1;
        fullyStretched = true;
    }
    float child = std::acos(cosine) * bendDirection;
    float a = l1 + l2 * cosine;
    float b = l2 * std::sin(child);
    return {std::atan2(ty * a - tx * b, tx * a + ty * b), child};
}

// Non-uniformly scaled parent: the child's end moves on an ellipse; solve the quadratic for
// the reachable point, else take the nearest or farthest point of the ellipse.
Bend bendScaled(float l1, float l2, float psx, float psy, float tx, float ty, float dd,
                int bendDirection) {
    float a = psx * l2;
    float b = psy * l2;
    float aa = a * a;
    float bb = b * b;
    float toTarget = std::atan2(ty, tx);
    float c = bb * l1 * l1 + aa * dd - aa * bb;
    float c1 = -2 * bb * l1;
    float c2 = bb - aa;
    float discriminant = c1 * c1 - 4 * c2 * c;
    if (discriminant >= 0) {
        float q = std::sqrt(discriminant);
        if (c1 < 0) q = -q;
        q = -(c1 + q) / 2;
        float r0 = q / c2;
        float r1 = c / q;
        float r = std::fabs(r0) < std::fabs(r1) ? r0 : r1;
        if (r * r <= dd) {
            float y = std::sqrt(dd - r * r) * bendDirection;
            return {toTarget - std::atan2(y, r), std::atan2(y / psy, (r - l1) / psx)};
        }
    }
    float minAngle = kPi;
    float minX = l1 - a;
    float minDistance = minX * minX;
    float minY = 0;
    float maxAngle = 0;
    float maxX = l1 + a;
    float maxDistance = maxX * maxX;
    float maxY = 0;
    float extreme = -a * l1 / (aa - bb);
    if (extreme >= -1 && extreme <= 1) {
        extreme = std::acos(extreme);
        float x = a * std::cos(extreme) + l1;
        float y = b * std::sin(extreme);
        float distance = x * x + y * y;
        if (distance < minDistance) {
            minAngle = extreme;
            minDistance = distance;
            minX = x;
            minY = y;
        }
        if (distance > maxDistance) {
            maxAngle = extreme;
            maxDistance = distance;
            maxX = x;
            maxY = y;
        }
    }
    if (dd <= (minDistance + maxDistance) / 2) {
        return {toTarget - std::atan2(minY * bendDirection, minX), minAngle * bendDirection};
    }
    return {toTarget - std::atan2(maxY * bendDirection, maxX), maxAngle * bendDirection};
}

}  // namespace

void reachWithTwo(Bone& parent, Bone& child, float targetX, float targetY, int bendDirection,
                  bool stretch, float softness, float alpha) {
    if (alpha == 0) {
        child.updateWorldTransform();
        return;
    }
    ensureApplied(parent);
    ensureApplied(child);
    float px = parent.applied.x;
    float py = parent.applied.y;
    float psx = parent.applied.scaleX;
    float psy = parent.applied.scaleY;
    float csx = child.applied.scaleX;
    float sx = psx;
    // Reflections are taken out of the solution and put back into the angles.
    float parentFlip = 0;
    float childFlip = 0;
    float sign = 1;
    if (psx < 0) {
        psx = -psx;
        parentFlip = 180;
        sign = -1;
    }
    if (psy < 0) {
        psy = -psy;
        sign = -sign;
    }
    if (csx < 0) {
        csx = -csx;
        childFlip = 180;
    }
    float cx = child.applied.x;
    float cy = 0;
    float cwx = 0;
    float cwy = 0;
    bool uniform = std::fabs(psx - psy) <= 0.0001f;
    if (!uniform) {
        cwx = parent.getA() * cx + parent.getWorldX();
        cwy = parent.getC() * cx + parent.getWorldY();
    } else {
        cy = child.applied.y;
        cwx = parent.getA() * cx + parent.getB() * cy + parent.getWorldX();
        cwy = parent.getC() * cx + parent.getD() * cy + parent.getWorldY();
    }
    Space pp = parentSpace(parent);
    float inverse = 1 / (pp.a * pp.d - pp.b * pp.c);
    float x = cwx - pp.x;
    float y = cwy - pp.y;
    float dx = (x * pp.d - y * pp.b) * inverse - px;
    float dy = (y * pp.a - x * pp.c) * inverse - py;
    float l1 = std::sqrt(dx * dx + dy * dy);
    float l2 = child.getData().length * csx;
    if (l1 < 0.0001f) {
        reachWithOne(parent, targetX, targetY, false, stretch, false, alpha);
        BonePose childPose = child.applied;
        childPose.x = cx;
        childPose.y = cy;
        childPose.rotation = 0;
        child.updateWorldTransformWith(childPose);
        return;
    }
    x = targetX - pp.x;
    y = targetY - pp.y;
    float tx = (x * pp.d - y * pp.b) * inverse - px;
    float ty = (y * pp.a - x * pp.c) * inverse - py;
    float dd = tx * tx + ty * ty;
    if (softness != 0) {
        // Past the soft distance the target is pulled in along an easing curve.
        softness *= psx * (csx + 1) / 2;
        float td = std::sqrt(dd);
        float sd = td - l1 - l2 * psx + softness;
        if (sd > 0) {
            float p = std::min(1.0f, sd / (softness * 2)) - 1;
            p = (sd - softness * (1 - p * p)) / td;
            tx -= p * tx;
            ty -= p * ty;
            dd = tx * tx + ty * ty;
        }
    }
    Bend bend{};
    if (uniform) {
        l2 *= psx;
        bool fullyStretched = false;
        bend = bendUniform(l1, l2, tx, ty, dd, bendDirection, fullyStretched);
        if (fullyStretched && stretch) sx *= (std::sqrt(dd) / (l1 + l2) - 1) * alpha + 1;
    } else {
        bend = bendScaled(l1, l2, psx, psy, tx, ty, dd, bendDirection);
    }
    float offset = std::atan2(cy, cx) * sign;
    float rotation = parent.applied.rotation;
    float parentTurn = wrap180((bend.parent - offset) * kDegrees + parentFlip - rotation);
    BonePose parentPose = parent.applied;
    parentPose.rotation = rotation + parentTurn * alpha;
    parentPose.scaleX = sx;
    parentPose.shearX = 0;
    parentPose.shearY = 0;
    parent.updateWorldTransformWith(parentPose);
    rotation = child.applied.rotation;
    float childTurn = wrap180(((bend.child + offset) * kDegrees - child.applied.shearX) * sign +
                              childFlip - rotation);
    BonePose childPose = child.applied;
    childPose.x = cx;
    childPose.y = cy;
    childPose.rotation = rotation + childTurn * alpha;
    child.updateWorldTransformWith(childPose);
}

}  // namespace spine::ik
