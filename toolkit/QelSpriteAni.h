#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "toolkit/QelSprite.h"

namespace engine {
class Action;
class Animation;
}  // namespace engine

// A sprite that plays a frame animation built from a numbered series of picture files.
class QelSpriteAni : public QelSprite {
public:
    // The tag of the playing action.
    static constexpr int kAniActionTag = 1331;

    // Null when the picture cannot be loaded.
    static QelSpriteAni* create(const char* file);
    using QelSprite::init;
    bool init(const char* file);

    // Frames prefix + (start + k) zero-padded to `width` digits + ".png", k < count; missing
    // pictures are left out (log line). Stops whatever plays.
    void initAni(const std::string& prefix, int count, float delayPerUnit, unsigned int loops,
                 bool restoreFrame, int start, int width);
    // Replaces what plays (same tag).
    void playAni(bool repeatForever, bool restoreFirst, bool reverse);
    void playAni(engine::Action* action, bool restoreFirst);
    void stopAni(bool restore);
    // Shows the sprite's own picture again.
    void restoreToOriginalFrame();
    engine::Animation* getAnimation() const { return _animation.get(); }

private:
    QelSpriteAni() = default;

    engine::RefPtr<engine::Animation> _animation;
};
