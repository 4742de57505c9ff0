#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Curves that bounce like a dropped ball at the end (out) or the start (in).
class EaseBounceIn;
class EaseBounceOut;
class EaseBounceInOut;

class EaseBounceIn final : public CurveEase<EaseBounceIn, tween::bounceIn, EaseBounceOut> {};
class EaseBounceOut final : public CurveEase<EaseBounceOut, tween::bounceOut, EaseBounceIn> {};
class EaseBounceInOut final
    : public CurveEase<EaseBounceInOut, tween::bounceInOut, EaseBounceInOut> {};

}  // namespace engine
