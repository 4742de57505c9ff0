/*
 * Defines three ease actions by template arguments alone: the class itself, its curve and its
 * reverse.
 */
#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Power-of-two curves.
class EaseQuadraticActionIn;
// Declared ahead because EaseQuadraticActionIn names it as a template argument before its
// definition.
class EaseQuadraticActionOut;
class EaseQuadraticActionInOut;

class EaseQuadraticActionIn final
    : public CurveEase<EaseQuadraticActionIn, tween::quadraticIn, EaseQuadraticActionOut> {};
class EaseQuadraticActionOut final
    : public CurveEase<EaseQuadraticActionOut, tween::quadraticOut, EaseQuadraticActionIn> {};
class EaseQuadraticActionInOut final
    : public CurveEase<EaseQuadraticActionInOut, tween::quadraticInOut, EaseQuadraticActionInOut> {
};

}  // namespace engine
