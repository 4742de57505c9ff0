#include "spine/Curve.h"

#include <algorithm>

namespace spine {
namespace {

float cubic(float p1, float p2, float t) {
    float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    return Curve(Kind::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2);
}

float Curve::apply(float fraction) const {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    switch (_kind) {
        case Kind::Linear:
            return fraction;
        case Kind::Stepped:
            return fraction >= 1 ? 1.0f : 0.0f;
        case Kind::Bezier:
            return solveBezier(fraction);
    }
    return fraction;
}

float Curve::solveBezier(float x) const {
    // x(t) rises monotonically with clamped control points, so bisection finds t.
    float low = 0;
    float high = 1;
    float t = x;
    for (int i = 0; i < 30; ++i) {
        float current = cubic(_cx1, _cx2, t);
        if (current < x) {
            low = t;
        } else {
            high = t;
        }
        t = (low + high) / 2;
    }
    return cubic(_cy1, _cy2, t);
}

}  // namespace spine
