/*
 * Builds and edits a list of timed frames. The routes that add a picture narrow down to
 * addSpriteFrame(): a file becomes a texture, a texture with a rectangle becomes a sprite frame,
 * and that is wrapped in an AnimationFrame of one unit. Null frames are kept out on the way in,
 * which lets the timing code use each entry unchecked.
 */
#include "engine/2d/sprites/Animation.h"

#include <cmath>

#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = autoreleased(new Animation());
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned int loops) {
    Animation* animation = create();
    // Null entries are logged and skipped, so the animation can end up with fewer frames than the
    // list passed in.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->_loops = loops;
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops) {
    Animation* animation = create();
    animation->setFrames(frames);
    animation->setDelayPerUnit(delayPerUnit);
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // AnimationFrame::create() returns null for a null sprite frame and logs it, so nothing more
    // is reported here.
    if (AnimationFrame* animationFrame = AnimationFrame::create(frame, 1.0f)) {
        _frames.emplace_back(animationFrame);
    }
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        logError("Animation", "no frame added: %s cannot be loaded", filename.c_str());
        return;
    }
    Size size = texture->getContentSize();
    addSpriteFrameWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        logError("Animation", "no frame added: no texture");
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::setFrames(const std::vector<AnimationFrame*>& frames) {
    _frames.clear();
    for (AnimationFrame* frame : frames) {
        if (frame) _frames.emplace_back(frame);
    }
}

// A sum of units, not seconds: three frames of 1 unit at 0.1 seconds per unit total 3 here and
// last about 0.3 seconds.
float Animation::getTotalDelayUnits() const {
    float total = 0.0f;
    for (const RefPtr<AnimationFrame>& frame : _frames) total += frame->getDelayUnits();
    return total;
}

void Animation::setDelayPerUnit(float seconds) {
    // NaN, infinity and negative values become 0, so a bad delay cannot spread into getDuration().
    _delayPerUnit = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // Copies the references, not the frames: a delay changed on a shared frame shows in both
    // animations, while adding or removing frames affects only one.
    copy->_frames = _frames;
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

}  // namespace engine
