#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/timeline/Timeline.h"

namespace engine::timeline {

// A named range of frames, both ends included.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// The scene editor's timeline animation: timelines of key frames per property and node, run
// as one action on the root of the animated tree at 60 frames a second times the speed.
// Starting binds each timeline to the nodes below the target whose user value is its action
// tag. Play a range (by frames or by animation name), once or looping; playing passes every
// key frame once per pass, so frame events fire once each. The action never finishes on its
// own: a finished range stays on its last frame until the action is stopped.
class ActionTimeline : public Action {
public:
    // The name that stands for the whole duration.
    static constexpr const char* kAllAnimationsName = "-- ALL --";
    static constexpr double kFramesPerSecond = 60.0;

    using FrameEventCallback = std::function<void(Frame*)>;
    using LastFrameCallback = std::function<void()>;

    static ActionTimeline* create();

    // --- content -------------------------------------------------------------------------
    void addTimeline(Timeline* timeline);
    void removeTimeline(Timeline* timeline);
    const std::vector<RefPtr<Timeline>>& getTimelines() const { return _timelines; }
    // Length in frames.
    int getDuration() const { return _duration; }
    void setDuration(int frames) { _duration = frames; }
    float getTimeSpeed() const { return _speed; }
    // Negative or non-finite speeds become 0.
    void setTimeSpeed(float speed);
    void addAnimationInfo(const AnimationInfo& info);
    void removeAnimationInfo(const std::string& name);
    bool isAnimationInfoExists(const std::string& name) const;
    // Null for an unknown name.
    const AnimationInfo* getAnimationInfo(const std::string& name) const;
    const std::map<std::string, AnimationInfo>& getAnimationInfos() const { return _infos; }

    // --- playing -------------------------------------------------------------------------
    // The named range, or the whole duration for kAllAnimationsName. An unknown name is
    // logged and plays nothing: the action stands still where it is.
    void play(const std::string& name, bool loop);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, int currentIndex, bool loop);
    void gotoFrameAndPause(int frameIndex);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }
    int getCurrentFrame() const { return _currentFrame; }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }

    // Called with each event frame that playing reaches.
    void setFrameEventCallFunc(FrameEventCallback callback) { _frameEvent = std::move(callback); }
    void clearFrameEventCallFunc() { _frameEvent = nullptr; }
    // Called each time a pass reaches the end of the range.
    void setLastFrameCallFunc(LastFrameCallback callback) { _lastFrame = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrame = nullptr; }
    void emitFrameEvent(Frame* frame);

    // --- action --------------------------------------------------------------------------
    ActionTimeline* clone() const override;
    // A timeline has no reverse: logged, null.
    ActionTimeline* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    ActionTimeline() = default;
    // Timelines, duration, speed and ranges go to `copy`; bindings and play state do not.
    void copyContentTo(ActionTimeline* copy) const;
    bool hasTimelinesWithTag(int actionTag) const;
    void bindTimelinesWithTag(int actionTag, Node* node);
    void unbindTimelines();

private:
    void bindTree(Node* node);
    void showFrame(int frameIndex);
    void advanceTo(int frameIndex);
    void reachEnd();

    std::vector<RefPtr<Timeline>> _timelines;
    std::map<std::string, AnimationInfo> _infos;
    int _duration = 0;
    float _speed = 1.0f;

    bool _playing = false;
    bool _loop = false;
    int _startFrame = 0;
    int _endFrame = 0;
    int _currentFrame = 0;
    // Frames since the range began counting, fractional between frames.
    double _time = 0.0;

    FrameEventCallback _frameEvent;
    LastFrameCallback _lastFrame;
};

}  // namespace engine::timeline
