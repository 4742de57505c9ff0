#pragma once

#include <vector>

#include "engine/2d/sprites/Animation.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite;
class SpriteFrame;

// Plays an animation on a sprite: each frame is shown from the moment its share of the
// duration begins, every loop from the first frame again. With "restore original frame"
// the sprite gets its own frame back when the action stops. Reversed, the frames run
// backwards.
class Animate : public ActionInterval {
public:
    // Null (with a log line) without an animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }
    // Index of the frame shown last; -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrameIndex; }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    Animate() = default;
    void initWithAnimation(Animation* animation);
    void showFramesUpTo(float loopProgress);

    RefPtr<Animation> _animation;
    // Where each frame starts, as a fraction of one loop.
    std::vector<float> _splitTimes;
    RefPtr<SpriteFrame> _originalFrame;
    Sprite* _sprite = nullptr;
    size_t _nextFrame = 0;
    int _currentFrameIndex = -1;
    unsigned int _executedLoops = 0;
};

}  // namespace engine
