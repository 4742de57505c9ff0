/*
 * Places a row of bones along a path and turns them to follow it. computeSpaces() fills the gaps
 * between neighbouring bones, computeWorldPositions() walks the path by those gaps and writes x, y
 * and angle for the points, and apply() then blends the bones towards them one by one. The order
 * matters because later steps read the _spaces, _lengths and _positions left by earlier ones, and
 * the walks turn percent gaps into lengths in place. The walk uses either lengths stored with the
 * path or lengths measured from its current world vertices.
 */
#include "spine/PathConstraint.h"

#include <cmath>
#include <numbers>

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/PathAttachment.h"
#include "spine/PathConstraintData.h"
#include "spine/Skeleton.h"
#include "spine/SlotData.h"

namespace spine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kEpsilon = 0.00001f;

// Before the path's start: along the line through its first two points.
void addBefore(float p, const float* world, float* out) {
    float r = std::atan2(world[3] - world[1], world[2] - world[0]);
    out[0] = world[0] + p * std::cos(r);
    out[1] = world[1] + p * std::sin(r);
    out[2] = r;
}

// Past the path's end: along the line through its last two points.
void addAfter(float p, const float* world, float* out) {
    float r = std::atan2(world[3] - world[1], world[2] - world[0]);
    out[0] = world[2] + p * std::cos(r);
    out[1] = world[3] + p * std::sin(r);
    out[2] = r;
}

// The point at `p` (0..1) of the curve from (c[0], c[1]) with controls c[2..5] to (c[6], c[7]).
void addCurve(float p, const float* c, float* out, bool tangents) {
    // NaN arrives when a path or curve has zero length and the fraction became 0 / 0; the curve's
    // start stands in, and its angle is written even when no tangents were asked for.
    if (p == 0 || std::isnan(p)) {
        out[0] = c[0];
        out[1] = c[1];
        out[2] = std::atan2(c[3] - c[1], c[2] - c[0]);
        return;
    }
    float tt = p * p, ttt = tt * p, u = 1 - p, uu = u * u, uuu = uu * u;
    float ut = u * p, ut3 = ut * 3, uut3 = u * ut3, utt3 = ut3 * p;
    float x = c[0] * uuu + c[2] * uut3 + c[4] * utt3 + c[6] * ttt;
    float y = c[1] * uuu + c[3] * uut3 + c[5] * utt3 + c[7] * ttt;
    out[0] = x;
    out[1] = y;
    if (!tangents) return;
    if (p < 0.001f) {
        out[2] = std::atan2(c[3] - c[1], c[2] - c[0]);
    } else {
        // The subtracted point is the quadratic blend of the first three points, which lies on the
        // curve's tangent at p.
        out[2] = std::atan2(y - (c[1] * uu + c[3] * ut * 2 + c[5] * tt),
                            x - (c[0] * uu + c[2] * ut * 2 + c[4] * tt));
    }
}

// Forward differences of a curve in 1 / `step` pieces; calls `piece` with each piece's length.
template <typename Piece>
void walkCurve(const float* c, float step, Piece piece) {
    // A cubic's third difference is constant, so after this set-up the loop moves on by additions
    // alone. A step of 0.25 gives 4 pieces, 0.1 gives 10.
    float tmpX = (c[0] - c[2] * 2 + c[4]) * step * step * 3;
    float tmpY = (c[1] - c[3] * 2 + c[5]) * step * step * 3;
    float dddX = ((c[2] - c[4]) * 3 - c[0] + c[6]) * step * step * step * 6;
    float dddY = ((c[3] - c[5]) * 3 - c[1] + c[7]) * step * step * step * 6;
    float ddX = tmpX * 2 + dddX;
    float ddY = tmpY * 2 + dddY;
    float dX = (c[2] - c[0]) * step * 3 + tmpX + dddX * 0.16666667f;
    float dY = (c[3] - c[1]) * step * 3 + tmpY + dddY * 0.16666667f;
    int count = static_cast<int>(std::lround(1 / step));
    for (int i = 0; i < count; ++i) {
        piece(std::sqrt(dX * dX + dY * dY));
        dX += ddX;
        dY += ddY;
        ddX += dddX;
        ddY += dddY;
    }
}

// A position on a closed path, wrapped into 0..length.
float wrapAround(float p, float length) {
    // fmod keeps the sign of p: with length 100, -30 stays -30 and then becomes 70, while 250
    // becomes 50.
    p = std::fmod(p, length);
    return p < 0 ? p + length : p;
}

