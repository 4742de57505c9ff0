/*
 * Plays a set of timelines as one action. step() turns elapsed seconds into a fractional frame
 * position in _time, and the timelines show the whole frame below it. Jumps go through
 * showFrame(), which names just the new frame; playing goes through advanceTo(), which hands over
 * the old frame as well, so the stretch between them is known. Starting the action binds nodes and
 * stopping unbinds them, while the range, _time and _playing are left as they were.
 */
#include "engine/timeline/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine::timeline {

namespace {

constexpr const char* kLogTag = "ActionTimeline";
// Summed frame deltas land a hair below whole frames; this keeps frame 30 at 0.5 s.
constexpr double kFrameEpsilon = 1e-4;

// The epsilon goes in before the floor: 29.99995 counts as frame 30, while 29.5 is still 29.
int wholeFrame(double time) {
    return static_cast<int>(std::floor(time + kFrameEpsilon));
}

}  // namespace

ActionTimeline* ActionTimeline::create() {
    return autoreleased(new ActionTimeline());
}

void ActionTimeline::addTimeline(Timeline* timeline) {
    if (timeline == nullptr) return;
    timeline->setActionTimeline(this);
    _timelines.emplace_back(timeline);
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
    auto found = std::find_if(_timelines.begin(), _timelines.end(),
                              [&](const RefPtr<Timeline>& t) { return t.get() == timeline; });
    // An unknown timeline keeps its links, as it may belong to another action. For a known one
    // they are cut before the erase, which can release the last reference.
    if (found == _timelines.end()) return;
    timeline->setActionTimeline(nullptr);
    timeline->setNode(nullptr);
    _timelines.erase(found);
}

void ActionTimeline::setTimeSpeed(float speed) {
    // step() checks just the upper end of the range, so time must not run backwards.
    if (!std::isfinite(speed) || speed < 0.0f) {
        logWarning(kLogTag, "invalid speed %f, using 0", static_cast<double>(speed));
        speed = 0.0f;
    }
    _speed = speed;
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) {
    if (_infos.count(info.name) != 0) {
        logWarning(kLogTag, "animation '%s' is defined twice; the first one stays",
                   info.name.c_str());
        return;
    }
    _infos.emplace(info.name, info);
}

void ActionTimeline::removeAnimationInfo(const std::string& name) {
    _infos.erase(name);
}

bool ActionTimeline::isAnimationInfoExists(const std::string& name) const {
    return _infos.count(name) != 0;
}

const AnimationInfo* ActionTimeline::getAnimationInfo(const std::string& name) const {
    auto found = _infos.find(name);
    return found == _infos.end() ? nullptr : &found->second;
}

