/*
 * Builds and evaluates the easing between two keys. bezier() samples the cubic once into nine
 * inner points, and apply() finds the piece containing the fraction and interpolates linearly
 * along it.
 */
#include "spine/Curve.h"

#include <algorithm>

namespace spine {

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve(Kind::Bezier);
    // Forward differences of the cubic at t = 0.1, 0.2, ... 0.9.
    float tmpX = (-cx1 * 2 + cx2) * 0.03f;
    float tmpY = (-cy1 * 2 + cy2) * 0.03f;
    float dddX = ((cx1 - cx2) * 3 + 1) * 0.006f;
    float dddY = ((cy1 - cy2) * 3 + 1) * 0.006f;
    float ddX = tmpX * 2 + dddX;
    float ddY = tmpY * 2 + dddY;
    float dX = cx1 * 0.3f + tmpX + dddX * 0.16666667f;
    float dY = cy1 * 0.3f + tmpY + dddY * 0.16666667f;
    float x = dX;
    float y = dY;
    // The curve starts at (0, 0), so the first differences are themselves the first point. Each
    // pass must update first, then second differences before moving the point.
    for (size_t i = 0; i < curve._points.size(); i += 2) {
        curve._points[i] = x;
        curve._points[i + 1] = y;
        dX += ddX;
        dY += ddY;
        ddX += dddX;
        ddY += dddY;
        x += dX;
        y += dY;
    }
    return curve;
}

float Curve::apply(float fraction) const {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    switch (_kind) {
        case Kind::Linear:
            return fraction;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    float previousX = 0;
    float previousY = 0;
    for (size_t i = 0; i < _points.size(); i += 2) {
        float x = _points[i];
        float y = _points[i + 1];
        // Between points (0.1, 0.3) and (0.2, 0.5), a fraction of 0.15 gives 0.4.
        if (x >= fraction)
            return previousY + (y - previousY) * (fraction - previousX) / (x - previousX);
        previousX = x;
        previousY = y;
    }
    // Past the last stored point, the final piece runs to the implied (1, 1).
    return previousY + (1 - previousY) * (fraction - previousX) / (1 - previousX);
}

}  // namespace spine
