/*
 * Evaluates easing curves on a progress value and keeps no state. Most families spell out only
 * their in curve; outFrom and inOutFrom derive the other two by mirroring it. Bounce goes the
 * other way, with the out curve written by hand, and the sine curves are each written directly. A
 * caller that holds a TweenType goes through ease(), which looks the curve up in a table whose
 * order has to match the enum.
 */
#include "engine/actions/TweenFunction.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the back curves (about 10 %), and its in-out variant.
constexpr float kBackOvershoot = 1.70158f;
// About 2.595. inOutFrom halves the height of each half, so backInOut needs this larger value to
// dip about 0.1 below 0, as backIn does.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Builds an in-out curve from an in curve: the first half eases in, the second mirrors it.
template <typename In>
float inOutFrom(float t, In in) {
    if (t < 0.5f) return 0.5f * in(2.0f * t);
    // For t = 0.75 and a quadratic curve this is 1 - 0.5 * in(0.5) = 0.875. The halves meet at 0.5
    // because in(1) is 1.
    return 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

float outFrom(float t, float (*in)(float)) {
    return 1.0f - in(1.0f - t);
}

}  // namespace

float powerIn(float t, float rate) {
    // std::pow gives NaN for a negative base with a fractional rate, so progress at or below 0
    // yields 0. Through powerOut the same test holds progress past 1 at 1.
    return t <= 0.0f ? 0.0f : std::pow(t, rate);
}
float powerOut(float t, float rate) {
    return 1.0f - powerIn(1.0f - t, rate);
}
float powerInOut(float t, float rate) {
    return inOutFrom(t, [rate](float x) { return powerIn(x, rate); });
}

float sineIn(float t) {
    // Past t = 1 the cosine turns negative and would push the result above 1.
    return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi / 2.0f);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2.0f);
}
float sineInOut(float t) {
    // Past t = 1 the cosine rises again and would pull the curve back down.
    return t >= 1.0f ? 1.0f : 0.5f * (1.0f - std::cos(kPi * t));
}

float quadraticIn(float t) {
    return t * t;
}
float quadraticOut(float t) {
    return outFrom(t, quadraticIn);
}
float quadraticInOut(float t) {
    return inOutFrom(t, quadraticIn);
}
float cubicIn(float t) {
    return t * t * t;
}
float cubicOut(float t) {
    return outFrom(t, cubicIn);
}
float cubicInOut(float t) {
    return inOutFrom(t, cubicIn);
}
float quarticIn(float t) {
    return t * t * t * t;
}
float quarticOut(float t) {
    return outFrom(t, quarticIn);
}
float quarticInOut(float t) {
    return inOutFrom(t, quarticIn);
}
float quinticIn(float t) {
    return t * t * t * t * t;
}
float quinticOut(float t) {
    return outFrom(t, quinticIn);
}
float quinticInOut(float t) {
    return inOutFrom(t, quinticIn);
}

float exponentialIn(float t) {
    return (std::exp2(10.0f * t) - 1.0f) / 1023.0f;
}
float exponentialOut(float t) {
    return outFrom(t, exponentialIn);
}
float exponentialInOut(float t) {
    return inOutFrom(t, exponentialIn);
}

// The square root is kept real for progress slightly outside [0, 1].
float circleIn(float t) {
    return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}
float circleOut(float t) {
    return outFrom(t, circleIn);
}
float circleInOut(float t) {
    return inOutFrom(t, circleIn);
}

float elasticIn(float t, float period) {
    // The formula misses the start: with period 0.3 it gives about -0.0005 at t = 0. Returning t
    // makes both ends exact.
    if (t <= 0.0f || t >= 1.0f) return t;
    // A quarter period of shift puts the sine at -1 when u = 0, so the swing arrives at 1. The
    // period is a divisor below and must not be 0.
    float shift = period / 4.0f;
    float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - shift) * 2.0f * kPi / period);
}
float elasticOut(float t, float period) {
    return 1.0f - elasticIn(1.0f - t, period);
}
float elasticInOut(float t, float period) {
    return inOutFrom(t, [period](float x) { return elasticIn(x, period); });
}

float backIn(float t) {
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}
float backOut(float t) {
    return outFrom(t, backIn);
}
float backInOut(float t) {
    return inOutFrom(t, [](float x) {
        return x * x * ((kBackInOutOvershoot + 1.0f) * x - kBackInOutOvershoot);
    });
}

// Four parabolas of equal steepness. The first reaches 1 at t = 1 / 2.75; the later ones are
// centred on their own lowest points, at 0.75, 0.9375 and 0.984375. For t = 0.5 the second arc
// gives 7.5625 * 0.04545^2 + 0.75, about 0.766.
float bounceOut(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    // The last arc would keep climbing above 1 from here.
    if (t >= 1.0f) return 1.0f;
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}
float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}
float bounceInOut(float t) {
    return inOutFrom(t, bounceIn);
}

float ease(TweenType type, float t) {
    using Curve = float (*)(float);
    // In the order of TweenType.
    // clang-format off
    static constexpr Curve kCurves[] = {
        [](float x) { return x; },
        sineIn, sineOut, sineInOut,
        quadraticIn, quadraticOut, quadraticInOut,
        cubicIn, cubicOut, cubicInOut,
        quarticIn, quarticOut, quarticInOut,
        quinticIn, quinticOut, quinticInOut,
        exponentialIn, exponentialOut, exponentialInOut,
        circleIn, circleOut, circleInOut,
        [](float x) { return elasticIn(x, kDefaultElasticPeriod); },
        [](float x) { return elasticOut(x, kDefaultElasticPeriod); },
        [](float x) { return elasticInOut(x, kDefaultElasticPeriod); },
        backIn, backOut, backInOut,
        bounceIn, bounceOut, bounceInOut,
    };
    // clang-format on
    static_assert(std::size(kCurves) == static_cast<size_t>(TweenType::BounceEaseInOut) + 1);
    // A negative enum value becomes a huge index, so the one comparison below rejects it too. The
    // assertion above checks only the table's length, not its order.
    auto index = static_cast<size_t>(type);
    return index < std::size(kCurves) ? kCurves[index](t) : t;
}

}  // namespace engine::tween
