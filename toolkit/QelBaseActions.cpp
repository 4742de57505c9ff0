// Short-hand actions: moving, waiting, repeating and fading the node.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "toolkit/QelBase.h"
#include "toolkit/QelEveryFrame.h"

namespace {

constexpr const char* kLogTag = "QelBase";

// The wait sits in front of the action, so a repeated waitThen also waits before its first run,
// not only between runs.
engine::Sequence* waitThen(float delay, engine::FiniteTimeAction* action) {
    return engine::Sequence::create(engine::DelayTime::create(delay), action);
}

// Clamping comes before the cast because a bare cast to uint8_t would wrap: 256 would turn into 0.
// Here 300 gives 255 and -20 gives 0, each with a warning. Callers test for the kFadeTo constants
// first, so that those are not clamped as if they were opacities.
uint8_t clampedOpacity(int opacity) {
    if (opacity < 0 || opacity > 255) {
        engine::logWarning(kLogTag, "fade opacity %d is outside 0 to 255; clamped", opacity);
    }
    return static_cast<uint8_t>(std::clamp(opacity, 0, 255));
}

// Fades one node to `target`, starting from 0 when `fromZero`.
void fadeNodeTo(engine::Node* node, float duration, uint8_t target, bool fromZero, float delay,
                bool show, bool stopActions) {
    // This ends everything running on the node, moves and repeats included, and has to happen
    // before runAction below or it would stop the new fade as well.
    if (stopActions) node->stopAllActions();
    // The opacity drops at once, not after the delay, so the node stays transparent while it
    // waits. The caller has already read `target`, which is why this reset cannot disturb it.
    if (fromZero) node->setOpacity(0);
    // A delay of zero length takes the place of Show when nothing is to be revealed, so the
    // sequence keeps the same three steps in both cases.
    engine::FiniteTimeAction* reveal =
        show ? static_cast<engine::FiniteTimeAction*>(engine::Show::create())
             : engine::DelayTime::create(0.0f);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), reveal,
                                             engine::FadeTo::create(duration, target)));
}

void fadeNodeOut(engine::Node* node, float duration, float delay, bool hide, bool stopActions) {
    if (stopActions) node->stopAllActions();
    // The steps are collected in a vector because the final Hide is optional; it has to come after
    // FadeOut, or the node would vanish before the fade could be seen.
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay),
                                                 engine::FadeOut::create(duration)};
    if (hide) steps.push_back(engine::Hide::create());
    node->runAction(engine::Sequence::create(steps));
}

// Children may be removed by the actions' targets later, never during this loop; the
// snapshot only keeps the loop independent of the child list.
std::vector<engine::RefPtr<engine::Node>> childrenOf(const engine::Node* node) {
    return {node->getChildren().begin(), node->getChildren().end()};
}

}  // namespace

engine::Action* QelBase::runActionMoveTo(float duration, const engine::Vec2& position,
                                         float delay) {
    engine::FiniteTimeAction* move = engine::MoveTo::create(duration, position);
    return nodeInstance()->runAction(delay > 0.0f ? waitThen(delay, move) : move);
}

// The node's position at the time of the call is where the move ends, so call this while the node
// stands at its final place. With the node at (100, 50) and an offset of (0, 200), it jumps to
// (100, 250) unseen, appears after the delay and glides back to (100, 50).
engine::Action* QelBase::runActionMoveIn(float duration, const engine::Vec2& offset, float delay) {
    engine::Node* node = nodeInstance();
    const engine::Vec2 start = node->getPosition();
    node->setPosition(start + offset);
    node->setVisible(false);
    return node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                    engine::Show::create(),
                                                    engine::MoveTo::create(duration, start)));
}

// Hide comes before Place so that the jump back to the start is not seen. The node ends up
// invisible at its old position, ready for a later runActionMoveIn.
engine::Action* QelBase::runActionMoveOut(float duration, const engine::Vec2& offset, float delay) {
    engine::Node* node = nodeInstance();
    const engine::Vec2 start = node->getPosition();
    return node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::MoveTo::create(duration, start + offset),
        engine::Hide::create(), engine::Place::create(start)));
}

engine::Action* QelBase::runActionDelayRemoveSelf(float delay) {
    return nodeInstance()->runAction(waitThen(delay, engine::RemoveSelf::create()));
}

engine::Action* QelBase::runActionDelay(float delay, std::function<void()> callback) {
    return nodeInstance()->runAction(
        waitThen(delay, engine::CallFunc::create(std::move(callback))));
}

// With a positive interval each call is preceded by a wait: an interval of 0.5 and 3 times call
// back at about 0.5, 1.0 and 1.5 seconds.
engine::Action* QelBase::runActionRepeat(float interval, int times,
                                         std::function<void()> callback) {
    // Callers that keep the returned action must expect null here. The check also protects the
    // cast to unsigned below, where -1 would become a huge count.
    if (times < 1) {
        engine::logWarning(kLogTag, "runActionRepeat: %d times runs nothing", times);
        return nullptr;
    }
    if (interval <= 0.0f)
        return nodeInstance()->runAction(QelEveryFrame::create(times, std::move(callback)));
    return nodeInstance()->runAction(
        engine::Repeat::create(waitThen(interval, engine::CallFunc::create(std::move(callback))),
                               static_cast<unsigned int>(times)));
}

