#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Sine curves: a gentle start or stop.
class EaseSineIn;
class EaseSineOut;
class EaseSineInOut;

class EaseSineIn final : public CurveEase<EaseSineIn, tween::sineIn, EaseSineOut> {};
class EaseSineOut final : public CurveEase<EaseSineOut, tween::sineOut, EaseSineIn> {};
class EaseSineInOut final : public CurveEase<EaseSineInOut, tween::sineInOut, EaseSineInOut> {};

}  // namespace engine
