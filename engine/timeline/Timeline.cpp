/*
 * Drives one node through an ordered list of key frames. Both ways of moving, the jump and the
 * forward step, first enter key frames and then let blendAt mix the current one toward its
 * successor. The search and the stepping stop at the first later frame, so they rely on ascending
 * frame indices. Without frames or a bound node nothing moves.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine::timeline {

Timeline* Timeline::create() {
    return autoreleased(new Timeline());
}

void Timeline::addFrame(Frame* frame) {
    if (frame == nullptr) return;
    frame->setTimeline(this);
    _frames.emplace_back(frame);
}

void Timeline::removeFrame(Frame* frame) {
    auto found = std::find_if(_frames.begin(), _frames.end(),
                              [&](const RefPtr<Frame>& f) { return f.get() == frame; });
    if (found == _frames.end()) return;
    // Unlinked before the erase, which may drop the last reference to the frame.
    frame->setTimeline(nullptr);
    _frames.erase(found);
}

// With key frames at 0, 10 and 20, index 15 gives 1 and index 20 gives 2; of several frames at one
// index the last wins.
int Timeline::keyFrameAt(int frameIndex) const {
    int key = -1;
    for (size_t i = 0; i < _frames.size(); ++i) {
        if (_frames[i]->getFrameIndex() > frameIndex) break;
        key = static_cast<int>(i);
    }
    return key;
}

void Timeline::blendAt(int frameIndex, int key) {
    if (key < 0 || static_cast<size_t>(key) + 1 >= _frames.size()) return;
    Frame* from = _frames[key].get();
    Frame* to = _frames[key + 1].get();
    const int span = to->getFrameIndex() - from->getFrameIndex();
    // Two frames at one index give a span of zero, which must not reach the division below.
    if (!from->isTween() || span <= 0) return;
    from->tweenTo(to, static_cast<float>(frameIndex - from->getFrameIndex()) / span);
}

void Timeline::gotoFrame(int frameIndex) {
    if (_frames.empty() || !_node) return;
    const int key = std::max(keyFrameAt(frameIndex), 0);
    Frame* next = static_cast<size_t>(key) + 1 < _frames.size() ? _frames[key + 1].get() : nullptr;
    _frames[key]->onEnter(next, frameIndex);
    blendAt(frameIndex, key);
}

void Timeline::stepToFrame(int from, int to) {
    if (_frames.empty() || !_node) return;
    for (size_t i = 0; i < _frames.size(); ++i) {
        const int index = _frames[i]->getFrameIndex();
        if (index <= from) continue;
        if (index > to) break;
        Frame* next = i + 1 < _frames.size() ? _frames[i + 1].get() : nullptr;
        _frames[i]->onEnter(next, index);
        // Entering may unbind the timeline (a reaction stopping the action).
        if (!_node) return;
    }
    blendAt(to, keyFrameAt(to));
}

Timeline* Timeline::clone() const {
    Timeline* copy = create();
    copy->_actionTag = _actionTag;
    for (const RefPtr<Frame>& frame : _frames) copy->addFrame(frame->clone());
    return copy;
}

}  // namespace engine::timeline