// Which piece of `ends` (cumulative lengths) holds `p`, and `p` as the fraction into it.
size_t locate(const float* ends, size_t from, float& p) {
    // There is no bounds check, so p must not exceed the last end; callers wrap or divert it
    // first. For ends 10, 30, 60 and p = 40 the result is piece 2 with p = 10 / 30. Starting at
    // `from` needs a p that does not lie before that piece.
    size_t i = from;
    while (p > ends[i]) ++i;
    p = i == 0 ? p / ends[0] : (p - ends[i - 1]) / (ends[i] - ends[i - 1]);
    return i;
}

}  // namespace

PathConstraint::PathConstraint(const PathConstraintData& data, Skeleton& skeleton)
    : _data(data), _target(skeleton.getSlots()[data.target->index].get()) {
    for (const BoneData* bone : data.bones)
        _bones.push_back(skeleton.getBones()[bone->index].get());
    setToSetupPose();
}

void PathConstraint::setToSetupPose() {
    position = _data.position;
    spacing = _data.spacing;
    rotateMix = _data.rotateMix;
    translateMix = _data.translateMix;
}

// Fills _spaces[i] with the distance from point i - 1 to point i; _spaces[0] stays 0, since the
// walks start from the position itself. Tangent mode needs one point per bone, the others one
// more, so that the last bone has a point to aim at.
void PathConstraint::computeSpaces(bool tangents, bool scale, bool percentSpacing) {
    size_t boneCount = _bones.size();
    size_t spacesCount = tangents ? boneCount : boneCount + 1;
    _spaces.assign(spacesCount, 0.0f);
    if (scale) _lengths.assign(boneCount, 0.0f);
    if (!scale && percentSpacing) {
        for (size_t i = 1; i < spacesCount; ++i) _spaces[i] = spacing;
        return;
    }
    bool lengthSpacing = _data.spacingMode == SpacingMode::Length;
    for (size_t i = 0; i + 1 < spacesCount; ++i) {
        const Bone& bone = *_bones[i];
        float setupLength = bone.getData().length;
        // A bone without length keeps a gap of 0, which avoids dividing by its length; outside
        // tangent mode apply() then takes the path's angle at the next point and skips the
        // scaling.
        if (setupLength < kEpsilon) continue;
        float x = setupLength * bone.getA();
        float y = setupLength * bone.getC();
        float length = std::sqrt(x * x + y * y);
        if (scale) _lengths[i] = length;
        // Length over setup length carries the bone's world scale into the gap: setup length 50,
        // spacing 10 and world length 100 give (50 + 10) * 2 = 120.
        _spaces[i + 1] = percentSpacing ? spacing
                                        : (lengthSpacing ? setupLength + spacing : spacing) *
                                              length / setupLength;
    }
}

