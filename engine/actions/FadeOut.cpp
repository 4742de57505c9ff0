/*
 * Fixes FadeTo's end opacity at 0 and inherits the stepping.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = autoreleased(new FadeOut());
    action->initWithOpacity(duration, 0);
    return action;
}

FadeOut* FadeOut::clone() const {
    return withSameTag(create(_duration));
}

FadeTo* FadeOut::reverse() const {
    // Fades to 255, not to the recorded start: a fade out from 128 reverses to full opacity.
    return FadeIn::create(_duration);
}

}  // namespace engine
