/*
 * Turns one bone, or a chain of two, so that its end meets a world-space target. Both entry points
 * refresh the applied pose, move the target into the space of the first bone's parent, solve for
 * angles there and blend the change by alpha. The two-bone case picks bendUniform or bendScaled by
 * comparing the parent's x and y scale, and falls back to reachWithOne when the two joints
 * coincide. The parent is written before the child, whose world transform builds on it.
 */
#include "spine/IkSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/Skeleton.h"

namespace spine::ik {
namespace {

// Double inside: near full reach the solution amplifies rounding (acos close to ±1).
using Real = double;
constexpr Real kPi = std::numbers::pi_v<Real>;
constexpr Real kDegrees = 180 / kPi;

// The world matrix a bone's local values live in: its parent's, or identity for the root.
struct Space {
    Real a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
};

Space parentSpace(const Bone& bone) {
    const Bone* parent = bone.getParent();
    if (!parent) return {};
    return {parent->getA(), parent->getB(),      parent->getC(),
            parent->getD(), parent->getWorldX(), parent->getWorldY()};
}

// Takes off at most one turn, so it fits inputs within -540..540; 270 becomes -90, and the blend
// by alpha goes the short way round.
Real wrap180(Real degrees) {
    if (degrees > 180) return degrees - 360;
    if (degrees < -180) return degrees + 360;
    return degrees;
}

// The solver reads local values, which are stale after code that wrote the world matrix directly,
// as PathConstraint::apply does.
void ensureApplied(Bone& bone) {
    if (!bone.isAppliedValid()) bone.updateAppliedTransform();
}

}  // namespace

void reachWithOne(Bone& bone, float targetX, float targetY, bool compress, bool stretch,
                  bool uniform, float alpha) {
    ensureApplied(bone);
    Space p = parentSpace(bone);
    const BonePose& applied = bone.applied;
    // Starting from minus the current x-axis angle makes the final sum a turn, not an absolute
    // angle: at rotation 30 with the target at 110 the turn is 80, and alpha 0.5 ends at 70.
    Real rotation = -applied.shearX - applied.rotation;
    Real tx = 0;
    Real ty = 0;
    TransformMode mode = bone.getData().transformMode;
    if (mode == TransformMode::OnlyTranslation) {
        tx = targetX - bone.getWorldX();
        ty = targetY - bone.getWorldY();
    } else {
        if (mode == TransformMode::NoRotationOrReflection) {
            // The parent's rotation is not inherited: measure in its rotation-free space.
            const Skeleton& skeleton = bone.getSkeleton();
            // Turning the x axis a quarter and multiplying by s gives a perpendicular y axis that
            // keeps the parent's area but not its reflection: with a = 2, d = -3, b = c = 0 and
            // skeleton scale 1, s is 6 / 4 = 1.5 and d becomes 3.
            Real s = std::fabs(p.a * p.d - p.b * p.c) / (p.a * p.a + p.c * p.c);
            Real sa = p.a / skeleton.getScaleX();
            Real sc = p.c / skeleton.getScaleY();
            p.b = -sc * s * skeleton.getScaleX();
            p.d = sa * s * skeleton.getScaleY();
            rotation += std::atan2(sc, sa) * kDegrees;
        }
        Real x = targetX - p.x;
        Real y = targetY - p.y;
        Real determinant = p.a * p.d - p.b * p.c;
        tx = (x * p.d - y * p.b) / determinant - applied.x;
        ty = (y * p.a - x * p.c) / determinant - applied.y;
    }
    rotation += std::atan2(ty, tx) * kDegrees;
    if (applied.scaleX < 0) rotation += 180;
    rotation = wrap180(rotation);
    BonePose result = applied;
    if (compress || stretch) {
        // These modes drop the parent's scale, so the length test needs world distances; the angle
        // was already taken above and is not affected.
        if (mode == TransformMode::NoScale || mode == TransformMode::NoScaleOrReflection) {
            tx = targetX - bone.getWorldX();
            ty = targetY - bone.getWorldY();
        }
        Real length = bone.getData().length * result.scaleX;
        Real distance = std::sqrt(tx * tx + ty * ty);
        // The length guard is needed for stretch alone, since distance < length already implies a
        // positive length. Length 100, distance 150 and alpha 0.5 give s = 1.25.
        if ((compress && distance < length) || (stretch && distance > length && length > 0.0001f)) {
            Real s = (distance / length - 1) * alpha + 1;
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
    Real parent;
    Real child;
};

// Uniformly scaled parent: the law of cosines.
Bend bendUniform(Real l1, Real l2, Real tx, Real ty, Real dd, int bendDirection,
                 bool& fullyStretched) {
    // With l1 = 3, l2 = 4 and the target at (5, 0), the cosine is 0: the child bends 90 degrees
    // and the parent turns to about -53. A cosine out of range means a target too near or too far;
    // clamping folds or straightens the chain where acos would give NaN.
    Real cosine = (dd - l1 * l1 - l2 * l2) / (2 * l1 * l2);
    fullyStretched = false;
    if (cosine < -1) {
        cosine = -1;
    } else if (cosine > 1) {
        cosine = 1;
        fullyStretched = true;
    }
    Real child = std::acos(cosine) * bendDirection;
    Real a = l1 + l2 * cosine;
    Real b = l2 * std::sin(child);
    return {std::atan2(ty * a - tx * b, tx * a + ty * b), child};
}

// Non-uniformly scaled parent: the child's end moves on an ellipse; solve the quadratic for
// the reachable point, else take the nearest or farthest point of the ellipse.
Bend bendScaled(Real l1, Real l2, Real psx, Real psy, Real tx, Real ty, Real dd,
                int bendDirection) {
    Real a = psx * l2;
    Real b = psy * l2;
    Real aa = a * a;
    Real bb = b * b;
    Real toTarget = std::atan2(ty, tx);
    // Putting the child's end at (l1 + a cos t, b sin t) and setting its squared distance to dd
    // gives c2 * r * r + c1 * r + c = 0, where r is the end's x before the parent turns.
    Real c = bb * l1 * l1 + aa * dd - aa * bb;
    Real c1 = -2 * bb * l1;
    Real c2 = bb - aa;
    Real discriminant = c1 * c1 - 4 * c2 * c;
    if (discriminant >= 0) {
        Real q = std::sqrt(discriminant);
        if (c1 < 0) q = -q;
        q = -(c1 + q) / 2;
        Real r0 = q / c2;
        Real r1 = c / q;
        Real r = std::fabs(r0) < std::fabs(r1) ? r0 : r1;
        if (r * r <= dd) {
            Real y = std::sqrt(dd - r * r) * bendDirection;
            return {toTarget - std::atan2(y, r), std::atan2(y / psy, (r - l1) / psx)};
        }
    }
    Real minAngle = kPi;
    Real minX = l1 - a;
    Real minDistance = minX * minX;
    Real minY = 0;
    Real maxAngle = 0;
    Real maxX = l1 + a;
    Real maxDistance = maxX * maxX;
    Real maxY = 0;
    // Besides 0 and 180 degrees, the distance has a turning point where cos t equals this value;
    // outside -1..1 there is none, and the two ends on the x axis stand.
    Real extreme = -a * l1 / (aa - bb);
    if (extreme >= -1 && extreme <= 1) {
        extreme = std::acos(extreme);
        Real x = a * std::cos(extreme) + l1;
        Real y = b * std::sin(extreme);
        Real distance = x * x + y * y;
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
    Real px = parent.applied.x;
    Real py = parent.applied.y;
    Real psx = parent.applied.scaleX;
    Real psy = parent.applied.scaleY;
    Real csx = child.applied.scaleX;
    Real sx = psx;
    // Reflections are taken out of the solution and put back into the angles.
    Real parentFlip = 0;
    Real childFlip = 0;
    Real sign = 1;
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
    Real cx = child.applied.x;
    Real cy = 0;
    Real cwx = 0;
    Real cwy = 0;
    bool uniform = std::fabs(psx - psy) <= 0.0001f;
    // With unequal scales the child's y offset is dropped: it is solved and written back at y = 0,
    // on the parent's x axis, as bendScaled assumes.
    if (!uniform) {
        cwx = parent.getA() * cx + parent.getWorldX();
        cwy = parent.getC() * cx + parent.getWorldY();
    } else {
        cy = child.applied.y;
        cwx = parent.getA() * cx + parent.getB() * cy + parent.getWorldX();
        cwy = parent.getC() * cx + parent.getD() * cy + parent.getWorldY();
    }
    Space pp = parentSpace(parent);
    Real inverse = 1 / (pp.a * pp.d - pp.b * pp.c);
    Real x = cwx - pp.x;
    Real y = cwy - pp.y;
    Real dx = (x * pp.d - y * pp.b) * inverse - px;
    Real dy = (y * pp.a - x * pp.c) * inverse - py;
    Real l1 = std::sqrt(dx * dx + dy * dy);
    Real l2 = child.getData().length * csx;
    // With both joints at one spot there is no first link to bend, so the parent aims alone and
    // the child gets rotation 0.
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
    Real tx = (x * pp.d - y * pp.b) * inverse - px;
    Real ty = (y * pp.a - x * pp.c) * inverse - py;
    Real dd = tx * tx + ty * ty;
    if (softness != 0) {
        // Past the soft distance the target is pulled in along an easing curve.
        Real soft = softness * psx * (csx + 1) / 2;
        Real td = std::sqrt(dd);
        Real sd = td - l1 - l2 * psx + soft;
        if (sd > 0) {
            // The eased reach is L - soft * q * q, with L the full length and q this first p. For
            // L = 100, soft = 10 and a target at 100, sd is 10, q is -0.5 and the reach 97.5; the
            // chain is straight only from a target distance of 110.
            Real p = std::min(1.0, sd / (soft * 2)) - 1;
            p = (sd - soft * (1 - p * p)) / td;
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
    // l1 runs to the child's origin, not along the parent's x axis, so the angle between them
    // comes off the parent and goes onto the child; cx = cy = 3 gives 45 degrees.
    Real offset = std::atan2(cy, cx) * sign;
    Real rotation = parent.applied.rotation;
    Real parentTurn = wrap180((bend.parent - offset) * kDegrees + parentFlip - rotation);
    BonePose parentPose = parent.applied;
    parentPose.rotation = rotation + parentTurn * alpha;
    parentPose.scaleX = sx;
    parentPose.shearX = 0;
    parentPose.shearY = 0;
    parent.updateWorldTransformWith(parentPose);
    rotation = child.applied.rotation;
    // One mirrored parent axis reverses the sense of the child's turn; with both mirrored the
    // signs cancel.
    Real childTurn = wrap180(((bend.child + offset) * kDegrees - child.applied.shearX) * sign +
                             childFlip - rotation);
    BonePose childPose = child.applied;
    childPose.x = cx;
    childPose.y = cy;
    childPose.rotation = rotation + childTurn * alpha;
    child.updateWorldTransformWith(childPose);
}

}  // namespace spine::ik
