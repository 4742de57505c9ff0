/*
 * Runs the playback state of each track: update moves time, fades and queue hand-overs forward,
 * then apply poses the skeleton and collects the events the time passed. Entries are owned by one
 * list, while tracks, queue links and fade links are plain pointers into it. Changes are recorded
 * as notifications and delivered by drain at the end of a public call. An entry is freed only
 * after its Dispose notification has been delivered, so pointers in earlier notifications stay
 * valid until then.
 */
#include "spine/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "spine/Animation.h"
#include "spine/AnimationStateData.h"
#include "spine/EventTimeline.h"
#include "spine/SkeletonData.h"

namespace spine {
namespace {

// A jump over more loops than this (a stall, a seek) replays only the last ones' events.
constexpr int kMaxReplayedLoops = 4;

}  // namespace

AnimationState::AnimationState(const AnimationStateData& data) : _data(data) {}

AnimationState::~AnimationState() = default;

const Animation& AnimationState::emptyAnimation() {
    // One shared instance that lives until the program ends, so entries can keep its address and
    // it works as a stable key in the mix table.
    static const Animation kEmpty("<empty>", {}, 0);
    return kEmpty;
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[track];
}

TrackEntry* AnimationState::newEntry(int track, const Animation& animation, bool loop,
                                     const TrackEntry* previous) {
    auto entry = std::make_unique<TrackEntry>();
    entry->_trackIndex = track;
    entry->_animation = &animation;
    entry->_loop = loop;
    // With no previous entry there is nothing to fade from, so the mix is 0.
    entry->_mixDuration = previous ? _data.getMix(previous->_animation, &animation) : 0;
    // Each entry has its own heap allocation, so its address stays the same when this vector
    // grows.
    _entries.push_back(std::move(entry));
    return _entries.back().get();
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    return setAnimation(track, _data.getSkeletonData().findAnimation(name), loop);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
    if (!animation || track < 0) return nullptr;
    // The -1 keeps the mix duration that newEntry took from the mix table.
    return start(track, *animation, loop, -1);
}

TrackEntry* AnimationState::setEmptyAnimation(int track, float mixDuration) {
    if (track < 0) return nullptr;
    return start(track, emptyAnimation(), false, mixDuration);
}

// A negative mix duration takes the one from the mix table.
TrackEntry* AnimationState::start(int track, const Animation& animation, bool loop,
                                  float mixDuration) {
    // The cast relies on the callers having rejected negative tracks. The slot must exist before
    // setCurrent indexes it.
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(track + 1, nullptr);
    TrackEntry* current = _tracks[track];
    if (current) {
        // The queue is dropped before the new entry becomes current, so its Dispose notifications
        // come ahead of the Interrupt and Start ones.
        disposeQueue(current->_next);
        current->_next = nullptr;
    }
    TrackEntry* entry = newEntry(track, animation, loop, current);
    if (mixDuration >= 0) entry->_mixDuration = mixDuration;
    setCurrent(track, entry, true);
    drain();
    return entry;
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    return addAnimation(track, _data.getSkeletonData().findAnimation(name), loop, delay);
}

TrackEntry* AnimationState::addAnimation(int track, const Animation* animation, bool loop,
                                         float delay) {
    if (!animation || track < 0) return nullptr;
    return enqueue(track, *animation, loop, delay, nullptr);
}

TrackEntry* AnimationState::addEmptyAnimation(int track, float mixDuration, float delay) {
    if (track < 0) return nullptr;
    return enqueue(track, emptyAnimation(), false, delay, &mixDuration);
}

// Walks the links from the current entry to the end of the queue; null means the track is empty.
TrackEntry* AnimationState::lastQueued(int track) const {
    TrackEntry* last = getCurrent(track);
    while (last && last->_next) last = last->_next;
    return last;
}

TrackEntry* AnimationState::enqueue(int track, const Animation& animation, bool loop, float delay,
                                    const float* mixDuration) {
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(track + 1, nullptr);
    TrackEntry* last = lastQueued(track);
    TrackEntry* entry = newEntry(track, animation, loop, last);
    if (mixDuration) entry->_mixDuration = *mixDuration;
    if (!last) {
        // On an empty track there is no end to count back from, so a delay below 0 becomes 0. A
        // positive one makes the entry current at once but held back until updateEntry has counted
        // it down.
        entry->_delay = std::max(delay, 0.0f);
        setCurrent(track, entry, true);
        drain();
        return entry;
    }
    last->_next = entry;
    if (delay <= 0) {
        float duration = last->_animation->getDuration();
        float end = last->_trackTime;
        if (duration > 0) {
            // End of the loop now playing: with duration 2 and track time 5 this is 2 * (1 + 2) =
            // 6. With a delay of 0 and a mix of 0.5 the new entry then starts at 5.5, so the fade
            // finishes as the loop does. An unlooped entry already past its duration counts as
            // ending now.
            end = last->_loop ? duration * (1 + std::floor(last->_trackTime / duration))
                              : std::max(duration, last->_trackTime);
        }
        delay = std::max(0.0f, end + delay - entry->_mixDuration);
    }
    // Measured on the previous entry's track time, not from the moment of this call.
    entry->_delay = delay;
    return entry;
}

// Makes the entry current and decides what becomes of the old one: it either stays alive as the
// fade source or is finished at once. The caller must drain afterwards.
void AnimationState::setCurrent(int track, TrackEntry* entry, bool interrupted) {
    TrackEntry* from = _tracks[track];
    _tracks[track] = entry;
    _animationsChanged = true;
    if (from) {
        if (interrupted) notify(EventType::Interrupt, from);
        if (from->_mixingFrom) {
            // Interrupting a crossfade: start from how far it had got, so the pose does not jump.
            if (from->_mixDuration > 0) {
                // Replacing a fade that was 0.1 into 0.4 seconds multiplies the alpha by 0.25. The
                // min caps the factor at 1 when the mix time has run past the duration.
                entry->_interruptAlpha *= std::min(1.0f, from->_mixTime / from->_mixDuration);
            }
            // Only one fade level is kept, so the older source ends here, before the new Start.
            finish(from->_mixingFrom);
            from->_mixingFrom = nullptr;
        }
        from->_next = nullptr;
        from->_timelinesRotation.clear();
        if (entry->_mixDuration > 0) {
            entry->_mixingFrom = from;
            entry->_mixTime = 0;
        } else {
            entry->_replaced = from->_animation;
            finish(from);
        }
    }
    notify(EventType::Start, entry);
}

void AnimationState::clearTrack(int track) {
    TrackEntry* current = getCurrent(track);
    if (!current) return;
    disposeQueue(current->_next);
    current->_next = nullptr;
    // The fade source is finished first, so its End and Dispose are delivered before those of the
    // current entry.
    if (current->_mixingFrom) finish(current->_mixingFrom);
    current->_mixingFrom = nullptr;
    finish(current);
    _tracks[track] = nullptr;
    _animationsChanged = true;
    drain();
}

void AnimationState::clearTracks() {
    for (size_t track = 0; track < _tracks.size(); ++track) clearTrack(static_cast<int>(track));
    _tracks.clear();
}

void AnimationState::update(float delta) {
    delta *= _timeScale;
    for (size_t track = 0; track < _tracks.size(); ++track) {
        if (TrackEntry* entry = _tracks[track]) updateEntry(static_cast<int>(track), *entry, delta);
    }
    // Delivered after the loop, so listeners cannot change the tracks while it is running.
    drain();
}

// Advances one track by the state's delta, already scaled by the global time scale; the entry's
// own scale is applied here. It ends in one of three ways: still waiting, handed over to the
// queued entry, or simply moved on.
void AnimationState::updateEntry(int track, TrackEntry& entry, float delta) {
    float entryDelta = delta * entry._timeScale;
    if (entry._delay > 0) {
        // Waiting to start on an empty track.
        entry._delay -= delta;
        if (entry._delay > 0) return;
        // Time left over once the delay ran out is played: a delay of 0.1 and a delta of 0.25
        // leave 0.15, times the entry's scale.
        entryDelta = -entry._delay * entry._timeScale;
        entry._delay = 0;
    }
    TrackEntry* next = entry._next;
    if (next && entryDelta >= 0) {
        // The queued entry starts once the time last posed reaches its delay, so the old
        // entry's final pose (and its events) is always shown once.
        float trackLast = entry._applied ? entry._appliedTime : -1.0f;
        float overshoot = trackLast - next->_delay;
        if (overshoot >= 0) {
            // A delay left above 0 would make apply skip the entry once it is current.
            next->_delay = 0;
            if (entry._timeScale != 0) {
                // The overshoot is in the old entry's time, so dividing by its scale turns it back
                // into state time. An overshoot of 0.1 at scale 2 with a delta of 0.02 gives 0.05
                // + 0.02 = 0.07, times the new entry's scale.
                next->_trackTime += (overshoot / entry._timeScale + delta) * next->_timeScale;
            }
            entry._trackTime += entryDelta;
            setCurrent(track, next, false);
            // setCurrent has just reset the mix time to 0, so this step is added after it.
            if (next->_mixingFrom) next->_mixTime += delta;
            return;
        }
    }
    updateMixing(entry, delta);
    entry._trackTime += entryDelta;
}

void AnimationState::updateMixing(TrackEntry& entry, float delta) {
    TrackEntry* from = entry._mixingFrom;
    if (!from) return;
    // Normally apply ends a finished mix; this covers states that are never applied.
    if (entry._mixTime >= entry._mixDuration) {
        endMixing(entry);
        return;
    }
    from->_trackTime += delta * from->_timeScale;
    // The absolute value lets a fade progress even while time runs backwards.
    entry._mixTime += std::fabs(delta);
}

// Unlinks the source before finishing it, so the entry no longer points at something about to be
// freed. The mix must have a source.
void AnimationState::endMixing(TrackEntry& entry) {
    TrackEntry* from = entry._mixingFrom;
    entry._mixingFrom = nullptr;
    _animationsChanged = true;
    finish(from);
}

bool AnimationState::apply(Skeleton& skeleton) {
    if (_animationsChanged) {
        _animationsChanged = false;
        // Has to run before any track is posed, since entries or fades changed since the last
        // pose.
        _poser.computeModes(_tracks);
    }
    bool applied = false;
    for (size_t track = 0; track < _tracks.size(); ++track) {
        TrackEntry* entry = _tracks[track];
        // An entry still waiting out its delay neither poses nor collects events.
        if (!entry || entry->_delay > 0) continue;
        _poser.applyTrack(skeleton, *entry, static_cast<int>(track), _tracks);
        // The old animation has faded out completely in this pose.
        if (entry->_mixingFrom && entry->_mixTime >= entry->_mixDuration) endMixing(*entry);
        queueTimedEvents(*entry);
        applied = true;
    }
    _poser.restoreUnkeyedAttachments(skeleton);
    drain();
    return applied;
}

void AnimationState::queueTimedEvents(TrackEntry& entry) {
    // The first pose after starting collects from the animation's start, including what a
    // start past zero (a queued entry's overshoot) skipped.
    bool first = !entry._applied;
    float last = first ? 0.0f : entry._appliedTime;
    float now = entry._trackTime;
    entry._applied = true;
    // updateEntry compares this posed time with the queued entry's delay, so a hand-over can only
    // follow a pose that reached it.
    entry._appliedTime = now;
    float duration = entry._animation->getDuration();
    if (entry._loop && duration > 0) {
        queueLoopingEvents(entry, last, now, first);
        return;
    }
    float from = std::clamp(last, 0.0f, duration);
    float to = std::clamp(now, 0.0f, duration);
    queueEvents(entry, from, to, first);
    bool forward = now >= last;
    // Complete fires on the pose that crosses the end, not on later ones. The test for the first
    // pose covers a duration of 0, as in empty entries, where last < duration can never hold.
    bool reachedEnd =
        forward ? now >= duration && (last < duration || first) : now <= 0 && last > 0;
    if (reachedEnd) notify(EventType::Complete, &entry, ++entry._loopsCompleted);
}

// Splits the passed time into one range per loop and notifies Complete between them. With duration
// 2, going from 1.5 to 4.5 collects 1.5 to 2, 0 to 2 and 0 to 0.5, with Complete after the first
// two.
void AnimationState::queueLoopingEvents(TrackEntry& entry, float last, float now,
                                        bool includeStart) {
    // Doubles keep loop indices exact and in range however far the time has run.
    double duration = entry._animation->getDuration();
    bool forward = now >= last;
    // A time exactly on a loop start begins that loop going forwards and ends the previous
    // one going backwards.
    double fromLoop = forward ? std::floor(last / duration) : std::ceil(last / duration) - 1;
    double toLoop = std::floor(now / duration);
    double crossed = std::fabs(toLoop - fromLoop);
    double start = last;
    if (crossed > kMaxReplayedLoops) {
        // With duration 2, a jump from 0.5 to 21 runs from loop 0 to loop 10, so replay begins at
        // loop 6, time 12.
        fromLoop = forward ? toLoop - kMaxReplayedLoops : toLoop + kMaxReplayedLoops;
        start = (forward ? fromLoop : fromLoop + 1) * duration;
        crossed = kMaxReplayedLoops;
        includeStart = true;
    }
    int steps = static_cast<int>(crossed);
    for (int step = 0; step <= steps; ++step) {
        double loop = forward ? fromLoop + step : fromLoop - step;
        double offset = loop * duration;
        float loopStart = forward ? 0.0f : static_cast<float>(duration);
        float loopEnd = forward ? static_cast<float>(duration) : 0.0f;
        float from = step == 0 ? static_cast<float>(start - offset) : loopStart;
        float to = step == steps ? static_cast<float>(now - offset) : loopEnd;
        queueEvents(entry, from, to, includeStart || step > 0);
        if (step == steps) break;
        // Forwards the count comes from the loop index, so skipped loops are still counted: the
        // jump above reports 7 to 10. Backwards it just goes up by one. The min keeps the cast
        // within int range.
        double completed = forward ? loop + 1 : entry._loopsCompleted + 1.0;
        entry._loopsCompleted = static_cast<int>(std::min(completed, 2147483647.0));
        notify(EventType::Complete, &entry, entry._loopsCompleted);
    }
}

void AnimationState::queueEvents(TrackEntry& entry, float from, float to, bool includeFrom) {
    const EventTimeline* events = entry._animation->getEventTimeline();
    if (!events) return;
    // A reused buffer; its events are moved into notifications before the next call clears it.
    _collected.clear();
    events->collect(from, to, includeFrom, _collected);
    for (Event& event : _collected) {
        _notifications.push_back({EventType::Event, &entry, std::move(event), 0});
    }
}

// The entry is no longer applied: End, then Dispose.
void AnimationState::finish(TrackEntry* entry) {
    notify(EventType::End, entry);
    notify(EventType::Dispose, entry);
}

// Queued entries never became current, so they get Dispose without Start or End. Nothing is freed
// during the walk, which keeps the links readable.
void AnimationState::disposeQueue(TrackEntry* first) {
    for (TrackEntry* entry = first; entry; entry = entry->_next) notify(EventType::Dispose, entry);
}

void AnimationState::notify(EventType type, TrackEntry* entry, int loopCount) {
    _notifications.push_back({type, entry, Event{}, loopCount});
}

void AnimationState::drain() {
    // Listeners may call back into the state; what they cause is delivered by this loop.
    if (_draining) return;
    _draining = true;
    for (size_t i = 0; i < _notifications.size(); ++i) {
        // Moved out rather than referenced, because a listener may add notifications and make the
        // vector reallocate. The index loop picks those up too.
        Notification note = std::move(_notifications[i]);
        const Event* event = note.type == EventType::Event ? &note.event : nullptr;
        int track = note.entry->_trackIndex;
        if (note.entry->_listener) {
            note.entry->_listener(track, note.type, note.entry, event, note.loopCount);
        }
        if (_listener) _listener(track, note.type, note.entry, event, note.loopCount);
        // Freed after both listeners have seen it.
        if (note.type == EventType::Dispose) freeEntry(note.entry);
    }
    _notifications.clear();
    _draining = false;
}

void AnimationState::freeEntry(TrackEntry* entry) {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [entry](const auto& owned) { return owned.get() == entry; });
    if (it != _entries.end()) _entries.erase(it);
}

}  // namespace spine
