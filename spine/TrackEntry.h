#pragma once

#include <functional>

namespace spine {

class Animation;
class TrackEntry;
struct Event;

// What happened to a track entry: it became current (Start), was replaced (Interrupt), is no
// longer applied (End), finished a loop or its single play (Complete), is about to be freed
// (Dispose), or passed an event key (Event).
enum class EventType { Start, Interrupt, End, Complete, Dispose, Event };

// Called with the track index; `event` is set for EventType::Event only; `loopCount` is the
// number of loops completed so far (for Complete).
using AnimationStateListener = std::function<void(int trackIndex, EventType type, TrackEntry* entry,
                                                  const Event* event, int loopCount)>;

// One animation played on a track. Owned by the animation state; valid until its Dispose
// notification has been delivered.
class TrackEntry {
public:
    int getTrackIndex() const { return _trackIndex; }
    const Animation* getAnimation() const { return _animation; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Seconds before a queued entry starts, in the previous entry's track time.
    float getDelay() const { return _delay; }
    void setDelay(float delay) { _delay = delay; }
    // Seconds played, scaled by the time scales; setting it seeks.
    float getTrackTime() const { return _trackTime; }
    void setTrackTime(float time) { _trackTime = time; }
    // The track time wrapped (looping) or clamped into the animation.
    float getAnimationTime() const;
    bool isComplete() const;
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }
    float getAlpha() const { return _alpha; }
    void setAlpha(float alpha) { _alpha = alpha; }
    // Crossfade time from the entry this one replaces; change it before the entry starts.
    float getMixDuration() const { return _mixDuration; }
    void setMixDuration(float seconds) { _mixDuration = seconds; }
    float getMixTime() const { return _mixTime; }
    TrackEntry* getMixingFrom() const { return _mixingFrom; }
    TrackEntry* getNext() const { return _next; }
    void setListener(AnimationStateListener listener) { _listener = std::move(listener); }

private:
    friend class AnimationState;

    int _trackIndex = 0;
    const Animation* _animation = nullptr;
    bool _loop = false;
    float _delay = 0;
    float _trackTime = 0;
    float _timeScale = 1;
    float _alpha = 1;
    float _mixDuration = 0;
    float _mixTime = 0;
    TrackEntry* _mixingFrom = nullptr;
    TrackEntry* _next = nullptr;
    AnimationStateListener _listener;
    // Where event keys were last collected up to.
    bool _applied = false;
    float _appliedTime = 0;
    int _loopsCompleted = 0;
};

}  // namespace spine
