/*
 * Builds a bone's world matrix and origin from its applied pose, and can work back from them to a
 * pose. A child combines its local matrix with its parent's world matrix, while a root takes the
 * skeleton's scale and position, so parents must be updated before their children. Animation
 * writes `pose`, update copies it to `applied`, and the world transform is built from that copy.
 */
#include "spine/Bone.h"

#include <cmath>
#include <numbers>

#include "spine/BoneData.h"
#include "spine/Skeleton.h"

namespace spine {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
constexpr float kRadians = std::numbers::pi_v<float> / 180;

float cosDeg(float degrees) {
    return std::cos(degrees * kRadians);
}
float sinDeg(float degrees) {
    return std::sin(degrees * kRadians);
}

// Local matrix of a pose whose rotation is `rotation` (degrees).
struct Matrix {
    float a, b, c, d;
};

// The columns are the bone's axes: (a, c) is the x axis and (b, d) the y axis. Rotation 90 with
// scale 2 by 1 and no shear gives a = 0, b = -1, c = 2, d = 0.
inline Matrix localMatrix(const BonePose& p, float rotation) {
    float rx = rotation + p.shearX;
    float cx = cosDeg(rx);
    float sx = sinDeg(rx);
    if (p.shearY == p.shearX) {
        // The y axis is the x axis turned by 90 degrees: one sine and cosine do.
        return {cx * p.scaleX, -sx * p.scaleY, sx * p.scaleX, cx * p.scaleY};
    }
    float ry = rotation + 90 + p.shearY;
    return {cx * p.scaleX, cosDeg(ry) * p.scaleY, sx * p.scaleX, sinDeg(ry) * p.scaleY};
}

inline Matrix multiply(const Matrix& p, const Matrix& l) {
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c,
            p.c * l.b + p.d * l.d};
}

}  // namespace

// Sets only the poses. The world matrix stays at identity until an update, and the parent's child
// list is not touched.
Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent)
    : _data(data), _skeleton(skeleton), _parent(parent) {
    setToSetupPose();
}

void Bone::setToSetupPose() {
    pose = _data.setup;
    applied = pose;
    _appliedValid = true;
}

void Bone::update() {
    updateWorldTransformWith(pose);
}

void Bone::updateWorldTransformWith(const BonePose& values) {
    applied = values;
    updateWorldTransform();
}

void Bone::updateWorldTransform() {
    _appliedValid = true;
    if (_parent) {
        updateChild(*_parent);
    } else {
        updateRoot();
    }
}

void Bone::setWorldMatrix(float a, float b, float c, float d) {
    _a = a;
    _b = b;
    _c = c;
    _d = d;
}

void Bone::updateRoot() {
    float sx = _skeleton.getScaleX();
    float sy = _skeleton.getScaleY();
    Matrix l = localMatrix(applied, applied.rotation);
    // Scale acts on whole rows, x on a and b, y on c and d, so a skeleton scale of -1 in x mirrors
    // the figure across the vertical axis.
    setWorldMatrix(l.a * sx, l.b * sx, l.c * sy, l.d * sy);
    _worldX = applied.x * sx + _skeleton.getX();
    _worldY = applied.y * sy + _skeleton.getY();
}

void Bone::updateChild(const Bone& parent) {
    Matrix p{parent._a, parent._b, parent._c, parent._d};
    // The origin uses the parent's full matrix in every transform mode; the modes differ only in
    // the matrix. It is computed first because one case below rewrites `p`.
    _worldX = p.a * applied.x + p.b * applied.y + parent._worldX;
    _worldY = p.c * applied.x + p.d * applied.y + parent._worldY;
    float sx = _skeleton.getScaleX();
    float sy = _skeleton.getScaleY();
    Matrix w{};
    switch (_data.transformMode) {
        case TransformMode::Normal: {
            w = multiply(p, localMatrix(applied, applied.rotation));
            setWorldMatrix(w.a, w.b, w.c, w.d);
            // Returns early because the parent's matrix already carries the skeleton scale, which
            // the last line would apply twice.
            return;
        }
        case TransformMode::OnlyTranslation: {
            w = localMatrix(applied, applied.rotation);
            break;
        }
        case TransformMode::NoRotationOrReflection: {
            // Keep the parent's scale and shear but not its rotation: rebuild the parent
            // matrix as a rotation-free, reflection-free one and rotate against its angle.
            float s = p.a * p.a + p.c * p.c;
            float parentRotation = 0;
            if (s > 0.0001f) {
                // The y axis is rebuilt as the x axis turned by 90 degrees and scaled by this
                // ratio. With an unscaled skeleton, a parent with a = 2 and d = 3 gives 6 / 4 =
                // 1.5, so d becomes 2 * 1.5 = 3; d = -3 gives the same, which removes the
                // reflection.
                s = std::fabs(p.a * p.d - p.b * p.c) / s;
                p.a /= sx;
                p.c /= sy;
                p.b = p.c * s;
                p.d = p.a * s;
                parentRotation = std::atan2(p.c, p.a) * kDegrees;
            } else {
                // An x axis of almost no length has no usable angle, so the y axis supplies it.
                p.a = 0;
                p.c = 0;
                parentRotation = 90 - std::atan2(p.d, p.b) * kDegrees;
            }
            Matrix l = localMatrix(applied, applied.rotation - parentRotation);
            // The minus signs belong to the rebuilt y axis, whose `p.b` was stored without its
            // sign.
            w = {p.a * l.a - p.b * l.c, p.a * l.b - p.b * l.d, p.c * l.a + p.d * l.c,
                 p.c * l.b + p.d * l.d};
            break;
        }
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            // Take the parent's rotation (as the direction the bone's rotation points to in
            // the parent's space) with unit scale.
            float cosine = cosDeg(applied.rotation);
            float sine = sinDeg(applied.rotation);
            float za = (p.a * cosine + p.b * sine) / sx;
            float zc = (p.c * cosine + p.d * sine) / sy;
            float length = std::sqrt(za * za + zc * zc);
            // Avoids dividing by zero when the parent squashes this direction to nothing.
            float factor = length > 0.00001f ? 1 / length : length;
            za *= factor;
            zc *= factor;
            float s = std::sqrt(za * za + zc * zc);
            bool parentReflects = p.a * p.d - p.b * p.c < 0;
            // The parent's matrix includes the skeleton's flip, so only a reflection beyond that
            // one counts as the parent's own.
            bool skeletonReflects = (sx < 0) != (sy < 0);
            if (_data.transformMode == TransformMode::NoScale &&
                parentReflects != skeletonReflects) {
                s = -s;
            }
            float perpendicular = std::atan2(zc, za) + std::numbers::pi_v<float> / 2;
            Matrix z{za, std::cos(perpendicular) * s, zc, std::sin(perpendicular) * s};
            // Rotation is 0 here because `z` already points along the rotated bone; only shear and
            // scale remain to be added.
            w = multiply(z, localMatrix(applied, 0));
            break;
        }
    }
    // These modes worked without the skeleton scale, so it is put back here.
    setWorldMatrix(w.a * sx, w.b * sx, w.c * sy, w.d * sy);
}

