/*
 * Cuts a clipping polygon into counter-clockwise triangles and intersects drawn triangles with
 * them. begin() computes the world polygon, fixes its winding and has triangulate() fill _pieces;
 * clip() then runs each drawn triangle through clipAgainst() once per piece, with _polygon as the
 * working shape, and rebuilds texture coordinates and indices. The pieces stay in force until
 * end(), or endAfter() with the end slot. The output buffers are overwritten by the next clip().
 */
#include "spine/SkeletonClipper.h"

#include <cmath>

#include "spine/ClippingAttachment.h"
#include "spine/Slot.h"

namespace spine {
namespace {

// Twice the signed area of triangle a, b, c: positive when c lies left of the line from a to b.
// (0,0) (1,0) (0,1) gives 1.
float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool inside(float px, float py, const float* t) {
    return cross(t[0], t[1], t[2], t[3], px, py) >= 0 &&
           cross(t[2], t[3], t[4], t[5], px, py) >= 0 && cross(t[4], t[5], t[0], t[1], px, py) >= 0;
}

}  // namespace

// A new clip replaces the one in force. With fewer than three vertices clipping simply stays off.
void SkeletonClipper::begin(const Slot& slot, const ClippingAttachment& clip) {
    end();
    size_t count = clip.getWorldVerticesLength() / 2;
    if (count < 3) return;
    _world.resize(count * 2);
    clip.computeWorldVertices(slot, _world.data());
    // Counter-clockwise, so "inside" is the left of every edge.
    float area = 0;
    // Shoelace sum, twice the signed area. The unit square (0,0) (1,0) (1,1) (0,1) gives 2; listed
    // the other way round it gives -2 and is reversed below.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        area += _world[j * 2] * _world[i * 2 + 1] - _world[i * 2] * _world[j * 2 + 1];
    }
    if (area < 0) {
        for (size_t i = 0; i < count / 2; ++i) {
            std::swap(_world[i * 2], _world[(count - 1 - i) * 2]);
            std::swap(_world[i * 2 + 1], _world[(count - 1 - i) * 2 + 1]);
        }
    }
    triangulate(count);
    _endSlot = clip.endSlot;
    // If no triangle could be cut, clipping stays off and triangles are drawn whole instead of
    // vanishing.
    _clipping = !_pieces.empty();
}

void SkeletonClipper::triangulate(size_t count) {
    _pieces.clear();
    _remaining.resize(count);
    for (size_t i = 0; i < count; ++i) _remaining[i] = static_cast<uint16_t>(i);
    const float* w = _world.data();
    // A pass either cuts one ear or leaves the loop, so the guard is only a backstop against
    // endless looping.
    size_t guard = count * count;
    while (_remaining.size() > 3 && guard-- > 0) {
        size_t n = _remaining.size();
        bool cut = false;
        for (size_t i = 0; i < n && !cut; ++i) {
            size_t a = _remaining[(i + n - 1) % n], b = _remaining[i], c = _remaining[(i + 1) % n];
            float tri[6] = {w[a * 2], w[a * 2 + 1], w[b * 2], w[b * 2 + 1], w[c * 2], w[c * 2 + 1]};
            // Also skips corners whose three points lie on one line, which would give a piece
            // without area.
            if (cross(tri[0], tri[1], tri[2], tri[3], tri[4], tri[5]) <= 0) continue;  // reflex
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                size_t v = _remaining[k];
                if (v == a || v == b || v == c) continue;
                empty = !inside(w[v * 2], w[v * 2 + 1], tri);
            }
            if (!empty) continue;
            _pieces.insert(_pieces.end(), tri, tri + 6);
            _remaining.erase(_remaining.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) break;  // degenerate polygon: keep what was cut
    }
    // The last three vertices form the final piece. For a triangular clip this is the only step
    // that adds one.
    if (_remaining.size() == 3) {
        for (uint16_t v : _remaining) {
            _pieces.push_back(w[v * 2]);
            _pieces.push_back(w[v * 2 + 1]);
        }
    }
}

// Matches by the address of the slot's data. An attachment without an end slot never matches, so
// its clip lasts until end().
void SkeletonClipper::endAfter(const Slot& slot) {
    if (_clipping && _endSlot == &slot.getData()) end();
}