// The action has no end of its own; it runs until something stops it, such as a fade on the same
// node with `stopActions` set.
engine::Action* QelBase::runActionRepeatForever(float interval, std::function<void()> callback) {
    // No interval means every frame: a poll.
    if (interval <= 0.0f) {
        return nodeInstance()->runAction(
            QelEveryFrame::create(QelEveryFrame::kForever, std::move(callback)));
    }
    return nodeInstance()->runAction(engine::RepeatForever::create(
        waitThen(interval, engine::CallFunc::create(std::move(callback)))));
}

// --- fading ---------------------------------------------------------------------------------

bool QelBase::drawsItsOwnOpacity() const {
    // A layer that does not cascade opacity draws nothing itself; only its children fade.
    return getQelInstanceType() != kInstanceLayer || nodeInstance()->isCascadeOpacityEnabled();
}

// `opacity` is either a plain value or one of the two kFadeTo constants. The node fades itself
// first, then fadeChildrenTo calls back into this method for toolkit children, so the fade
// descends until it meets a node that cascades opacity. `depth` limits how far `show` reaches, not
// how far the fade does.
void QelBase::runActionFadeTo(float duration, int opacity, float delay, bool show, int depth,
                              bool stopActions) {
    engine::Node* node = nodeInstance();
    if (drawsItsOwnOpacity()) {
        uint8_t target = _savedOpacity;
        if (opacity == kFadeToCurrentOpacity) {
            // This must be read before fadeNodeTo sets the opacity to 0, otherwise the fade would
            // end where it starts.
            target = node->getOpacity();
        } else if (opacity != kFadeToSavedOpacity) {
            target = clampedOpacity(opacity);
        }
        // Both constants mean "fade in up to a known opacity", so they start from 0; a plain value
        // fades from whatever opacity the node has now.
        fadeNodeTo(node, duration, target,
                   opacity == kFadeToCurrentOpacity || opacity == kFadeToSavedOpacity, delay, show,
                   stopActions);
    } else if (show && !node->isVisible()) {
        node->runAction(waitThen(delay, engine::Show::create()));
    }
    // A cascading node passes its opacity on to its children, so fading them too would dim them
    // twice.
    if (node->isCascadeOpacityEnabled()) return;
    // With `depth` 1 the direct children are shown and get depth 0, so their own children fade
    // without being shown. With 0 only this node is shown.
    fadeChildrenTo(duration, opacity, delay, show && depth > 0, depth - 1, stopActions);
}

void QelBase::fadeChildrenTo(float duration, int opacity, float delay, bool show, int depth,
                             bool stopActions) {
    for (const engine::RefPtr<engine::Node>& child : childrenOf(nodeInstance())) {
        // Toolkit children go through their own runActionFadeTo and so use their own saved
        // opacity. Plain children are faded directly, and their children are not visited.
        if (QelBase* base = convertToQelBase(child.get())) {
            base->runActionFadeTo(duration, opacity, delay, show, depth, stopActions);
            continue;
        }
        // A plain child has no saved opacity: "saved" fades it to full.
        uint8_t target = 255;
        if (opacity == kFadeToCurrentOpacity) {
            target = child->getOpacity();
        } else if (opacity != kFadeToSavedOpacity) {
            target = clampedOpacity(opacity);
        }
        fadeNodeTo(child.get(), duration, target, opacity < 0, delay, show, stopActions);
    }
}

// 255 is a plain value, for which runActionFadeTo does not start from 0, so the opacity has to be
// reset here first.
void QelBase::runActionFadeIn(float duration, float delay, bool show, int depth, bool stopActions) {
    setOpacityAndChildren(0);
    runActionFadeTo(duration, 255, delay, show, depth, stopActions);
}

// Each node's opacity at the time of the call becomes its target: one at 180 drops to 0 and rises
// to 180, but one caught at 60 in the middle of another fade ends at 60. The saved variant does
// not depend on that moment for toolkit nodes.
void QelBase::runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth,
                                            bool stopActions) {
    runActionFadeTo(duration, kFadeToCurrentOpacity, delay, show, depth, stopActions);
}

void QelBase::runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth,
                                          bool stopActions) {
    runActionFadeTo(duration, kFadeToSavedOpacity, delay, show, depth, stopActions);
}

void QelBase::runActionFadeOut(float duration, float delay, bool hide, int depth,
                               bool stopActions) {
    engine::Node* node = nodeInstance();
    if (drawsItsOwnOpacity()) {
        fadeNodeOut(node, duration, delay, hide, stopActions);
    } else if (hide) {
        // The layer has nothing of its own to fade, so it only waits for its children to finish: a
        // delay of 0.5 and a duration of 1 hide it after 1.5 seconds. Hiding it sooner would cut
        // their fade short.
        node->runAction(waitThen(delay + duration, engine::Hide::create()));
    }
    if (node->isCascadeOpacityEnabled()) return;
    fadeChildrenOut(duration, delay, hide, depth, stopActions);
}

void QelBase::fadeChildrenOut(float duration, float delay, bool hide, int depth, bool stopActions) {
    for (const engine::RefPtr<engine::Node>& child : childrenOf(nodeInstance())) {
        // `hide` reaches toolkit children only while `depth` is at least 1. With 0 they fade but
        // stay visible, and since they receive false, their own plain children are not hidden
        // either. Toolkit children fade even when invisible; plain ones are skipped then.
        if (QelBase* base = convertToQelBase(child.get())) {
            base->runActionFadeOut(duration, delay, depth < 1 ? false : hide, depth - 1,
                                   stopActions);
        } else if (child->isVisible()) {
            // Plain children hide whatever the depth.
            fadeNodeOut(child.get(), duration, delay, hide, stopActions);
        }
    }
}
