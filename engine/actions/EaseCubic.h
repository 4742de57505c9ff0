/*
 * Pairs each cubic tween function with the class that plays it backwards, leaving the behaviour to
 * CurveEase.
 */
#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Power-of-three curves.
class EaseCubicActionIn;
class EaseCubicActionOut;
class EaseCubicActionInOut;

class EaseCubicActionIn final
    : public CurveEase<EaseCubicActionIn, tween::cubicIn, EaseCubicActionOut> {};
class EaseCubicActionOut final
    : public CurveEase<EaseCubicActionOut, tween::cubicOut, EaseCubicActionIn> {};
// Passes itself as Reversed, so reversing it wraps the reversed inner action in the same curve.
class EaseCubicActionInOut final
    : public CurveEase<EaseCubicActionInOut, tween::cubicInOut, EaseCubicActionInOut> {};

}  // namespace engine
