/*
 * Binds the timelines of an animation to nodes by tag and adjusts their frames to fit the scene.
 * Starting on a target walks the nodes below it and gives each tagged one its timelines. The
 * functions that look up a timeline's node, by name or for its position, therefore need the
 * binding to be done first. The other position edits work on the frames alone, and trimming
 * removes what lies outside one named animation.
 */
#include "toolkit/documents/QelActionTimeline.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "engine/timeline/PointFrame.h"
#include "engine/timeline/Timeline.h"
#include "toolkit/QelBase.h"
#include "toolkit/documents/QelLayerJson.h"

using engine::Node;
using engine::RefPtr;
using engine::Vec2;
using engine::timeline::Frame;
using engine::timeline::PointFrame;
using engine::timeline::Timeline;

QelActionTimeline* QelActionTimeline::create() {
    return engine::autoreleased(new QelActionTimeline());
}

QelActionTimeline* QelActionTimeline::clone() const {
    QelActionTimeline* copy = create();
    copyContentTo(copy);
    return copy;
}

bool QelActionTimeline::isDone() const {
    // An animation paused before its last frame is not done, and a looping one never is.
    return !isLooping() && !isPlaying() && getCurrentFrame() >= getEndFrame();
}

// Toolkit nodes keep the tag in their mixin, other nodes in the engine's user value. Callers here
// treat 0 as no tag.
int QelActionTimeline::actionTagOf(Node* node) {
    if (QelBase* base = QelBase::convertToQelBase(node)) return base->getAnimationActionTag();
    return node->getUserValue();
}

template <typename Visit>
void QelActionTimeline::walk(Node* node, const Visit& visit) {
    visit(node);
    if (dynamic_cast<QelLayerJson*>(node) != nullptr) {
        // A nested document animates its own nodes; only the document layer itself counts.
        return;
    }
    for (Node* child : node->getChildren()) walk(child, visit);
}

template <typename Visit>
void QelActionTimeline::walkBelow(Node* start, const Visit& visit) {
    for (Node* child : start->getChildren()) walk(child, visit);
}

void QelActionTimeline::startWithTarget(Node* target) {
    engine::Action::startWithTarget(target);
    // With an animation target set, all timelines drive that one node and tags play no part.
    if (_animationTarget) {
        for (const RefPtr<Timeline>& timeline : getTimelines()) {
            timeline->setNode(_animationTarget.get());
        }
        return;
    }
    if (target == nullptr) return;
    // Only the nodes below the start node are bound: a document layer never holds itself
    // through its own timeline.
    walkBelow(target, [&](Node* node) {
        const int tag = actionTagOf(node);
        if (tag != 0 && hasTimelinesWithTag(tag)) bindTimelinesWithTag(tag, node);
    });
}

void QelActionTimeline::gotoFrame(Node* node) {
    // Binding comes first, so that frame 0 is applied to the nodes of this target.
    startWithTarget(node);
    gotoFrameAndPause(0);
}

// An empty name measures the whole timeline, an unknown one gives 0. At speed 2, an animation from
// frame 10 to 70 lasts 60 / (2 * kFramesPerSecond) seconds.
float QelActionTimeline::getAnimationDuration(const std::string& name) const {
    const float speed = getTimeSpeed();
    // Also keeps the division below from meeting a zero speed.
    if (speed <= 0.0f) return 0.0f;
    int frames = getDuration();
    if (!name.empty()) {
        const auto* info = getAnimationInfo(name);
        if (info == nullptr) return 0.0f;
        frames = info->endIndex - info->startIndex;
    }
    return static_cast<float>(frames / (speed * kFramesPerSecond));
}

void QelActionTimeline::stopAllNodeAction(Node* node) {
    if (node == nullptr) return;
    walkBelow(node, [&](Node* visited) {
        // Nodes that no timeline here addresses keep their running actions.
        const int tag = actionTagOf(visited);
        if (tag != 0 && hasTimelinesWithTag(tag)) visited->stopAllActions();
    });
}

