/*
 * Makes ease actions from the quintic tween functions through CurveEase, with in and out naming
 * each other as reverse.
 */
#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Power-of-five curves.
class EaseQuinticActionIn;
class EaseQuinticActionOut;
class EaseQuinticActionInOut;

// The curve is a template argument, so it is fixed at compile time and not stored per action.
class EaseQuinticActionIn final
    : public CurveEase<EaseQuinticActionIn, tween::quinticIn, EaseQuinticActionOut> {};
class EaseQuinticActionOut final
    : public CurveEase<EaseQuinticActionOut, tween::quinticOut, EaseQuinticActionIn> {};
class EaseQuinticActionInOut final
    : public CurveEase<EaseQuinticActionInOut, tween::quinticInOut, EaseQuinticActionInOut> {};

}  // namespace engine
