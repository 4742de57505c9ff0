#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "spine/Event.h"
#include "spine/Timeline.h"
#include "spine/TrackEntry.h"
#include "spine/TrackPoser.h"

namespace spine {

class Animation;
class AnimationStateData;
class Skeleton;

// Plays animations on numbered tracks over a skeleton: higher tracks are applied over lower
// ones, each track crossfades from its previous entry over the mix duration, and queued
// entries start when their delay is reached. Notifications are delivered after the call
// that caused them (update, apply, set/add/clear), in the order they happened.
//
// A track keeps one crossfade level: an entry replaced while it was still fading in ends
// together with the entry it was fading from.
class AnimationState {
public:
    explicit AnimationState(const AnimationStateData& data);
    // Frees every entry without notifications: listeners may be gone already.
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const AnimationStateData& getData() const { return _data; }

    // Advances every track by `delta` seconds times the time scales; a negative time scale
    // plays backwards.
    void update(float delta);
    // Poses the skeleton from the tracks; false when no track had anything to apply.
    bool apply(Skeleton& skeleton);

    // Replaces the track's entry (and drops its queue). Null when the name is unknown.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    // Queues after the track's last entry. A delay <= 0 starts it when the last entry ends
    // (at the end of its current loop when looping), earlier by the mix duration, and moved by
    // the delay. Null when the name is unknown.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    // Fades the track out to the setup pose (track 0) or to the lower tracks.
    TrackEntry* setEmptyAnimation(int track, float mixDuration);
    TrackEntry* addEmptyAnimation(int track, float mixDuration, float delay);
    void clearTrack(int track);
    void clearTracks();

    // The track's current entry, or null.
    TrackEntry* getCurrent(int track) const;
    size_t getTrackCount() const { return _tracks.size(); }
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }
    void setListener(AnimationStateListener listener) { _listener = std::move(listener); }

    // The animation of empty entries: no timelines, no duration.
    static const Animation& emptyAnimation();

private:
    struct Notification {
        EventType type;
        TrackEntry* entry;
        Event event;
        int loopCount;
    };

    TrackEntry* newEntry(int track, const Animation& animation, bool loop,
                         const TrackEntry* previous);
    TrackEntry* start(int track, const Animation& animation, bool loop, float mixDuration);
    TrackEntry* enqueue(int track, const Animation& animation, bool loop, float delay,
                        const float* mixDuration);
    TrackEntry* lastQueued(int track) const;
    void setCurrent(int track, TrackEntry* entry, bool interrupted);
    void updateEntry(int track, TrackEntry& entry, float delta);
    void updateMixing(TrackEntry& entry, float delta);
    void endMixing(TrackEntry& entry);
    void queueTimedEvents(TrackEntry& entry);
    void queueLoopingEvents(TrackEntry& entry, float last, float now, bool includeStart);
    void queueEvents(TrackEntry& entry, float from, float to, bool includeFrom);
    void finish(TrackEntry* entry);
    void disposeQueue(TrackEntry* first);
    void notify(EventType type, TrackEntry* entry, int loopCount = 0);
    void drain();
    void freeEntry(TrackEntry* entry);

    const AnimationStateData& _data;
    std::vector<TrackEntry*> _tracks;
    std::vector<std::unique_ptr<TrackEntry>> _entries;
    std::vector<Notification> _notifications;
    std::vector<Event> _collected;
    AnimationStateListener _listener;
    float _timeScale = 1;
    bool _draining = false;
    TrackPoser _poser;
    // Timeline modes are recomputed before the next pose.
    bool _animationsChanged = false;
};

}  // namespace spine
