/*
 * Binds the circle tween functions to CurveEase, which supplies create, clone and reverse; the
 * forward declarations let a class name its reverse before that class is defined.
 */
#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Quarter-circle curves.
class EaseCircleActionIn;
class EaseCircleActionOut;
class EaseCircleActionInOut;

class EaseCircleActionIn final
    : public CurveEase<EaseCircleActionIn, tween::circleIn, EaseCircleActionOut> {};
class EaseCircleActionOut final
    : public CurveEase<EaseCircleActionOut, tween::circleOut, EaseCircleActionIn> {};
class EaseCircleActionInOut final
    : public CurveEase<EaseCircleActionInOut, tween::circleInOut, EaseCircleActionInOut> {};

}  // namespace engine
