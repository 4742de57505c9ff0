#pragma once

#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace engine {

// One frame of an animation: the picture and how long it shows, in delay units (the
// animation gives the seconds per unit). User info travels with the frame for tools.
class AnimationFrame : public Ref {
public:
    // Null (with a log line) without a sprite frame.
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits,
                                  const ValueMap& userInfo = {});

    SpriteFrame* getSpriteFrame() const { return _spriteFrame.get(); }
    void setSpriteFrame(SpriteFrame* frame) { _spriteFrame = frame; }
    float getDelayUnits() const { return _delayUnits; }
    // Negative delays count as 0.
    void setDelayUnits(float units);
    const ValueMap& getUserInfo() const { return _userInfo; }
    void setUserInfo(const ValueMap& info) { _userInfo = info; }

    // Shares the sprite frame.
    AnimationFrame* clone() const;

private:
    AnimationFrame() = default;

    RefPtr<SpriteFrame> _spriteFrame;
    float _delayUnits = 0.0f;
    ValueMap _userInfo;
};

}  // namespace engine