void PathConstraint::apply() {
    const auto* attachment = _target->getAttachment();
    if (!attachment || attachment->getType() != AttachmentType::Path) return;
    const auto& path = static_cast<const PathAttachment&>(*attachment);
    bool translate = translateMix > 0;
    bool rotate = rotateMix > 0;
    if (!translate && !rotate) return;
    bool percentSpacing = _data.spacingMode == SpacingMode::Percent;
    bool tangents = _data.rotateMode == RotateMode::Tangent;
    bool scale = _data.rotateMode == RotateMode::ChainScale;
    computeSpaces(tangents, scale, percentSpacing);
    computeWorldPositions(path, tangents, _data.positionMode == PositionMode::Percent,
                          percentSpacing);
    const float* positions = _positions.data();
    float boneX = positions[0];
    float boneY = positions[1];
    float offsetRotation = _data.offsetRotation;
    bool tip = false;
    if (offsetRotation == 0) {
        tip = _data.rotateMode == RotateMode::Chain;
    } else {
        const Bone& p = _target->getBone();
        // A mirrored target bone reverses the sense of rotation, so the offset changes sign with
        // it.
        offsetRotation *= (p.getA() * p.getD() - p.getB() * p.getC() > 0 ? kPi : -kPi) / 180;
    }
    // p starts at 3 because point 0 is where the first bone goes, and point i + 1 is what bone i
    // aims at.
    for (size_t i = 0, p = 3; i < _bones.size(); ++i, p += 3) {
        Bone& bone = *_bones[i];
        bone.setWorldPosition(bone.getWorldX() + (boneX - bone.getWorldX()) * translateMix,
                              bone.getWorldY() + (boneY - bone.getWorldY()) * translateMix);
        float x = positions[p];
        float y = positions[p + 1];
        float dx = x - boneX;
        float dy = y - boneY;
        if (scale && _lengths[i] != 0) {
            // Scales the x axis alone, so that at full mix the bone spans the gap: length 50, gap
            // 75 and rotateMix 0.5 give 1.25.
            float s = (std::sqrt(dx * dx + dy * dy) / _lengths[i] - 1) * rotateMix + 1;
            bone.setWorldMatrix(bone.getA() * s, bone.getB(), bone.getC() * s, bone.getD());
        }
        boneX = x;
        boneY = y;
        if (rotate) {
            float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
            float r = 0;
            if (tangents) {
                // p - 1 is the angle at the bone's own point; p + 2 is that at the next one, used
                // when the gap is 0 and atan2(dy, dx) would have no direction to measure.
                r = positions[p - 1];
            } else if (_spaces[i + 1] == 0) {
                r = positions[p + 2];
            } else {
                r = std::atan2(dy, dx);
            }
            r -= std::atan2(c, a);
            if (tip) {
                // The bone's tip, not its origin, follows the path.
                float length = bone.getData().length;
                // Moves the next bone's point to where this tip really ends, blended by rotateMix,
                // so the chain stays joined when the bone is shorter or longer than the gap.
                boneX += (length * (std::cos(r) * a - std::sin(r) * c) - dx) * rotateMix;
                boneY += (length * (std::sin(r) * a + std::cos(r) * c) - dy) * rotateMix;
            } else {
                r += offsetRotation;
            }
            if (r > kPi) {
                r -= 2 * kPi;
            } else if (r < -kPi) {
                r += 2 * kPi;
            }
            r *= rotateMix;
            float cosine = std::cos(r);
            float sine = std::sin(r);
            bone.setWorldMatrix(cosine * a - sine * c, cosine * b - sine * d, sine * a + cosine * c,
                                sine * b + cosine * d);
        }
        // The world matrix was written directly, so the applied local pose no longer matches it.
        bone.invalidateApplied();
    }
}

void PathConstraint::computeWorldPositions(const PathAttachment& path, bool tangents,
                                           bool percentPosition, bool percentSpacing) {
    // Three floats per point, plus two because in tangent mode apply() still reads the x and y of
    // one point past the last bone's.
    _positions.assign(_spaces.size() * 3 + 2, 0.0f);
    if (path.constantSpeed) {
        walkConstantSpeed(path, tangents, percentPosition, percentSpacing);
    } else {
        walkEditorLengths(path, tangents, percentPosition, percentSpacing);
    }
}

void PathConstraint::walkEditorLengths(const PathAttachment& path, bool tangents,
                                       bool percentPosition, bool percentSpacing) {
    const Slot& target = *_target;
    size_t verticesLength = path.getWorldVerticesLength();
    // This is the index of the last curve: 18 floats hold three points with their controls, which
    // makes two curves when open (index 1) and three when closed (index 2).
    int curveCount = static_cast<int>(verticesLength / 6) - (path.closed ? 1 : 2);
    if (curveCount < 0 || static_cast<size_t>(curveCount) >= path.lengths.size()) return;
    float pathLength = path.lengths[curveCount];
    float p0 = percentPosition ? position * pathLength : position;
    if (percentSpacing) {
        for (size_t i = 1; i < _spaces.size(); ++i) _spaces[i] *= pathLength;
    }
    _world.assign(8, 0.0f);
    enum { None = -1, Before = -2, After = -3 };
    int previous = None;
    size_t curve = 0;
    float along = p0;
    for (size_t i = 0, o = 0; i < _spaces.size(); ++i, o += 3) {
        float space = _spaces[i];
        along += space;
        float p = along;
        if (path.closed) {
            p = wrapAround(p, pathLength);
            curve = 0;
        } else if (p < 0) {
            if (previous != Before) {
                previous = Before;
                path.computeWorldVertices(target, 2, 4, _world.data(), 0, 2);
            }
            addBefore(p, _world.data(), &_positions[o]);
            continue;
        } else if (p > pathLength) {
            if (previous != After) {
                previous = After;
                path.computeWorldVertices(target, verticesLength - 6, 4, _world.data(), 0, 2);
            }
            addAfter(p - pathLength, _world.data(), &_positions[o]);
            continue;
        }
        curve = locate(path.lengths.data(), curve, p);
        if (static_cast<int>(curve) != previous) {
            previous = static_cast<int>(curve);
            // The closing curve joins the last point to the first, so its eight floats come from
            // both ends of the vertex list.
            if (path.closed && static_cast<int>(curve) == curveCount) {
                path.computeWorldVertices(target, verticesLength - 4, 4, _world.data(), 0, 2);
                path.computeWorldVertices(target, 0, 4, _world.data(), 4, 2);
            } else {
                path.computeWorldVertices(target, curve * 6 + 2, 8, _world.data(), 0, 2);
            }
        }
        // A zero gap makes apply() read this point's angle, so it is computed even outside tangent
        // mode.
        addCurve(p, _world.data(), &_positions[o], tangents || (i > 0 && space == 0));
    }
}

