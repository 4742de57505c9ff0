/*
 * Maps the progress of a timed action onto the frames of a sprite. initWithAnimation() works out
 * where each frame starts within one loop; update() finds the current loop and the position in it,
 * and showFramesUpTo() sets the frames whose start has been reached. _nextFrame only moves forward
 * within a loop, so progress that falls back inside it changes nothing.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "Animate";

// A loop count of 0 plays once.
unsigned int loopsOf(const Animation& animation) {
    return std::max(animation.getLoops(), 1u);
}

}  // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logError(kTag, "Animate needs an animation");
        return nullptr;
    }
    auto* action = autoreleased(new Animate());
    action->initWithAnimation(animation);
    return action;
}

void Animate::initWithAnimation(Animation* animation) {
    _animation = animation;
    initWithDuration(animation->getDuration() * static_cast<float>(loopsOf(*animation)));
    float totalUnits = animation->getTotalDelayUnits();
    float units = 0.0f;
    _splitTimes.clear();
    for (const RefPtr<AnimationFrame>& frame : animation->getFrames()) {
        // Delay units 1, 2, 1 give starts of 0, 0.25 and 0.75. With no units at all, every frame
        // starts at 0 and the last one stays visible.
        _splitTimes.push_back(totalUnits > 0.0f ? units / totalUnits : 0.0f);
        units += frame->getDelayUnits();
    }
}

Animate* Animate::clone() const {
    // The copy plays the same Animation object, not a duplicate of it.
    return withSameTag(create(_animation.get()));
}

Animate* Animate::reverse() const {
    std::vector<AnimationFrame*> frames;
    const auto& own = _animation->getFrames();
    for (auto it = own.rbegin(); it != own.rend(); ++it) frames.push_back(it->get());
    Animation* reversed =
        Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    if (target && !_sprite) logError(kTag, "the target is not a sprite; nothing will change");
    // Cleared first, so a second run cannot restore a frame saved by an earlier one.
    _originalFrame = nullptr;
    if (_sprite && _animation->getRestoreOriginalFrame())
        _originalFrame = _sprite->getSpriteFrame();
    _nextFrame = 0;
    _currentFrameIndex = -1;
    _executedLoops = 0;
}

void Animate::stop() {
    if (_sprite && _originalFrame) _sprite->setSpriteFrame(_originalFrame.get());
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float progress) {
    if (!_sprite || _splitTimes.empty()) return;
    float loopProgress = progress;
    // At the very end no new loop begins: the last frame stays.
    if (progress < 1.0f) {
        // With 2 loops, progress 0.75 gives 1.5: loop number 1, halfway through.
        float loops = progress * static_cast<float>(loopsOf(*_animation));
        auto loopNumber = static_cast<unsigned int>(loops);
        // Frames of the previous loop that were not yet shown are skipped.
        if (loopNumber > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loopNumber;
        }
        // Just below 1, the product can round up to the loop count; the cap keeps this in the last
        // loop.
        loopNumber = std::min(loopNumber, loopsOf(*_animation) - 1);
        loopProgress = loops - static_cast<float>(loopNumber);
    }
    showFramesUpTo(loopProgress);
}

void Animate::showFramesUpTo(float loopProgress) {
    // Summed frame deltas fall a hair short of exact frame boundaries.
    float slack = _duration > 0.0f ? static_cast<float>(kTimeEpsilon) / _duration : 0.0f;
    const auto& frames = _animation->getFrames();
    // A long step may pass several frames; each is set in turn and the last one remains.
    while (_nextFrame < frames.size() && _splitTimes[_nextFrame] <= loopProgress + slack) {
        _sprite->setSpriteFrame(frames[_nextFrame]->getSpriteFrame());
        _currentFrameIndex = static_cast<int>(_nextFrame);
        ++_nextFrame;
    }
}

}  // namespace engine
