/*
 * Starts a nested document's timeline from a frame of the outer one. On entry it clones the nested
 * document's master timeline, tags and runs the clone, then either holds it on a single frame or
 * plays a range cut to the time the outer timeline has left. The master itself is only copied and
 * asked for its duration and named ranges.
 */
#include "toolkit/documents/QelInnerActionFrame.h"

#include "engine/base/Create.h"
#include "engine/timeline/Timeline.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson.h"

using engine::timeline::ActionTimeline;

QelInnerActionFrame* QelInnerActionFrame::create() {
    return engine::autoreleased(new QelInnerActionFrame());
}

void QelInnerActionFrame::onEnter(engine::timeline::Frame*, int currentFrameIndex) {
    auto* nested = dynamic_cast<QelLayerJson*>(getNode());
    // Only an exact hit on this frame starts the nested timeline; entry at another index leaves it
    // as it is.
    if (nested == nullptr || currentFrameIndex != getFrameIndex()) return;
    QelActionTimeline* master = nested->getActionTimeline();
    if (master == nullptr) return;
    // A loop of the outer timeline restarts the nested one instead of stacking another.
    nested->stopAllAnimation();
    QelActionTimeline* inner = master->clone();
    inner->setTag(QelActionTimeline::kTag);
    nested->runAction(inner);
    if (getInnerActionType() == InnerActionType::SingleFrame) {
        inner->gotoFrameAndPause(getSingleFrameIndex());
        return;
    }
    int start = getStartFrameIndex();
    int end = getEndFrameIndex();
    // A name overrides the frame's own range, but an unknown name leaves that range in force.
    if (isEnterWithName()) {
        if (getAnimationName() == ActionTimeline::kAllAnimationsName) {
            start = 0;
            end = master->getDuration();
        } else if (const auto* info = master->getAnimationInfo(getAnimationName())) {
            start = info->startIndex;
            end = info->endIndex;
        }
    }
    const ActionTimeline* outer = getTimeline() ? getTimeline()->getActionTimeline() : nullptr;
    const int left = (outer != nullptr ? outer->getDuration() : end) - getFrameIndex();
    // Negative when the range is longer than what is left. With an outer duration of 100 and this
    // frame at 80, 20 frames are left: a range of 0 to 50 gives -30 and plays 0 to 20, while 0 to
    // 10 gives 10 and plays whole.
    const int overrun = left + start - end;
    inner->gotoFrameAndPlay(start, overrun < 0 ? start + left : end,
                            getInnerActionType() == InnerActionType::LoopAction);
}

QelInnerActionFrame* QelInnerActionFrame::clone() const {
    auto* copy = cloneWithBase(new QelInnerActionFrame());
    copyInnerTo(copy);
    return copy;
}