void ActionTimeline::play(const std::string& name, bool loop) {
    if (name == kAllAnimationsName) {
        gotoFrameAndPlay(0, _duration, 0, loop);
        return;
    }
    const AnimationInfo* info = getAnimationInfo(name);
    if (info == nullptr) {
        logWarning(kLogTag, "no animation named '%s'", name.c_str());
        _loop = false;
        _playing = false;
        // The range shrinks to the current frame, so a later resume() has no frames left to play.
        _startFrame = _endFrame = _currentFrame;
        return;
    }
    gotoFrameAndPlay(info->startIndex, info->endIndex, info->startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    gotoFrameAndPlay(startIndex, _duration, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

// The other overloads end up here. An end before the start is raised to it, so 20 to 5 becomes the
// single frame 20; std::clamp also needs its bounds in that order.
void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentIndex, bool loop) {
    _startFrame = startIndex;
    _endFrame = std::max(startIndex, endIndex);
    _loop = loop;
    _playing = true;
    _currentFrame = std::clamp(currentIndex, _startFrame, _endFrame);
    _time = _currentFrame;
    showFrame(_currentFrame);
}

void ActionTimeline::gotoFrameAndPause(int frameIndex) {
    _playing = false;
    _currentFrame = frameIndex;
    _time = frameIndex;
    showFrame(frameIndex);
}

void ActionTimeline::emitFrameEvent(Frame* frame) {
    if (_frameEvent) _frameEvent(frame);
}

void ActionTimeline::copyContentTo(ActionTimeline* copy) const {
    copy->setTag(getTag());
    copy->_duration = _duration;
    copy->_speed = _speed;
    copy->_infos = _infos;
    // Going through addTimeline() points each clone back at the copy, so its frame events reach
    // the copy.
    for (const RefPtr<Timeline>& timeline : _timelines) copy->addTimeline(timeline->clone());
}

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copyContentTo(copy);
    return copy;
}

ActionTimeline* ActionTimeline::reverse() const {
    logError(kLogTag, "a timeline cannot be reversed");
    return nullptr;
}

bool ActionTimeline::hasTimelinesWithTag(int actionTag) const {
    return std::any_of(_timelines.begin(), _timelines.end(),
                       [&](const RefPtr<Timeline>& t) { return t->getActionTag() == actionTag; });
}

void ActionTimeline::bindTimelinesWithTag(int actionTag, Node* node) {
    for (const RefPtr<Timeline>& timeline : _timelines) {
        if (timeline->getActionTag() == actionTag) timeline->setNode(node);
    }
}

void ActionTimeline::unbindTimelines() {
    for (const RefPtr<Timeline>& timeline : _timelines) timeline->setNode(nullptr);
}

void ActionTimeline::bindTree(Node* node) {
    // User value 0 counts as no tag. Parents come before children, so when nodes share a tag the
    // one visited last is bound.
    if (node->getUserValue() != 0) bindTimelinesWithTag(node->getUserValue(), node);
    for (Node* child : node->getChildren()) bindTree(child);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (target != nullptr) bindTree(target);
}

void ActionTimeline::stop() {
    unbindTimelines();
    Action::stop();
}

void ActionTimeline::showFrame(int frameIndex) {
    for (const RefPtr<Timeline>& timeline : _timelines) timeline->gotoFrame(frameIndex);
}

void ActionTimeline::advanceTo(int frameIndex) {
    if (frameIndex == _currentFrame) return;
    const int from = _currentFrame;
    // Set before the timelines run, so a frame-event callback already reads the new frame.
    _currentFrame = frameIndex;
    for (const RefPtr<Timeline>& timeline : _timelines) timeline->stepToFrame(from, frameIndex);
}

void ActionTimeline::reachEnd() {
    advanceTo(_endFrame);
    if (_lastFrame) _lastFrame();
}

void ActionTimeline::step(float dt) {
    if (!_playing || !std::isfinite(dt) || dt <= 0.0f) return;
    _time += static_cast<double>(dt) * _speed * kFramesPerSecond;
    const int span = _endFrame - _startFrame;
    // A step longer than a whole pass cannot show every pass; keep the last one.
    if (_loop && span > 0 && _time - _endFrame > span) {
        // With range 0 to 10 and _time 37 this gives 7 + 10 = 17: the loop below ends one pass,
        // wraps to 7 and plays on from there.
        _time = _startFrame + std::fmod(_time - _startFrame, span) + span;
    }
    while (_playing && wholeFrame(_time) >= _endFrame) {
        reachEnd();
        // A looping single frame has no span to subtract; it stays playing and reports its end
        // again on the next step.
        if (!_loop || span <= 0) {
            _playing = _loop;
            _time = _endFrame;
            return;
        }
        // Carries the overshoot into the next pass: in a range 0 to 10, time 12 becomes 2. The
        // start frame is shown first, so advanceTo() then goes from 0 to 2 and not from 10 to 2.
        _time -= span;
        _currentFrame = _startFrame;
        showFrame(_startFrame);
    }
    if (_playing) advanceTo(wholeFrame(_time));
}

}  // namespace engine::timeline
