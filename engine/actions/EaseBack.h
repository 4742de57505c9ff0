#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Curves that pull back (about 10 %) before going, or overshoot before settling.
class EaseBackIn;
class EaseBackOut;
class EaseBackInOut;

class EaseBackIn final : public CurveEase<EaseBackIn, tween::backIn, EaseBackOut> {};
class EaseBackOut final : public CurveEase<EaseBackOut, tween::backOut, EaseBackIn> {};
class EaseBackInOut final : public CurveEase<EaseBackInOut, tween::backInOut, EaseBackInOut> {};

}  // namespace engine
