#pragma once

#include <functional>
#include <vector>

#include "spine/Timeline.h"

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
    // How this entry combines with lower tracks (track 0 always starts from the setup pose).
    MixBlend getMixBlend() const { return _mixBlend; }
    void setMixBlend(MixBlend blend) { _mixBlend = blend; }
    // While this entry mixes in, the one it replaces keeps its full pose for properties both
    // key, instead of fading out under this one.
    bool getHoldPrevious() const { return _holdPrevious; }
    void setHoldPrevious(bool hold) { _holdPrevious = hold; }
    // While mixing out, attachment and draw-order keys still apply below these mix fractions.
    float getAttachmentThreshold() const { return _attachmentThreshold; }
    void setAttachmentThreshold(float threshold) { _attachmentThreshold = threshold; }
    float getDrawOrderThreshold() const { return _drawOrderThreshold; }
    void setDrawOrderThreshold(float threshold) { _drawOrderThreshold = threshold; }
    TrackEntry* getNext() const { return _next; }
    void setListener(AnimationStateListener listener) { _listener = std::move(listener); }

private:
    friend class AnimationState;
    friend class TrackPoser;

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
    MixBlend _mixBlend = MixBlend::Replace;
    bool _holdPrevious = false;
    float _attachmentThreshold = 0;
    float _drawOrderThreshold = 0;
    // Lowered when this entry interrupts a crossfade, so the pose does not jump.
    float _interruptAlpha = 1;
    // How each timeline blends, decided from what other entries key (see AnimationState).
    std::vector<unsigned char> _timelineModes;
    // Per rotate timeline: the total turn and the last difference, so a crossfade keeps
    // turning the way it started.
    std::vector<float> _timelinesRotation;
    // The animation an instant (zero-length) replacement came from: its properties return
    // to the setup pose on the next pose.
    const Animation* _replaced = nullptr;
    // Where event keys were last collected up to.
    bool _applied = false;
    float _appliedTime = 0;
    int _loopsCompleted = 0;
};

}  // namespace spine
