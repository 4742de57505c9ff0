/*
 * Fixes FadeTo's end opacity at 255.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"
#include "engine/base/Create.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = autoreleased(new FadeIn());
    action->initWithOpacity(duration, 255);
    return action;
}

FadeIn* FadeIn::clone() const {
    return withSameTag(create(_duration));
}

FadeTo* FadeIn::reverse() const {
    // Works before the action has started, unlike FadeTo's reverse, because it does not need the
    // recorded start opacity.
    return FadeOut::create(_duration);
}

}  // namespace engine