void Bone::updateAppliedTransform() {
    _appliedValid = true;
    if (!_parent) {
        applied.x = _worldX;
        applied.y = _worldY;
        applied.rotation = std::atan2(_c, _a) * kDegrees;
        applied.scaleX = std::sqrt(_a * _a + _c * _c);
        applied.scaleY = std::sqrt(_b * _b + _d * _d);
        applied.shearX = 0;
        // Scales are taken as lengths, so a mirrored matrix shows up in the shear: a = 1, d = -1
        // gives scaleY = 1 and shearY = 180.
        applied.shearY = std::atan2(_a * _b + _c * _d, _a * _d - _b * _c) * kDegrees;
        return;
    }
    const Bone& p = *_parent;
    float inverse = 1 / (p._a * p._d - p._b * p._c);
    float dx = _worldX - p._worldX;
    float dy = _worldY - p._worldY;
    applied.x = dx * p._d * inverse - dy * p._b * inverse;
    applied.y = dy * p._a * inverse - dx * p._c * inverse;
    // The local matrix: the parent's inverse times the world matrix.
    float ia = inverse * p._d;
    float id = inverse * p._a;
    float ib = inverse * p._b;
    float ic = inverse * p._c;
    float ra = ia * _a - ib * _c;
    float rb = ia * _b - ib * _d;
    float rc = id * _c - ic * _a;
    float rd = id * _d - ic * _b;
    // A matrix cannot tell x shear from rotation, so all of the x axis's angle goes into rotation.
    applied.shearX = 0;
    applied.scaleX = std::sqrt(ra * ra + rc * rc);
    if (applied.scaleX > 0.0001f) {
        float determinant = ra * rd - rb * rc;
        applied.scaleY = determinant / applied.scaleX;
        applied.shearY = std::atan2(ra * rb + rc * rd, determinant) * kDegrees;
        applied.rotation = std::atan2(rc, ra) * kDegrees;
    } else {
        // With the x axis collapsed, rotation is taken from the y axis and shear is dropped.
        applied.scaleX = 0;
        applied.scaleY = std::sqrt(rb * rb + rd * rd);
        applied.shearY = 0;
        applied.rotation = 90 - std::atan2(rd, rb) * kDegrees;
    }
}

float Bone::getWorldRotationX() const {
    return std::atan2(_c, _a) * kDegrees;
}

float Bone::getWorldScaleX() const {
    return std::sqrt(_a * _a + _c * _c);
}

float Bone::getWorldScaleY() const {
    return std::sqrt(_b * _b + _d * _d);
}

void Bone::worldToLocal(float worldX, float worldY, float& localX, float& localY) const {
    float determinant = _a * _d - _b * _c;
    // A collapsed matrix has no inverse, so any point maps to the bone's origin.
    if (determinant == 0) {
        localX = 0;
        localY = 0;
        return;
    }
    float x = worldX - _worldX;
    float y = worldY - _worldY;
    // With a = d = 2, b = c = 0 and the origin at (10, 0), world (14, 6) gives local (2, 3);
    // localToWorld leads back.
    localX = (x * _d - y * _b) / determinant;
    localY = (y * _a - x * _c) / determinant;
}

void Bone::localToWorld(float localX, float localY, float& worldX, float& worldY) const {
    worldX = _a * localX + _b * localY + _worldX;
    worldY = _c * localX + _d * localY + _worldY;
}

}  // namespace spine
