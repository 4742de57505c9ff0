#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Exponential curves: a very slow start or a very sudden stop.
class EaseExponentialIn;
class EaseExponentialOut;
class EaseExponentialInOut;

class EaseExponentialIn final
    : public CurveEase<EaseExponentialIn, tween::exponentialIn, EaseExponentialOut> {};
class EaseExponentialOut final
    : public CurveEase<EaseExponentialOut, tween::exponentialOut, EaseExponentialIn> {};
class EaseExponentialInOut final
    : public CurveEase<EaseExponentialInOut, tween::exponentialInOut, EaseExponentialInOut> {};

}  // namespace engine
