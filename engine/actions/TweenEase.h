#pragma once

#include "engine/actions/TweenFunction.h"

namespace engine {

class ActionInterval;

// Wraps `action` in the ease action of `type` (EaseSineIn for SineEaseIn, ...). Linear and
// unknown types answer `action` itself; a null action answers null. For readers of animation
// documents that name their easing by number.
ActionInterval* createTweenEase(TweenType type, ActionInterval* action);

}  // namespace engine
