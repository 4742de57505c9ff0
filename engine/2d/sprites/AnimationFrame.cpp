/*
 * Creates and copies single animation frames, with create() as the one place that checks for a
 * sprite frame and sets the fields.
 */
#include "engine/2d/sprites/AnimationFrame.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits,
                                       const ValueMap& userInfo) {
    if (!spriteFrame) {
        logError("Animation", "an animation frame needs a sprite frame");
        return nullptr;
    }
    auto* frame = autoreleased(new AnimationFrame());
    frame->_spriteFrame = spriteFrame;
    frame->setDelayUnits(delayUnits);
    frame->_userInfo = userInfo;
    return frame;
}

void AnimationFrame::setDelayUnits(float units) {
    // The finite test also stops infinity, which would otherwise make the animation's total
    // infinite.
    _delayUnits = std::isfinite(units) && units > 0.0f ? units : 0.0f;
}

AnimationFrame* AnimationFrame::clone() const {
    // Gives null if setSpriteFrame() has cleared the picture, because create() refuses that.
    return create(_spriteFrame.get(), _delayUnits, _userInfo);
}

}  // namespace engine
