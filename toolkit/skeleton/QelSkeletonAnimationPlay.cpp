/*
 * Passes play, queue, stop, seek and mix requests on to _animation and answers questions about
 * what its tracks hold. Speed and direction live in time scales: one for the whole node, used by
 * the pause-all, resume-all and reverse calls, and one on each track entry for pausing a single
 * animation. playAnimationReverse leaves the node's scale at -1, and the next playAnimation turns
 * it positive again. Lookups that find nothing answer with null, -1 or an empty name.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "spine/Animation.h"
#include "spine/AnimationState.h"
#include "spine/EventData.h"
#include "spine/EventTimeline.h"
#include "spine/SkeletonData.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

// A reverse play starts this far before the end, so the end notifications do not fire.
constexpr float kReverseStartMargin = 0.01f;
// A looping animation played backwards starts this many loops in, so it can run for long.
constexpr float kReverseLoopCount = 10000.0f;

// A null wanted text means no filter, so it matches whatever the event carries; sameName treats
// null the opposite way.
bool sameText(const std::string& text, const char* wanted) {
    return wanted == nullptr || text == wanted;
}

// Null names never match, so the pair form skips them.
bool sameName(const char* first, const char* second) {
    return first != nullptr && second != nullptr && std::strcmp(first, second) == 0;
}

// Takes the first match in list order. The answer -1 means no match, which leaves 0 free for an
// event on the very first frame.
float firstEventTime(const spine::EventTimeline& timeline, const char* eventName,
                     const char* stringValue) {
    for (const spine::Event& event : timeline.getEvents()) {
        if (event.data != nullptr && event.data->name == eventName &&
            sameText(event.stringValue, stringValue)) {
            return event.time;
        }
    }
    return -1.0f;
}

}  // namespace

spine::TrackEntry* QelSkeletonAnimation::playAnimation(const char* name, bool loop, int track) {
    if (name == nullptr) return nullptr;
    // Undoes the negative scale of a reverse play but keeps the speed: -2 becomes 2. A scale of 0
    // is left as it is, so a paused node stays paused until resumeAllAnimation.
    if (getTimeScale() < 0) setTimeScale(std::fabs(getTimeScale()));
    return _animation->setAnimation(track, name, loop);
}

spine::TrackEntry* QelSkeletonAnimation::addAnimation(const char* name, bool loop, int track,
                                                      float delay) {
    if (name == nullptr) return nullptr;
    return _animation->addAnimation(track, name, loop, delay);
}

spine::TrackEntry* QelSkeletonAnimation::playAnimationReverse(const char* name, bool loop) {
    spine::TrackEntry* entry = playAnimation(name, loop, 0);
    if (entry == nullptr) return nullptr;
    float duration = entry->getAnimation()->getDuration();
    // A 2 second animation is moved forward to 1.99; looped, it is moved to about 19999.99 and has
    // nearly 10000 passes to run back through.
    if (loop) duration *= kReverseLoopCount;
    // The jump is made at scale 1 and the direction flips only afterwards. The speed set before
    // the call is not restored.
    setTimeScale(1);
    _animation->update(std::max(0.0f, duration - kReverseStartMargin));
    setTimeScale(-1);
    return entry;
}

void QelSkeletonAnimation::stopAnimation(int track) {
    _animation->clearTrack(track);
}

void QelSkeletonAnimation::stopAllAnimation() {
    _animation->clearTracks();
}

void QelSkeletonAnimation::pauseAllAnimation() {
    setTimeScale(0);
}

void QelSkeletonAnimation::resumeAllAnimation(float scale) {
    setTimeScale(scale);
}

void QelSkeletonAnimation::pauseAnimation(spine::TrackEntry* entry) {
    if (entry != nullptr) entry->setTimeScale(0);
}

void QelSkeletonAnimation::resumeAnimation(spine::TrackEntry* entry, float scale) {
    if (entry != nullptr) entry->setTimeScale(scale);
}

void QelSkeletonAnimation::seekAnimation(spine::TrackEntry* entry, float time) {
    if (entry != nullptr) entry->setTrackTime(time);
}

bool QelSkeletonAnimation::isSkeletonAniCompleted(int track) const {
    const spine::TrackEntry* entry = _animation->getCurrent(track);
    // An empty track counts as completed. A looping entry does too once its track time reaches one
    // duration, for example 2.5 on a 2 second animation.
    if (entry == nullptr || entry->getAnimation() == nullptr) return true;
    return entry->getTrackTime() >= entry->getAnimation()->getDuration();
}

bool QelSkeletonAnimation::isAnimationLoop(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _animation->getState().getTrackCount()) {
        return false;
    }
    const spine::TrackEntry* entry = _animation->getCurrent(track);
    return entry != nullptr && entry->getLoop();
}

const spine::Animation* QelSkeletonAnimation::getAnimation(const char* name) const {
    return name != nullptr ? _animation->getSkeletonData().findAnimation(name) : nullptr;
}

const spine::EventData* QelSkeletonAnimation::getEvent(const char* name) const {
    return name != nullptr ? _animation->getSkeletonData().findEvent(name) : nullptr;
}

// A negative timeline searches them all, and the first one with a match wins. Otherwise it is an
// index among all the animation's timelines, not only the event ones, so 3 looks at the fourth
// alone and gives -1 if that holds no events.
float QelSkeletonAnimation::getAnimationEventTime(const spine::Animation* animation,
                                                  const char* eventName, const char* stringValue,
                                                  int timeline) const {
    if (animation == nullptr || eventName == nullptr) return -1.0f;
    const auto& timelines = animation->getTimelines();
    for (size_t index = 0; index < timelines.size(); ++index) {
        if (timeline >= 0 && static_cast<size_t>(timeline) != index) continue;
        const auto* events = dynamic_cast<const spine::EventTimeline*>(timelines[index].get());
        if (events == nullptr) continue;
        float time = firstEventTime(*events, eventName, stringValue);
        if (time >= 0) return time;
    }
    return -1.0f;
}

std::string QelSkeletonAnimation::getPlayingAnimationName(int track) const {
    const spine::TrackEntry* entry = _animation->getCurrent(track);
    if (entry == nullptr || entry->getAnimation() == nullptr) return "";
    return entry->getAnimation()->getName();
}

std::string QelSkeletonAnimation::getAnimationName(int track) const {
    // Answers from the _lastStarted record and not from the track, so the result does not depend
    // on the track still having a current entry.
    auto found = _lastStarted.find(track);
    return found == _lastStarted.end() ? "" : found->second;
}

// The unnamed last argument is ignored: a mix belongs to a pair of names, not to a track.
void QelSkeletonAnimation::setAnimationMix(const char* from, const char* to, float duration, int) {
    if (from == nullptr || to == nullptr) return;
    _animation->setMix(from, to, duration);
}

void QelSkeletonAnimation::setAnimationMix(const char** names, int count, float duration,
                                           int track) {
    if (names == nullptr) return;
    // Sets the mix for every ordered pair, so three different names give six mixes, both
    // directions included. A name listed twice is not mixed with itself, because names are
    // compared by text.
    for (int from = 0; from < count; ++from) {
        for (int to = 0; to < count; ++to) {
            if (!sameName(names[from], names[to])) {
                setAnimationMix(names[from], names[to], duration, track);
            }
        }
    }
}
