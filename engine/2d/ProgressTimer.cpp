/*
 * Builds a triangle mesh over the visible part of a sprite's quad and queues it with the sprite's
 * texture, program state and blend function. draw makes the mesh anew on each call from the
 * current type, percentage, midpoint and direction, so the setters for those only store values.
 * Both builders work in a unit square and turn its points into vertices through pointAt. Colour
 * and opacity go to the sprite, whose quad supplies the vertex colours.
 */
#include "engine/2d/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

Color4B mixColor(const Color4B& a, const Color4B& b, float t) {
    auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

V3F_C4B_T2F mixVertex(const V3F_C4B_T2F& a, const V3F_C4B_T2F& b, float t) {
    V3F_C4B_T2F out;
    out.vertices = {a.vertices.x + (b.vertices.x - a.vertices.x) * t,
                    a.vertices.y + (b.vertices.y - a.vertices.y) * t,
                    a.vertices.z + (b.vertices.z - a.vertices.z) * t};
    out.colors = mixColor(a.colors, b.colors, t);
    out.texCoords = {a.texCoords.u + (b.texCoords.u - a.texCoords.u) * t,
                     a.texCoords.v + (b.texCoords.v - a.texCoords.v) * t};
    return out;
}

// Clockwise angle from twelve o'clock of the direction d, in [0, 2 pi).
float clockAngle(const Vec2& d) {
    // The arguments are swapped on purpose: atan2(x, y) is 0 straight up and grows towards the
    // right. (1, 0) gives pi/2; (-1, 0) gives -pi/2, which becomes 3 pi/2.
    float angle = std::atan2(d.x, d.y);
    return angle < 0.0f ? angle + 2.0f * kPi : angle;
}

// Where the ray from `m` in direction `d` leaves the unit square.
Vec2 exitPoint(const Vec2& m, const Vec2& d) {
    // The nearest side the ray heads for decides; near-zero components are skipped because they
    // never reach their sides. From (0.5, 0.5) along (1, 0.5), the right side is met at t = 0.5
    // and the top at t = 1, so the exit is (1, 0.75). The start must lie inside the square.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    return m + d * t;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return initAndAutorelease(new ProgressTimer(), &ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    if (!sprite) {
        logError("ProgressTimer", "needs a sprite");
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setType(Type type) {
    _type = type;
}

void ProgressTimer::setPercentage(float percentage) {
    // Infinity is not clamped to 100: like NaN it becomes 0.
    _percentage = std::isfinite(percentage) ? clampf(percentage, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Null keeps the former sprite. The size is copied only here, so a later resize of the sprite
    // does not change this node's content size.
    if (!sprite) return;
    _sprite = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setReverseDirection(bool reverse) {
    _reverse = reverse;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    // exitPoint relies on the midpoint lying inside the unit square.
    _midpoint = {clampf(midpoint.x, 0.0f, 1.0f), clampf(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = {clampf(rate.x, 0.0f, 1.0f), clampf(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

V3F_C4B_T2F ProgressTimer::pointAt(const V3F_C4B_T2F_Quad& quad, float u, float v) const {
    V3F_C4B_T2F bottom = mixVertex(quad.bl, quad.br, u);
    V3F_C4B_T2F top = mixVertex(quad.tl, quad.tr, u);
    return mixVertex(bottom, top, v);
}

void ProgressTimer::buildBar(const V3F_C4B_T2F_Quad& quad) {
    float alpha = _percentage / 100.0f;
    float lo[2], hi[2];
    const float mid[2] = {_midpoint.x, _midpoint.y};
    const float rate[2] = {_barChangeRate.x, _barChangeRate.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Shown share of this axis. At 25 percent, rate 1 gives 0.25, rate 0 gives 1 and rate 0.5
        // gives 0.625.
        float extent = rate[axis] * alpha + (1.0f - rate[axis]);
        float m = _reverse ? 1.0f - mid[axis] : mid[axis];
        // Splits the hidden share by the midpoint, so the bar stays within 0..1. With an extent of
        // 0.25, midpoint 0 shows 0 to 0.25, midpoint 0.5 shows 0.375 to 0.625 and midpoint 1 shows
        // 0.75 to 1.
        lo[axis] = m * (1.0f - extent);
        hi[axis] = lo[axis] + extent;
    }
    _verts = {pointAt(quad, lo[0], lo[1]), pointAt(quad, hi[0], lo[1]), pointAt(quad, lo[0], hi[1]),
              pointAt(quad, hi[0], hi[1])};
    _indices = {0, 1, 2, 3, 2, 1};
}

void ProgressTimer::buildRadial(const V3F_C4B_T2F_Quad& quad) {
    float sweep = _percentage / 100.0f * 2.0f * kPi;
    // Reversed, the fan is built clockwise in the square mirrored left to right.
    Vec2 m = _reverse ? Vec2(1.0f - _midpoint.x, _midpoint.y) : _midpoint;
    _verts.clear();
    _indices.clear();
    auto emit = [&](Vec2 p) {
        // Undoes the mirroring of the square, so position and texture coordinates come from the
        // true place in the sprite.
        if (_reverse) p.x = 1.0f - p.x;
        _verts.push_back(pointAt(quad, clampf(p.x, 0.0f, 1.0f), clampf(p.y, 0.0f, 1.0f)));
    };
    // Vertex 0 is the hub that every triangle of the fan shares.
    emit(m);
    emit(exitPoint(m, Vec2(0.0f, 1.0f)));
    Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    // The corner angles depend on the midpoint, so the order around it is worked out by sorting; a
    // wrong order would make the fan fold over itself.
    std::sort(std::begin(corners), std::end(corners),
              [&](const Vec2& a, const Vec2& b) { return clockAngle(a - m) < clockAngle(b - m); });
    for (const Vec2& corner : corners) {
        float angle = clockAngle(corner - m);
        // A corner straight above the midpoint has angle 0 and was already emitted as the first
        // exit point. A corner equal to the midpoint also gives 0 and is left out.
        if (angle > 0.0f && angle < sweep) emit(corner);
    }
    // The end of the sweep; sine and cosine are swapped to match clockAngle. Half a sweep around
    // the centre gives hub, top, two corners and bottom: five vertices, three triangles.
    emit(exitPoint(m, Vec2(std::sin(sweep), std::cos(sweep))));
    for (size_t i = 1; i + 1 < _verts.size(); ++i) {
        _indices.push_back(0);
        _indices.push_back(static_cast<uint16_t>(i));
        _indices.push_back(static_cast<uint16_t>(i + 1));
    }
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_sprite || !_sprite->getTexture() || _percentage <= 0.0f) return;
    const V3F_C4B_T2F_Quad& quad = _sprite->getQuad();
    if (_type == Type::BAR) {
        buildBar(quad);
    } else {
        buildRadial(quad);
    }
    // These pointers lead into member vectors, not locals, so the data outlives this call while
    // the command waits in the renderer.
    TrianglesCommand::Triangles triangles{_verts.data(), _indices.data(), _verts.size(),
                                          _indices.size()};
    _command.init(_globalZOrder, _sprite->getTexture(), _sprite->getGLProgramState(),
                  _sprite->getBlendFunc(), triangles, transform);
    renderer->addCommand(&_command);
}

}  // namespace engine
