#pragma once

#include <string>
#include <vector>

#include "engine/2d/sprites/AnimationFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A sequence of frames with the seconds each delay unit lasts, a loop count and whether a
// sprite gets its own frame back when the animation ends. Animate plays it.
class Animation : public Ref {
public:
    static Animation* create();
    // Every frame lasts one unit of `delayPerUnit` seconds.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0.0f, unsigned int loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops = 1);

    // Appends a frame of one delay unit.
    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of a file; a missing file adds nothing (log line).
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return _frames; }
    void setFrames(const std::vector<AnimationFrame*>& frames);
    float getTotalDelayUnits() const;
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float seconds);
    // One loop, in seconds.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    // Copies the frame list; frames themselves are shared.
    Animation* clone() const;

private:
    Animation() = default;

    std::vector<RefPtr<AnimationFrame>> _frames;
    float _delayPerUnit = 0.0f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
