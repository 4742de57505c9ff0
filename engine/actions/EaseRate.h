#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Power curves with a chosen rate: in is t^rate, out plays it backwards, so the reverse of an
// ease-in is the ease-out of the reversed action with the same rate. Rate 1 is linear.
class EaseIn;
class EaseOut;
class EaseInOut;

template <typename Self, float (*Curve)(float, float), typename Reversed>
class RateEase : public ParameterEase<Self, Curve, Reversed> {
public:
    static constexpr float kFallbackParameter = 1.0f;
    float getRate() const { return this->_parameter; }
};

class EaseIn final : public RateEase<EaseIn, tween::powerIn, EaseOut> {};
class EaseOut final : public RateEase<EaseOut, tween::powerOut, EaseIn> {};
class EaseInOut final : public RateEase<EaseInOut, tween::powerInOut, EaseInOut> {};

}  // namespace engine
