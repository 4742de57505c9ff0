#pragma once

#include "engine/actions/EaseCurve.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Power curves with a chosen rate: in is t^rate, out plays it backwards, so the reverse of an
// ease-in is the ease-out of the reversed action with the same rate. Rate 1 is linear.
class EaseIn;
class EaseOut;
class EaseInOut;

class EaseIn final : public ParameterEase<EaseIn, tween::powerIn, EaseOut, 1.0f> {
public:
    float getRate() const { return _parameter; }
};
class EaseOut final : public ParameterEase<EaseOut, tween::powerOut, EaseIn, 1.0f> {
public:
    float getRate() const { return _parameter; }
};
class EaseInOut final : public ParameterEase<EaseInOut, tween::powerInOut, EaseInOut, 1.0f> {
public:
    float getRate() const { return _parameter; }
};

}  // namespace engine