void PathConstraint::walkConstantSpeed(const PathAttachment& path, bool tangents,
                                       bool percentPosition, bool percentSpacing) {
    const Slot& target = *_target;
    size_t verticesLength = path.getWorldVerticesLength();
    size_t curveCount = verticesLength / 6;
    if (path.closed) {
        // Moves the leading control to the end and repeats the first point after it, so that curve
        // i begins at i * 6 and the last one closes the loop: 18 floats become 20.
        verticesLength += 2;
        _world.assign(verticesLength, 0.0f);
        path.computeWorldVertices(target, 2, verticesLength - 4, _world.data(), 0, 2);
        path.computeWorldVertices(target, 0, 2, _world.data(), verticesLength - 4, 2);
        _world[verticesLength - 2] = _world[0];
        _world[verticesLength - 1] = _world[1];
    } else {
        if (curveCount == 0 || verticesLength < 8) return;
        --curveCount;
        // The outer control at each end shapes no curve and is left out: 18 floats become 14, two
        // curves sharing a point.
        verticesLength -= 4;
        _world.assign(verticesLength, 0.0f);
        path.computeWorldVertices(target, 2, verticesLength, _world.data(), 0, 2);
    }
    if (curveCount == 0) return;
    // Lengths of the curves, each measured in ten straight pieces.
    _curves.assign(curveCount, 0.0f);
    float pathLength = 0;
    for (size_t i = 0; i < curveCount; ++i) {
        // Four pieces per curve make up this total, while ten pieces set the spot within a curve
        // below; the two sums need not agree, because locate() hands over only a fraction.
        walkCurve(&_world[i * 6], 0.25f, [&pathLength](float piece) { pathLength += piece; });
        _curves[i] = pathLength;
    }
    float along = position;
    if (percentPosition) along *= pathLength;
    if (percentSpacing) {
        for (size_t i = 1; i < _spaces.size(); ++i) _spaces[i] *= pathLength;
    }
    int previous = -1;
    size_t curve = 0;
    size_t segment = 0;
    float curveLength = 0;
    for (size_t i = 0, o = 0; i < _spaces.size(); ++i, o += 3) {
        float space = _spaces[i];
        along += space;
        float p = along;
        if (path.closed) {
            p = wrapAround(p, pathLength);
            curve = 0;
        } else if (p < 0) {
            addBefore(p, _world.data(), &_positions[o]);
            continue;
        } else if (p > pathLength) {
            addAfter(p - pathLength, &_world[verticesLength - 4], &_positions[o]);
            continue;
        }
        curve = locate(_curves.data(), curve, p);
        const float* c = &_world[curve * 6];
        if (static_cast<int>(curve) != previous) {
            previous = static_cast<int>(curve);
            curveLength = 0;
            size_t n = 0;
            walkCurve(c, 0.1f, [&](float piece) {
                curveLength += piece;
                _segments[n++] = curveLength;
            });
            segment = 0;
        }
        // Even steps along the curve's length rather than its parameter.
        p *= curveLength;
        segment = locate(_segments.data(), segment, p);
        // Segment index plus fraction, over ten, is the curve parameter: segment 3 and p = 0.5
        // give 0.35.
        addCurve((static_cast<float>(segment) + p) * 0.1f, c, &_positions[o],
                 tangents || (i > 0 && space == 0));
    }
}

}  // namespace spine
