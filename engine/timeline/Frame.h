#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;

namespace timeline {

class Timeline;

// One key frame of a timeline. Entering it sets its value on the timeline's node; between it
// and the next key frame a tweened frame blends the two values with its easing.
class Frame : public Ref {
public:
    // The editor's own curve: a cubic Bézier through the easing parameters.
    static constexpr int kCustomEasing = -1;

    int getFrameIndex() const { return _frameIndex; }
    void setFrameIndex(int index) { _frameIndex = index; }
    bool isTween() const { return _tween; }
    void setTween(bool tween) { _tween = tween; }
    int getTweenType() const { return _tweenType; }
    void setTweenType(int type) { _tweenType = type; }
    const std::vector<float>& getEasingParams() const { return _easingParams; }
    void setEasingParams(const std::vector<float>& params) { _easingParams = params; }

    Timeline* getTimeline() const { return _timeline; }
    void setTimeline(Timeline* timeline) { _timeline = timeline; }
    // The timeline's node, or null while the timeline is unbound.
    Node* getNode() const;

    // The timeline reached this frame while standing at `currentFrameIndex` (the frame's own
    // index when playing passes it, another index when a jump lands behind it).
    virtual void onEnter(Frame* next, int currentFrameIndex) {}
    // Blends toward `next` by `percent` (0 to 1) through this frame's easing.
    void tweenTo(Frame* next, float percent);
    // A fresh copy, not attached to any timeline.
    virtual Frame* clone() const = 0;

protected:
    Frame() = default;
    // `percent` is already eased.
    virtual void onApply(Frame* next, float percent) {}
    template <typename T>
    T* cloneWithBase(T* copy) const {
        copy->_frameIndex = _frameIndex;
        copy->_tween = _tween;
        copy->_tweenType = _tweenType;
        copy->_easingParams = _easingParams;
        copy->autorelease();
        return copy;
    }

private:
    float easedPercent(float percent) const;

    int _frameIndex = 0;
    bool _tween = true;
    int _tweenType = 0;
    std::vector<float> _easingParams;
    Timeline* _timeline = nullptr;
};

}  // namespace timeline
}  // namespace engine
