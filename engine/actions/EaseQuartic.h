/*
 * Turns the quartic tween functions into action classes with empty bodies, since CurveEase applies
 * the curve.
 */
#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Power-of-four curves.
class EaseQuarticActionIn;
class EaseQuarticActionOut;
class EaseQuarticActionInOut;

class EaseQuarticActionIn final
    : public CurveEase<EaseQuarticActionIn, tween::quarticIn, EaseQuarticActionOut> {};
// Reversing gives an EaseQuarticActionIn around the reversed inner action, or null if there is no
// reversed inner action.
class EaseQuarticActionOut final
    : public CurveEase<EaseQuarticActionOut, tween::quarticOut, EaseQuarticActionIn> {};
class EaseQuarticActionInOut final
    : public CurveEase<EaseQuarticActionInOut, tween::quarticInOut, EaseQuarticActionInOut> {};

}  // namespace engine
