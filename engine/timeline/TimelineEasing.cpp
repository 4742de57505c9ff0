/*
 * Maps progress through a cubic curve: bisection finds the parameter whose x matches the progress,
 * and the y there is rescaled so that the curve's ends give 0 and 1.
 */
#include "engine/timeline/TimelineEasing.h"

#include <algorithm>

namespace engine::timeline {

namespace {

float bezier(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

}  // namespace

float customEasing(const std::vector<float>& points, float percent) {
    if (points.size() < 8) return percent;
    const float x0 = points[0], x1 = points[2], x2 = points[4], x3 = points[6];
    const float span = x3 - x0;
    // Written as a negation so that a NaN span also falls back to linear progress.
    if (!(span > 0.0f)) return percent;
    const float x = x0 + std::clamp(percent, 0.0f, 1.0f) * span;
    // x(t) rises monotonically for the editor's curves, so halving finds t.
    float low = 0.0f, high = 1.0f;
    // 24 halvings narrow t to about 0.00000006.
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (low + high);
        (bezier(x0, x1, x2, x3, mid) < x ? low : high) = mid;
    }
    const float t = 0.5f * (low + high);
    const float y0 = points[1], y3 = points[7];
    const float rise = y3 - y0;
    if (rise == 0.0f) return percent;
    // With y from 10 to 20, a height of 15 gives 0.5.
    return (bezier(y0, points[3], points[5], y3, t) - y0) / rise;
}

}  // namespace engine::timeline
