#pragma once

namespace engine {

// The easing curves used by the ease actions and by timeline frames. Each maps progress
// t in [0, 1] to eased progress, with f(0) = 0 and f(1) = 1; elastic and back curves leave
// [0, 1] in between. An "out" curve is its "in" curve played backwards: out(t) = 1 - in(1 - t).
// clang-format off
enum class TweenType {
    Linear = 0,
    SineEaseIn, SineEaseOut, SineEaseInOut,
    QuadEaseIn, QuadEaseOut, QuadEaseInOut,
    CubicEaseIn, CubicEaseOut, CubicEaseInOut,
    QuartEaseIn, QuartEaseOut, QuartEaseInOut,
    QuintEaseIn, QuintEaseOut, QuintEaseInOut,
    ExpoEaseIn, ExpoEaseOut, ExpoEaseInOut,
    CircEaseIn, CircEaseOut, CircEaseInOut,
    ElasticEaseIn, ElasticEaseOut, ElasticEaseInOut,
    BackEaseIn, BackEaseOut, BackEaseInOut,
    BounceEaseIn, BounceEaseOut, BounceEaseInOut,
};
// clang-format on

namespace tween {

constexpr float kDefaultElasticPeriod = 0.3f;

// Powers: in is t^rate; rate 2..5 are the quadratic to quintic curves.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float quarticIn(float t);
float quarticOut(float t);
float quarticInOut(float t);
float quinticIn(float t);
float quinticOut(float t);
float quinticInOut(float t);
// Scaled so that both ends are exact: (2^(10t) - 1) / 1023.
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float circleIn(float t);
float circleOut(float t);
float circleInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// The curve of `type`; elastic curves use the default period. Unknown types are linear.
float ease(TweenType type, float t);

}  // namespace tween
}  // namespace engine
