/*
 * Answers touch and click reports with scale animations, and hands the reports on to the base
 * class. Each animation runs under its own tag, so one can be stopped or looked up without
 * disturbing the others. In squash style a touch flattens the button, sliding off or letting go
 * springs it back, and _pressed remembers which of the two states it is in. Animations that end a
 * press restart the idle one through a callback at the end of their sequence. All factors multiply
 * the saved scale, so that scale must be recorded before anything plays.
 */
#include "toolkit/QelButton.h"

#include <utility>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "platform/QelUtils.h"

QelButton::ClickAniType QelButton::s_defaultClickAniType = QelButton::ClickAniType::None;
QelButton::NormalAniType QelButton::s_defaultNormalAniType = QelButton::NormalAniType::None;
std::string QelButton::s_defaultClickSoundName;

namespace {

// Factors are relative to the button's saved scale, not to the step before; duration is in
// seconds.
struct ScaleStep {
    float factorX;
    float factorY;
    float duration;
};

// Scales to each step's factors of `scale`, one after the other.
std::vector<engine::FiniteTimeAction*> scaleSteps(float scale,
                                                  const std::vector<ScaleStep>& steps) {
    std::vector<engine::FiniteTimeAction*> actions;
    for (const ScaleStep& step : steps) {
        // Each target is absolute, so rounding or an interrupted step never builds up. With a
        // scale of 0.5, the factors 0.95 and 1.0 give targets of 0.475 and 0.5.
        actions.push_back(
            engine::ScaleTo::create(step.duration, scale * step.factorX, scale * step.factorY));
    }
    return actions;
}

// Uniform factors, 0.1 s each.
std::vector<ScaleStep> uniformSteps(std::initializer_list<float> factors) {
    std::vector<ScaleStep> steps;
    for (float factor : factors) steps.push_back({factor, factor, 0.1f});
    return steps;
}

engine::Sequence* stepsThen(std::vector<engine::FiniteTimeAction*> actions,
                            std::function<void()> then) {
    // As the last action of the sequence, the callback runs only when every step has finished;
    // stopping the sequence early by its tag drops it too.
    actions.push_back(engine::CallFunc::create(std::move(then)));
    return engine::Sequence::create(actions);
}

engine::Action* tagged(engine::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

}  // namespace

// The defaults are copied here, so changing them later leaves existing buttons as they are.
QelButton::QelButton()
    : _clickSoundName(s_defaultClickSoundName),
      _clickAniType(s_defaultClickAniType),
      _normalAniType(s_defaultNormalAniType) {
    keepContentSize(true);
}

QelButton* QelButton::create() {
    return engine::initAndAutorelease(new QelButton());
}

QelButton* QelButton::create(const char* file) {
    return engine::initAndAutorelease(
        new QelButton(), [&](QelButton* button) { return button->initWithFile(file, true); });
}

void QelButton::onEnterTransitionDidFinish() {
    QelSpriteImageView::onEnterTransitionDidFinish();
    // Must come before playNormalAni(), which builds its steps from the saved scale.
    saveCurrentScale();
    // Covers a style that was set before the button ran or came from the default, where
    // setClickAniType() had no chance to do this.
    if (_clickAniType == ClickAniType::Squash) setMoveAble(true);
    playNormalAni();
}

void QelButton::setClickAniType(ClickAniType type) {
    _clickAniType = type;
    if (type == ClickAniType::Squash && isRunning()) setMoveAble(true);
}

void QelButton::setNormalAniType(NormalAniType type) {
    _normalAniType = type;
    // Before the button runs the type is only stored; onEnterTransitionDidFinish() starts it once
    // the scale is known.
    if (isRunning()) playNormalAni();
}

// --- animations -----------------------------------------------------------------------------

void QelButton::playNormalAni() {
    // Stopping first keeps a second call from stacking two idle loops, and makes None end the
    // current one.
    stopActionByTag(kTagIdle);
    const float s = getSavedScale();
    std::vector<engine::FiniteTimeAction*> steps;
    switch (_normalAniType) {
        case NormalAniType::None:
            return;
        case NormalAniType::Pulse:
            // Three shrinking bumps of 0.2 s each after a 5 s rest, so one round takes 5.6 s.
            steps = scaleSteps(s, uniformSteps({1.2f, 1.0f, 1.15f, 1.0f, 1.1f, 1.0f}));
            steps.insert(steps.begin(), engine::DelayTime::create(5.0f));
            break;
        case NormalAniType::Breathe:
            steps = scaleSteps(s, {{0.8f, 0.8f, 1.0f}, {1.0f, 1.0f, 1.0f}});
            break;
        case NormalAniType::Wobble:
            // Width and height take turns at 0.95, one second each; the loop never passes through
            // the plain saved scale.
            steps = scaleSteps(s, {{0.95f, 1.0f, 1.0f}, {1.0f, 0.95f, 1.0f}});
            break;
    }
    runAction(tagged(engine::RepeatForever::create(engine::Sequence::create(steps)), kTagIdle));
}

void QelButton::playJumpAni() {
    stopActionByTag(kTagIdle);
    const engine::Vec2 up{0.0f, 5.0f};
    const engine::Vec2 down{0.0f, -5.0f};
    // The offsets go +5, 0, -5, 0 and so add up to nothing; any remainder would make the button
    // drift with each round. A hop lasts 1.2 s, so three hops and the pause take 6.6 s.
    auto* hop = engine::Sequence::create(
        engine::MoveBy::create(0.3f, up), engine::MoveBy::create(0.3f, down),
        engine::MoveBy::create(0.3f, down), engine::MoveBy::create(0.3f, up));
    auto* round =
        engine::Sequence::create(engine::Repeat::create(hop, 3), engine::DelayTime::create(3.0f));
    runAction(tagged(engine::RepeatForever::create(round), kTagJump));
}

void QelButton::playClickAniScale() {
    // The idle loop also sets the scale and would fight the bounce. It starts again from the
    // callback after 0.6 s; the jump does not.
    stopActionByTag(kTagIdle);
    stopActionByTag(kTagJump);
    auto steps = scaleSteps(getSavedScale(), uniformSteps({1.2f, 1.0f, 1.15f, 1.0f, 1.1f, 1.0f}));
    runAction(tagged(stepsThen(std::move(steps), [this] { playNormalAni(); }), kTagClickBounce));
}

void QelButton::squash() {
    const float s = getSavedScale();
    // At a saved scale of 1 the button becomes 1.1 wide and 0.8 high.
    runAction(tagged(engine::ScaleTo::create(0.1f, s * 1.1f, s * 0.8f), kTagSquash));
}

void QelButton::springBackFromSlide() {
    // The finger is still down after a slide, so this version has no callback to restart the idle
    // animation.
    stopActionByTag(kTagSpringBack);
    auto steps = scaleSteps(getSavedScale(), uniformSteps({1.2f, 1.0f, 1.12f, 1.0f, 1.05f, 1.0f}));
    runAction(tagged(engine::Sequence::create(steps), kTagSpringBack));
}

void QelButton::springBackFromRelease() {
    stopActionByTag(kTagSpringBack);
    // The same kind of bounce with uneven timing, 0.54 s in total. Every second step returns to
    // the saved scale, so the idle animation starts from there.
    auto steps = scaleSteps(getSavedScale(), {{1.2f, 1.2f, 0.07f},
                                              {1.0f, 1.0f, 0.1f},
                                              {1.1f, 1.1f, 0.08f},
                                              {1.0f, 1.0f, 0.1f},
                                              {1.05f, 1.05f, 0.09f},
                                              {1.0f, 1.0f, 0.1f}});
    runAction(tagged(stepsThen(std::move(steps), [this] { playNormalAni(); }), kTagSpringBack));
}

// --- reports --------------------------------------------------------------------------------

void QelButton::doEventClick(engine::Node* node, QelTouchEvent* event) {
    if (_clickAniType == ClickAniType::Bounce) {
        // One bounce at a time: a click during it is dropped whole.
        if (getActionByTag(kTagClickBounce) != nullptr) return;
        playClickAniScale();
    }
    // An empty name means a silent click.
    if (!_clickSoundName.empty()) QelUtils::playEffect(_clickSoundName, false, 1.0f);
    QelSpriteImageView::doEventClick(node, event);
}

// The squash starts before the base class decides, so the button reacts at once and isPressed() is
// already true while the base class handles the touch.
bool QelButton::doEventTouchAble(engine::Node* node, QelTouchEvent* event) {
    if (_clickAniType != ClickAniType::Squash) {
        return QelSpriteImageView::doEventTouchAble(node, event);
    }
    stopActionByTag(kTagIdle);
    stopActionByTag(kTagSpringBack);
    _pressed = true;
    squash();
    const bool accepted = QelSpriteImageView::doEventTouchAble(node, event);
    // A refused touch gets no end report, so the button must not stay squashed.
    if (!accepted) {
        _pressed = false;
        springBackFromRelease();
    }
    return accepted;
}

bool QelButton::doEventWillMoveTo(engine::Node* node, QelTouchEvent* event) {
    if (_clickAniType != ClickAniType::Squash) {
        return QelSpriteImageView::doEventWillMoveTo(node, event);
    }
    // Only a change of side starts an animation: the first move outside springs back once, and
    // further moves outside do nothing until the finger returns. A report without a touch counts
    // as outside.
    const bool inside = event->touch != nullptr && containsTouchLocation(event->touch);
    if (inside && !_pressed) {
        _pressed = true;
        stopActionByTag(kTagSpringBack);
        squash();
    } else if (!inside && _pressed) {
        _pressed = false;
        springBackFromSlide();
    }
    // The base class still gets the report, but its answer is dropped.
    QelSpriteImageView::doEventWillMoveTo(node, event);
    // A squash button never moves.
    return false;
}

void QelButton::doEventTouchEnded(engine::Node* node, QelTouchEvent* event) {
    // If the finger had already slid off, _pressed is false and the spring back has been played,
    // so it is not played twice.
    if (_clickAniType == ClickAniType::Squash && _pressed) {
        _pressed = false;
        springBackFromRelease();
    }
    QelSpriteImageView::doEventTouchEnded(node, event);
}
