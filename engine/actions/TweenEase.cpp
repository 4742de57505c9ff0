/*
 * Maps an easing type to a wrapper around an interval action: one switch picks the class and hands
 * it the action. The result is either an ease action or, for Linear and for values without a case,
 * the very pointer passed in. Callers must therefore go on with the returned pointer and cannot
 * assume that a wrapper was added.
 */
#include "engine/actions/TweenEase.h"

#include "engine/actions/EaseBack.h"
#include "engine/actions/EaseBounce.h"
#include "engine/actions/EaseCircle.h"
#include "engine/actions/EaseCubic.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/EaseExponential.h"
#include "engine/actions/EaseQuadratic.h"
#include "engine/actions/EaseQuartic.h"
#include "engine/actions/EaseQuintic.h"
#include "engine/actions/EaseSine.h"

namespace engine {

ActionInterval* createTweenEase(TweenType type, ActionInterval* action) {
    // Checked before the switch, so that no ease factory is handed null from here.
    if (!action) return nullptr;
    switch (type) {
        // Linear leaves progress unchanged, so a wrapper would add nothing.
        case TweenType::Linear:
            return action;
        case TweenType::SineEaseIn:
            return EaseSineIn::create(action);
        case TweenType::SineEaseOut:
            return EaseSineOut::create(action);
        case TweenType::SineEaseInOut:
            return EaseSineInOut::create(action);
        // Class names do not follow one pattern: the Quad, Cubic, Quart, Quint and Circ types map
        // to classes with Action in their names, while Sine, Expo, Elastic, Back and Bounce do
        // not.
        case TweenType::QuadEaseIn:
            return EaseQuadraticActionIn::create(action);
        case TweenType::QuadEaseOut:
            return EaseQuadraticActionOut::create(action);
        case TweenType::QuadEaseInOut:
            return EaseQuadraticActionInOut::create(action);
        case TweenType::CubicEaseIn:
            return EaseCubicActionIn::create(action);
        case TweenType::CubicEaseOut:
            return EaseCubicActionOut::create(action);
        case TweenType::CubicEaseInOut:
            return EaseCubicActionInOut::create(action);
        case TweenType::QuartEaseIn:
            return EaseQuarticActionIn::create(action);
        case TweenType::QuartEaseOut:
            return EaseQuarticActionOut::create(action);
        case TweenType::QuartEaseInOut:
            return EaseQuarticActionInOut::create(action);
        case TweenType::QuintEaseIn:
            return EaseQuinticActionIn::create(action);
        case TweenType::QuintEaseOut:
            return EaseQuinticActionOut::create(action);
        case TweenType::QuintEaseInOut:
            return EaseQuinticActionInOut::create(action);
        case TweenType::ExpoEaseIn:
            return EaseExponentialIn::create(action);
        case TweenType::ExpoEaseOut:
            return EaseExponentialOut::create(action);
        case TweenType::ExpoEaseInOut:
            return EaseExponentialInOut::create(action);
        case TweenType::CircEaseIn:
            return EaseCircleActionIn::create(action);
        case TweenType::CircEaseOut:
            return EaseCircleActionOut::create(action);
        case TweenType::CircEaseInOut:
            return EaseCircleActionInOut::create(action);
        // As with the other families, only the action is passed, so the type is the sole easing
        // choice a caller has here.
        case TweenType::ElasticEaseIn:
            return EaseElasticIn::create(action);
        case TweenType::ElasticEaseOut:
            return EaseElasticOut::create(action);
        case TweenType::ElasticEaseInOut:
            return EaseElasticInOut::create(action);
        case TweenType::BackEaseIn:
            return EaseBackIn::create(action);
        case TweenType::BackEaseOut:
            return EaseBackOut::create(action);
        case TweenType::BackEaseInOut:
            return EaseBackInOut::create(action);
        case TweenType::BounceEaseIn:
            return EaseBounceIn::create(action);
        case TweenType::BounceEaseOut:
            return EaseBounceOut::create(action);
        case TweenType::BounceEaseInOut:
            return EaseBounceInOut::create(action);
    }
    // Reached only when the value matches no case, such as an out-of-range number cast to
    // TweenType; the action then plays without easing instead of being lost.
    return action;
}

}  // namespace engine
