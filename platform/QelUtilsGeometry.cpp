/*
 * Does the geometry for angles, design and screen coordinates, node boxes and curve points. The
 * conversions read scale and origin from the director's current GL view on each call, so their
 * results follow a changed view, and they fall back to scale 1 and origin 0 without one. The node
 * functions walk up the parent chain or use the parent's world transform.
 */
#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"
#include "platform/QelUtils.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

const engine::GLView* view() {
    return engine::Director::getInstance()->getOpenGLView();
}

float viewScaleX() {
    return view() ? view()->getScaleX() : 1.0f;
}
float viewScaleY() {
    return view() ? view()->getScaleY() : 1.0f;
}
engine::Vec2 viewPortOrigin() {
    return view() ? view()->getViewPortRect().origin : engine::Vec2{};
}

// The callers have already added the origin once, so this either cancels it or adds it a second
// time. With origin 40, scale 2 and x = 10, kNone gives 60, kFromScreenEdge 20 and
// kAwayFromScreenEdge 100.
float alignedOffset(float origin, QelAlignment alignment) {
    switch (alignment) {
        case QelAlignment::kFromScreenEdge:
            return -origin;
        case QelAlignment::kAwayFromScreenEdge:
            return origin;
        case QelAlignment::kNone:
            break;
    }
    return 0.0f;
}

// Cubic Bézier in Bernstein form: t = 0 gives p0 and t = 1 gives p3.
engine::Vec2 bezierPoint(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                         const engine::Vec2& p3, float t) {
    float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

// Gives the slope angle of the line, not a direction: swapping a and b changes nothing. The two
// early returns keep dx = 0 out of the division.
float QelUtils::twoPointRadian(const engine::Vec2& a, const engine::Vec2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    if (dy == 0.0f) return 0.0f;
    if (dx == 0.0f) return engine::kPi / 2;
    return std::atan(dy / dx);
}

// Turns the slope angle into the direction from b to a, counted from 0 up to a full turn. The
// signs of dx and dy pick the quadrant: a - b = (1, -1) has slope angle -45 degrees and becomes
// 315, while (-1, 1) has the same slope and becomes 135. Equal points give half a turn.
float QelUtils::twoPointRadianNormal(const engine::Vec2& a, const engine::Vec2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float r = twoPointRadian(a, b);
    if (dx > 0) return (dy > 0 || r >= 0) ? r : r + 2 * engine::kPi;
    return (dy > 0 && r >= 0) ? r : r + engine::kPi;
}

float QelUtils::twoPointDegreeNormal(const engine::Vec2& a, const engine::Vec2& b) {
    return twoPointRadianNormal(a, b) * kDegreesPerRadian;
}

float QelUtils::radianToDegree(float radians) {
    return radians * kDegreesPerRadian;
}
float QelUtils::degreeToRadian(float degrees) {
    return degrees * kRadiansPerDegree;
}

// Size of the smaller angle between two directions, without a sign: 10 and 350 differ by -340,
// which becomes 20, and so does the reverse. Both inputs should lie within the same full turn,
// because only one turn is corrected.
float QelUtils::subDegree(float a, float b) {
    float c = a - b;
    if (c < -180) return c + 360;
    if (c < 0) return -c;
    if (c > 180) return 360 - c;
    return c;
}

float QelUtils::design2RuntimeX(float x, QelAlignment alignment) {
    float origin = viewPortOrigin().x;
    return origin + x * viewScaleX() + alignedOffset(origin, alignment);
}

float QelUtils::design2RuntimeY(float y, QelAlignment alignment) {
    float origin = viewPortOrigin().y;
    return origin + y * viewScaleY() + alignedOffset(origin, alignment);
}

float QelUtils::design2RuntimeW(float w) {
    return w * viewScaleX();
}
float QelUtils::design2RuntimeH(float h) {
    return h * viewScaleY();
}
float QelUtils::runtime2DesignW(float w) {
    return w / viewScaleX();
}
float QelUtils::runtime2DesignH(float h) {
    return h / viewScaleY();
}

void QelUtils::zoomRect(engine::Rect& rect, float factor) {
    // Must be taken before the size changes, as it is the point that stays fixed. A 10 by 10 rect
    // at (0, 0) with factor 2 becomes 20 by 20 at (-5, -5).
    engine::Vec2 centre{rect.getMidX(), rect.getMidY()};
    rect.size = rect.size * factor;
    rect.origin = centre - engine::Vec2{rect.size.width, rect.size.height} * 0.5f;
}

engine::Rect QelUtils::calculateAABBInWorld(const engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) return box;
    // The bounding box is already in the parent's space, so the parent's transform is applied and
    // not the node's own.
    return engine::AffineTransform::fromMat4(parent->getNodeToWorldTransform()).apply(box);
}

void QelUtils::combineAABBInWorld(engine::Rect& rect, const engine::Node* node) {
    rect = rect.unionWithRect(calculateAABBInWorld(node));
}

engine::Rect QelUtils::combineAABBInWorld(std::initializer_list<const engine::Node*> nodes) {
    engine::Rect combined;
    bool first = true;
    for (const engine::Node* node : nodes) {
        // A null entry ends the list; nodes behind it aren't counted.
        if (!node) break;
        // The first box is assigned, not united, so that the default rect has no part in the
        // result.
        if (first)
            combined = calculateAABBInWorld(node);
        else
            combineAABBInWorld(combined, node);
        first = false;
    }
    return combined;
}

// Multiplies the scales of the node and its ancestors axis by axis; rotation is not taken into
// account. Null gives (1, 1).
engine::Vec2 QelUtils::getNodeToWorldScale(const engine::Node* node) {
    engine::Vec2 scale{1, 1};
    for (; node; node = node->getParent()) {
        scale.x *= node->getScaleX();
        scale.y *= node->getScaleY();
    }
    return scale;
}

float QelUtils::getNodeToWorldRotation(const engine::Node* node) {
    return getNodeToWorldRotationXY(node).x;
}

engine::Vec2 QelUtils::getNodeToWorldRotationXY(const engine::Node* node) {
    engine::Vec2 rotation;
    for (; node; node = node->getParent()) {
        rotation.x += node->getRotationSkewX();
        rotation.y += node->getRotationSkewY();
    }
    return rotation;
}

// Appends points at even steps of t, with their number taken from a sampled length: 95 long at
// spacing 10 gives 9 points, at t = 0, 1/9 up to 8/9. The end point p3 is not among them, and a
// curve shorter than the spacing adds nothing.
void QelUtils::getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& p0,
                              const engine::Vec2& p1, const engine::Vec2& p2,
                              const engine::Vec2& p3, float spacing, int samples) {
    // The lower limits keep the later division by spacing valid and leave at least one segment to
    // measure.
    spacing = std::max(spacing, 1.0f);
    samples = std::max(samples, 2);
    float length = 0.0f;
    engine::Vec2 previous = p0;
    for (int k = 1; k < samples; ++k) {
        engine::Vec2 point = bezierPoint(p0, p1, p2, p3, float(k) / samples);
        length += point.distance(previous);
        previous = point;
    }
    int n = static_cast<int>(length / spacing);
    for (int i = 0; i < n; ++i) out.push_back(bezierPoint(p0, p1, p2, p3, float(i) / n));
}