void QelActionTimeline::removeOtherAnimationTimeline(const std::string& name, bool framesOnly) {
    const auto* info = getAnimationInfo(name);
    if (info == nullptr) return;
    const int start = info->startIndex;
    const int end = info->endIndex;
    // Collected first and removed afterwards, since removing a timeline while looping over the
    // list would upset the iteration.
    std::vector<Timeline*> outside;
    for (const RefPtr<Timeline>& timeline : getTimelines()) {
        const auto& frames = timeline->getFrames();
        if (frames.empty()) continue;
        // Looks at the first and last frame only, so it relies on frames being in index order. For
        // an animation from 10 to 20, a timeline with frames 25 to 40 goes, while one with frames
        // at 0 and 30 stays because it spans the range.
        if (frames.front()->getFrameIndex() > end || frames.back()->getFrameIndex() < start) {
            outside.push_back(timeline.get());
        }
    }
    for (Timeline* timeline : outside) removeTimeline(timeline);
    // Despite its name, the flag adds a step: whole timelines are removed either way, and when it
    // is set the stray frames of the remaining ones go as well.
    if (!framesOnly) return;
    for (const RefPtr<Timeline>& timeline : getTimelines()) {
        std::vector<Frame*> drop;
        for (const RefPtr<Frame>& frame : timeline->getFrames()) {
            if (frame->getFrameIndex() < start || frame->getFrameIndex() > end) {
                drop.push_back(frame.get());
            }
        }
        for (Frame* frame : drop) timeline->removeFrame(frame);
    }
}

// --- position frames ------------------------------------------------------------------------

namespace {

// Point frames may carry other properties, so the property is checked too; those frames are left
// untouched.
template <typename Edit>
void forEachPositionFrame(Timeline* timeline, const Edit& edit) {
    for (const RefPtr<Frame>& frame : timeline->getFrames()) {
        auto* point = dynamic_cast<PointFrame*>(frame.get());
        if (point != nullptr && point->getProperty() == PointFrame::Property::Position) {
            edit(point);
        }
    }
}

}  // namespace

// The index counts position frames only, and a negative one counts from the end. With four such
// frames, -1 becomes 3, while -5 becomes -1 and gives null.
PointFrame* QelActionTimeline::positionFrameAt(Timeline* timeline, int index) {
    std::vector<PointFrame*> frames;
    forEachPositionFrame(timeline, [&](PointFrame* frame) { frames.push_back(frame); });
    const int count = static_cast<int>(frames.size());
    const int at = index < 0 ? count + index : index;
    return at >= 0 && at < count ? frames[at] : nullptr;
}

// Adds to the stored values, so calling it twice moves the path twice.
void QelActionTimeline::setPositionFrameOffset(const Vec2& offset) {
    for (const RefPtr<Timeline>& timeline : getTimelines()) {
        forEachPositionFrame(timeline.get(), [&](PointFrame* frame) {
            frame->setValue(frame->getValue() + offset);
        });
    }
}

void QelActionTimeline::setPositionFrameOffset(const std::string& nodeName, const Vec2& offset) {
    for (const RefPtr<Timeline>& timeline : getTimelines()) {
        // Matches the name of the bound node, so a timeline not yet bound is passed over.
        if (timeline->getNode() == nullptr || timeline->getNode()->getName() != nodeName) continue;
        forEachPositionFrame(timeline.get(), [&](PointFrame* frame) {
            frame->setValue(frame->getValue() + offset);
        });
    }
}

// Turns a path written around the origin into one around the node's present position. The shift
// reaches the position frames of all timelines, and a second call adds to the first.
void QelActionTimeline::setPositionFrameRelative(Node* node) {
    if (node != nullptr) setPositionFrameOffset(node->getPosition());
}

void QelActionTimeline::setFirstKeyframePosition() {
    for (const RefPtr<Timeline>& timeline : getTimelines()) {
        if (timeline->getNode() == nullptr) continue;
        // Each timeline starts from where its own node stands now, so a move does not jump at its
        // beginning.
        if (PointFrame* first = positionFrameAt(timeline.get(), 0)) {
            first->setValue(timeline->getNode()->getPosition());
        }
    }
}

// The same position goes to every timeline that has a position frame, whichever node it drives.
void QelActionTimeline::setLastKeyframePosition(const Vec2& position) {
    for (const RefPtr<Timeline>& timeline : getTimelines()) {
        if (PointFrame* last = positionFrameAt(timeline.get(), -1)) last->setValue(position);
    }
}

void QelActionTimeline::setKeyframePosition(int index, const Vec2& position) {
    // Refused here because positionFrameAt would take a negative index as counting from the end.
    if (index < 0) return;
    for (const RefPtr<Timeline>& timeline : getTimelines()) {
        if (PointFrame* frame = positionFrameAt(timeline.get(), index)) frame->setValue(position);
    }
}
