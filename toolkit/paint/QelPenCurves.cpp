// QelPen: curves (Bezier pieces and smooth lines through points).
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "platform/QelUtils.h"
#include "toolkit/paint/QelPen.h"

namespace {

constexpr const char* kTag = "QelPen";
// Polygon length per curve sample: fine enough that stamps follow the curve.
constexpr int kUnitsPerSample = 4;
// Keeps the sample count inside an int for absurdly long curves.
constexpr float kLongestCurve = 1.0e7f;

engine::Vec2 cubicPoint(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                        const engine::Vec2& p1, float t) {
    float u = 1.0f - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return p0 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p1 * (t * t * t);
}

// Sharp corners keep their point, nearly straight runs get the full smoothing.
float smoothnessForCorner(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c) {
    // Both directions are measured against b, so their difference is the angle at the corner: near
    // 180 on a straight run, near 0 where the path doubles back.
    float toA = QelUtils::radianToDegree(QelUtils::twoPointRadianNormal(a, b));
    float toC = QelUtils::radianToDegree(QelUtils::twoPointRadianNormal(c, b));
    float corner = QelUtils::subDegree(toA, toC);
    if (corner <= 15.0f) return 0.0f;
    if (corner >= 135.0f) return 1.0f / 3.0f;
    return (corner - 15.0f) / 90.0f / 3.0f;
}

}  // namespace

void QelPen::drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                        const engine::Vec2& p1) {
    // One bracket round all the samples makes the curve a single stroke.
    beginDraw();
    _drawBezier(p0, c1, c2, p1);
    endDraw();
}

void QelPen::drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c,
                                 const engine::Vec2& p1) {
    beginDraw();
    _drawQuadraticBezier(p0, c, p1);
    endDraw();
}

void QelPen::_drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                         const engine::Vec2& p1) {
    // The path through the control points is never shorter than the curve, so it is a cheap upper
    // bound for its length. It must be checked before the cast below, since converting NaN or
    // infinity to int is undefined.
    float polygon = p0.distance(c1) + c1.distance(c2) + c2.distance(p1);
    if (!std::isfinite(polygon)) {
        engine::logWarning(kTag, "a curve through a point that is not finite is not drawn");
        return;
    }
    // A length of 103.7 gives 103 / 4 = 25 samples. Below 4 there are none: the loop, with its
    // division by samples, is skipped and one straight line is drawn.
    int samples = static_cast<int>(std::floor(std::min(polygon, kLongestCurve))) / kUnitsPerSample;
    engine::Vec2 previous = p0;
    float t = 0.0f;
    for (int i = 0; i < samples; ++i) {
        engine::Vec2 q = cubicPoint(p0, c1, c2, p1, t);
        t += 1.0f / static_cast<float>(samples);
        if (_drawLine(previous, q)) previous = q;
    }
    // The samples stop one short of t = 1, so this call brings the stroke to p1 exactly, whatever
    // rounding t has gathered.
    _drawLine(previous, p1);
}

void QelPen::_drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c,
                                  const engine::Vec2& p1) {
    // The same curve written as a cubic. On one axis, p0 = 0, c = 30 and p1 = 90 give c1 = 20 and
    // c2 = 50.
    engine::Vec2 c1 = p0 + (c - p0) * (2.0f / 3.0f);
    engine::Vec2 c2 = c1 + (p1 - p0) / 3.0f;
    _drawBezier(p0, c1, c2, p1);
}

// Places both control points on a line through b parallel to a-c, sharing the smoothness by the
// lengths of the two sides. For a = 0, b = 30, c = 120 and smoothness 1/3, k1 is 1/12 and k2 is
// 1/4, so the points are 20 and 60: a third of each side. If a equals c, both land on b.
void QelPen::computeControlPoint(const engine::Vec2& a, const engine::Vec2& b,
                                 const engine::Vec2& c, ControlPoints& out, float smoothness) {
    if (smoothness == 0.0f) smoothness = smoothnessForCorner(a, b, c);
    double d1 = a.distance(b);
    double d2 = b.distance(c);
    // Three equal points have no direction to smooth along.
    double k1 = d1 + d2 > 0.0 ? smoothness * d1 / (d1 + d2) : 0.0;
    double k2 = smoothness - k1;
    engine::Vec2 chord = a - c;
    out.incoming = b + chord * static_cast<float>(k1);
    out.outgoing = b - chord * static_cast<float>(k2);
}

// The pieces go through the virtual draw methods, so a subclass that overrides those draws smooth
// lines its own way without overriding this. A continuous line carries the stamp spacing across
// the pieces.
void QelPen::drawSmoothLine(const std::vector<engine::Vec2>& points, float smoothness) {
    const size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        // A line of no length leaves a single dot.
        drawLine(points[0], points[0]);
    } else if (n == 2) {
        drawLine(points[0], points[1]);
    } else if (points.front() == points.back()) {
        drawClosedSmoothLine(points, smoothness);
    } else {
        drawOpenSmoothLine(points, smoothness);
    }
}

void QelPen::drawOpenSmoothLine(const std::vector<engine::Vec2>& points, float smoothness) {
    const size_t n = points.size();
    // Entries 0 and n - 1 are not filled in and may hold values from an earlier line; nothing
    // below reads them.
    _controlPoints.resize(n);
    for (size_t i = 1; i + 1 < n; ++i) {
        computeControlPoint(points[i - 1], points[i], points[i + 1], _controlPoints[i], smoothness);
    }
    // An end point has a neighbour on one side only, so the first and last pieces have one control
    // point and are quadratic. Three points give just these two pieces.
    drawQuadraticBezier(points[0], _controlPoints[1].incoming, points[1]);
    for (size_t i = 1; i + 2 < n; ++i) {
        drawBezier(points[i], _controlPoints[i].outgoing, _controlPoints[i + 1].incoming,
                   points[i + 1]);
    }
    drawQuadraticBezier(points[n - 2], _controlPoints[n - 2].outgoing, points[n - 1]);
}

void QelPen::drawClosedSmoothLine(const std::vector<engine::Vec2>& points, float smoothness) {
    // The loop's points are all but the last, which repeats the first.
    const size_t loop = points.size() - 1;
    _controlPoints.resize(loop);
    for (size_t i = 0; i < loop; ++i) {
        // Adding loop before subtracting keeps the unsigned index from going below zero: with 4
        // loop points, the one before 0 is (0 + 4 - 1) % 4 = 3.
        const engine::Vec2& before = points[(i + loop - 1) % loop];
        const engine::Vec2& after = points[(i + 1) % loop];
        computeControlPoint(before, points[i], after, _controlPoints[i], smoothness);
    }
    // This needs a second pass, because the last piece uses the incoming control point of point 0
    // and each other piece that of the point after it.
    for (size_t i = 0; i < loop; ++i) {
        size_t next = (i + 1) % loop;
        drawBezier(points[i], _controlPoints[i].outgoing, _controlPoints[next].incoming,
                   points[next]);
    }
}