void SkeletonClipper::end() {
    _clipping = false;
    _endSlot = nullptr;
    _pieces.clear();
}

// Sutherland-Hodgman clipping: the polygon left by one edge is the input to the next. It can end
// up empty, or with more corners than the triangle it began as.
void SkeletonClipper::clipAgainst(size_t piece) {
    const float* t = &_pieces[piece];
    for (int edge = 0; edge < 3 && !_polygon.empty(); ++edge) {
        float ex = t[edge * 2], ey = t[edge * 2 + 1];
        // The modulo joins the last corner to the first: for edge 2 the indices 6 and 7 become 0
        // and 1.
        float fx = t[(edge * 2 + 2) % 6], fy = t[(edge * 2 + 3) % 6];
        _scratch.clear();
        size_t n = _polygon.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            float px = _polygon[i * 2], py = _polygon[i * 2 + 1];
            size_t j = (i + 1) % n;
            float qx = _polygon[j * 2], qy = _polygon[j * 2 + 1];
            float sp = cross(ex, ey, fx, fy, px, py);
            float sq = cross(ex, ey, fx, fy, qx, qy);
            if (sp >= 0) {
                _scratch.push_back(px);
                _scratch.push_back(py);
            }
            if ((sp >= 0) != (sq >= 0)) {
                // The two sides differ here, so sp - sq is not zero. With sp = 3 and sq = -1, s is
                // 0.75: the crossing lies three quarters of the way from p to q.
                float s = sp / (sp - sq);
                _scratch.push_back(px + (qx - px) * s);
                _scratch.push_back(py + (qy - py) * s);
            }
        }
        _polygon.swap(_scratch);
    }
}

void SkeletonClipper::clip(const float* positions, const float* uvs, const uint16_t* indices,
                           size_t indexCount) {
    _outPositions.clear();
    _outUVs.clear();
    _outIndices.clear();
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const uint16_t v[3] = {indices[i], indices[i + 1], indices[i + 2]};
        float x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = positions[v[k] * 2];
            y[k] = positions[v[k] * 2 + 1];
        }
        float area = cross(x[0], y[0], x[1], y[1], x[2], y[2]);
        // A triangle without area covers nothing, and the weights below divide by the area.
        if (area == 0) continue;
        for (size_t piece = 0; piece < _pieces.size(); piece += 6) {
            _polygon.assign({x[0], y[0], x[1], y[1], x[2], y[2]});
            clipAgainst(piece);
            size_t n = _polygon.size() / 2;
            if (n < 3) continue;
            // Vertices are not shared between pieces. Past 65535 vertices this index would wrap;
            // SkeletonGeometry::addTriangles() drops such results.
            auto first = static_cast<uint16_t>(_outPositions.size() / 2);
            for (size_t k = 0; k < n; ++k) {
                float px = _polygon[k * 2], py = _polygon[k * 2 + 1];
                // Texture coordinates by the point's barycentric weights in the drawn triangle.
                float w0 = cross(px, py, x[1], y[1], x[2], y[2]) / area;
                float w1 = cross(x[0], y[0], px, py, x[2], y[2]) / area;
                // The weights sum to 1. A clockwise triangle works too, as the negative signs
                // cancel in the divisions above.
                float w2 = 1 - w0 - w1;
                _outPositions.push_back(px);
                _outPositions.push_back(py);
                for (int c = 0; c < 2; ++c) {
                    _outUVs.push_back(uvs[v[0] * 2 + c] * w0 + uvs[v[1] * 2 + c] * w1 +
                                      uvs[v[2] * 2 + c] * w2);
                }
            }
            // A clipped polygon is convex, so a fan from its first corner fills it: five corners
            // give (0,1,2), (0,2,3) and (0,3,4).
            for (size_t k = 1; k + 1 < n; ++k) {
                _outIndices.push_back(first);
                _outIndices.push_back(static_cast<uint16_t>(first + k));
                _outIndices.push_back(static_cast<uint16_t>(first + k + 1));
            }
        }
    }
}

}  // namespace spine
