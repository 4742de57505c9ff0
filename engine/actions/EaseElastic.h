#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Springy curves that swing past the end (out) or wind up before the start (in); a shorter
// period swings faster. The period defaults to 0.3.
class EaseElasticIn;
class EaseElasticOut;
class EaseElasticInOut;

template <typename Self, float (*Curve)(float, float), typename Reversed>
class ElasticEase : public ParameterEase<Self, Curve, Reversed> {
public:
    static constexpr float kFallbackParameter = tween::kDefaultElasticPeriod;

    using ParameterEase<Self, Curve, Reversed>::create;
    static Self* create(ActionInterval* action) {
        return create(action, tween::kDefaultElasticPeriod);
    }
    float getPeriod() const { return this->_parameter; }
};

class EaseElasticIn final : public ElasticEase<EaseElasticIn, tween::elasticIn, EaseElasticOut> {};
class EaseElasticOut final : public ElasticEase<EaseElasticOut, tween::elasticOut, EaseElasticIn> {
};
class EaseElasticInOut final
    : public ElasticEase<EaseElasticInOut, tween::elasticInOut, EaseElasticInOut> {};

}  // namespace engine
