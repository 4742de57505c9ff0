/*
 * Starts, stops and measures the animations of a scene document. Each start clones the master
 * timeline, tags the clone, trims it to one animation if asked, runs it on the target or on the
 * layer and then chooses the frame range to play. The shared tag is how stopAllAnimation finds the
 * clones running on the layer. Without a master timeline the play methods return null and the
 * duration is 0.
 */
#include <string>

#include "toolkit/QelBase.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson2x.h"

using engine::Node;

namespace {

bool hasName(const char* name) {
    return name != nullptr && name[0] != '\0';
}

}  // namespace

// Expects _actionTimeline to be set; the callers check it first. The clone comes back running but
// without a play range, so the caller still has to call play or gotoFrameAndPlay.
QelActionTimeline* QelLayerJson2x::startClone(Node* target, bool stopFirst, const char* only,
                                              bool framesOnly) {
    if (stopFirst) {
        stopAllAnimation();
        _actionTimeline->stopAllNodeAction(this);
    }
    QelActionTimeline* clone = _actionTimeline->clone();
    clone->setTag(QelActionTimeline::kTag);
    // Trimmed before it binds, so the clone never touches the nodes it dropped.
    if (only != nullptr) clone->removeOtherAnimationTimeline(only, framesOnly);
    if (target != nullptr) {
        clone->setAnimationTarget(target);
        target->runAction(clone);
    } else {
        runAction(clone);
    }
    return clone;
}

QelActionTimeline* QelLayerJson2x::playAllAnimation(bool stopFirst, bool loop, Node* target,
                                                    TimelineCallback callback) {
    if (!_actionTimeline) return nullptr;
    QelActionTimeline* clone = startClone(target, stopFirst, nullptr, false);
    // Called before the range is set, so the callback can prepare the clone before playback
    // starts.
    if (callback) callback(clone);
    clone->gotoFrameAndPlay(0, clone->getDuration(), loop);
    return clone;
}

QelActionTimeline* QelLayerJson2x::playAnimation(const char* name, bool stopFirst, bool loop,
                                                 Node* target, TimelineCallback callback) {
    if (!_actionTimeline) return nullptr;
    // A null or empty name plays the whole timeline; the callback is not called on this path.
    if (!hasName(name)) return playAllAnimation(stopFirst, loop, target, nullptr);
    // The clone is not trimmed here: play picks the range by name, while playAnimationFramesOnly
    // also drops the other animations.
    QelActionTimeline* clone = startClone(target, stopFirst, nullptr, false);
    if (callback) callback(clone);
    clone->play(name, loop);
    return clone;
}

QelActionTimeline* QelLayerJson2x::playAnimationOnly(const char* name, bool stopFirst, bool loop,
                                                     Node* target, TimelineCallback callback) {
    return playAnimationFramesOnly(name, stopFirst, loop, target, std::move(callback), false);
}

QelActionTimeline* QelLayerJson2x::playAnimationFramesOnly(const char* name, bool stopFirst,
                                                           bool loop, Node* target,
                                                           TimelineCallback callback) {
    return playAnimationFramesOnly(name, stopFirst, loop, target, std::move(callback), true);
}

QelActionTimeline* QelLayerJson2x::playAnimationFramesOnly(const char* name, bool stopFirst,
                                                           bool loop, Node* target,
                                                           TimelineCallback callback,
                                                           bool framesOnly) {
    if (!_actionTimeline) return nullptr;
    if (!hasName(name)) return playAllAnimation(stopFirst, loop, target, nullptr);
    QelActionTimeline* clone = startClone(target, stopFirst, name, framesOnly);
    if (callback) callback(clone);
    clone->play(name, loop);
    return clone;
}

QelActionTimeline* QelLayerJson2x::playAnimationRelative(Node* target, const char* name,
                                                         bool stopFirst, bool loop,
                                                         TimelineCallback callback) {
    // Unlike the other play methods this one needs a target, and stopFirst ends every action on
    // that target, not just the tagged timelines.
    if (!_actionTimeline || target == nullptr) return nullptr;
    if (stopFirst) target->stopAllActions();
    QelActionTimeline* clone = _actionTimeline->clone();
    clone->setTag(QelActionTimeline::kTag);
    if (hasName(name)) clone->removeOtherAnimationTimeline(name, true);
    clone->setAnimationTarget(target);
    // Comes after the target is bound and before the clone runs, so its position frames are
    // already relative when it starts.
    clone->setPositionFrameRelative(target);
    target->runAction(clone);
    if (callback) callback(clone);
    if (hasName(name)) {
        clone->play(name, loop);
    } else {
        clone->gotoFrameAndPlay(0, clone->getDuration(), loop);
    }
    return clone;
}

void QelLayerJson2x::stopAllAnimation() {
    stopAllActionsByTag(QelActionTimeline::kTag);
}

float QelLayerJson2x::getAnimationDuration(const char* name) {
    if (!_actionTimeline) return 0.0f;
    return _actionTimeline->getAnimationDuration(name != nullptr ? name : "");
}
