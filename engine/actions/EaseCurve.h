#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

// The shared body of the named ease actions: `Self` is the concrete class, `Curve` its easing
// function and `Reversed` the class whose curve plays this one backwards (in <-> out, in-out
// <-> in-out). Concrete classes are one line each, grouped by curve family (EaseSine.h, ...).
template <typename Self, float (*Curve)(float), typename Reversed>
class CurveEase : public ActionEase {
public:
    // Null (logged) when `action` is null.
    static Self* create(ActionInterval* action) {
        return initAndAutorelease(new Self(), &Self::initWithAction, action);
    }

    ActionEase* clone() const override { return withSameTag(Self::create(_inner->clone())); }
    ActionEase* reverse() const override {
        ActionInterval* inner = reversedInner();
        return inner ? Reversed::create(inner) : nullptr;
    }

protected:
    float ease(float progress) const override { return Curve(progress); }
};

// Same, for curves with a parameter (a rate, a period). A parameter that is not a positive
// number is replaced by `Self::kFallbackParameter`, with a warning.
template <typename Self, float (*Curve)(float, float), typename Reversed>
class ParameterEase : public ActionEase {
public:
    static Self* create(ActionInterval* action, float parameter) {
        auto* ease = initAndAutorelease(new Self(), &Self::initWithAction, action);
        if (!ease) return nullptr;
        ease->_parameter = checkedParameter(parameter);
        return ease;
    }

    ActionEase* clone() const override {
        return withSameTag(Self::create(_inner->clone(), _parameter));
    }
    ActionEase* reverse() const override {
        ActionInterval* inner = reversedInner();
        return inner ? Reversed::create(inner, _parameter) : nullptr;
    }

protected:
    float ease(float progress) const override { return Curve(progress, _parameter); }

    float _parameter = 1.0f;

private:
    static float checkedParameter(float parameter) {
        if (std::isfinite(parameter) && parameter > 0.0f) return parameter;
        logWarning("Action", "ease parameter %f is not positive, using %f",
                   static_cast<double>(parameter), static_cast<double>(Self::kFallbackParameter));
        return Self::kFallbackParameter;
    }
};

}  // namespace engine
