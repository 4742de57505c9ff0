/*
 * Runs a modal dialog from init through show to close. init measures the content at rest and
 * disables it; show enables it, fades the mask in and starts the content's animation, whose last
 * step reports the dialog as shown. close disables the content again, reports the closing and
 * starts two sequences side by side: one animates the content, the other hides the dialog and, if
 * asked, removes it. Back key and outside clicks meet in invokeOrClose.
 */
#include "framework/SornModalDialog.h"

#include "engine/2d/LayerColor.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBack.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/math/AffineTransform.h"
#include "framework/SornToolbar.h"
#include "platform/QelUtils.h"

namespace {

// Reaches every child of the content when it fades.
constexpr int kFadeDepth = 99;

engine::Rect visibleWindow() {
    const engine::Director* director = engine::Director::getInstance();
    return {director->getVisibleOrigin(), director->getVisibleSize()};
}

}  // namespace

SornModalDialog* SornModalDialog::create(QelBase* content, bool removeOnClose) {
    return engine::initAndAutorelease(new SornModalDialog(), content, removeOnClose);
}

bool SornModalDialog::init(QelBase* content, bool removeOnClose) {
    if (content == nullptr || !QelLayer::init()) return false;
    _removeOnClose = removeOnClose;
    setVisible(false);

    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(visibleWindow(), false);

    _mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    addChild(_mask, kMaskZOrder);

    _content = content;
    engine::Node* node = content->nodeInstance();
    // The values at rest are read once, before an animation changes them; opening and closing
    // scale from them, so repeated shows don't drift.
    _contentScaleX = node->getScaleX();
    _contentScaleY = node->getScaleY();
    _contentPosition = node->getPosition();
    _contentRotation = node->getRotation();
    _contentOpacity = node->getOpacity();
    content->setClickAble(true);
    content->noClickMoveEffect();
    content->setTouchSwallowsTouches(true);
    _contentEnabled = true;
    // Stays so until show; close takes disabled content for a dialog that isn't open.
    content->setEnabled(false, false);
    addChild(node, kContentZOrder);

    setKeyEscapeClose(true);
    return true;
}

engine::Node* SornModalDialog::getContentNode() const {
    return _content != nullptr ? _content->nodeInstance() : nullptr;
}

// Calling this twice with the same value changes nothing, and the pointer is cleared on removal so
// that a later call can build a new key.
void SornModalDialog::setKeyEscapeClose(bool enabled) {
    if (enabled && _backKey == nullptr) {
        _backKey = SornToolbar::createBackKey([this] { invokeOrClose(); });
        addChild(_backKey, -1);
    } else if (!enabled && _backKey != nullptr) {
        _backKey->removeFromParent();
        _backKey = nullptr;
    }
}

// --- showing --------------------------------------------------------------------------------

void SornModalDialog::show(int type) {
    // A dialog still playing its closing counts as visible, so show has no effect until it has
    // hidden.
    if (isVisible()) return;
    _animationType = type;
    _shown = false;
    engine::Node* content = getContentNode();
    content->setVisible(false);
    _content->setEnabled(_contentEnabled, false);
    setVisible(true);
    coverWindowWithMask();
    doShowMaskLayer();
    doShowAnimation(type);
}

// Turns the window from world into dialog coordinates, so the mask fills it wherever the dialog
// stands: at a scale of 0.5 a window 800 wide needs a mask 1600 wide.
void SornModalDialog::coverWindowWithMask() {
    const engine::Rect window =
        engine::AffineTransform::fromMat4(getWorldToNodeTransform()).apply(visibleWindow());
    _mask->setContentSize(window.size);
    _mask->setPosition(window.origin);
}

void SornModalDialog::doShowMaskLayer() {
    _mask->stopAllActions();
    _mask->runAction(engine::FadeTo::create(_maskDuration, _maskOpacity));
}

// Starts at half the resting scale. The pop passes 1.2 and 0.8 times that scale before it settles,
// 0.4 seconds in all; the other type takes 0.5 seconds in one overshooting move.
void SornModalDialog::doShowAnimation(int type) {
    if (type != SornModalDialogAnimationPop && type != SornModalDialogAnimationBackOut) return;
    engine::Node* content = getContentNode();
    content->stopAllActions();
    content->setScale(_contentScaleX * 0.5f, _contentScaleY * 0.5f);
    _content->runActionFadeTo(0.3f, _contentOpacity, 0.0f, true, kFadeDepth, false);
    auto scaled = [this](float duration, float factor) {
        return engine::ScaleTo::create(duration, _contentScaleX * factor, _contentScaleY * factor);
    };
    auto* shown = engine::CallFunc::create([this] { onDialogShown(); });
    if (type == SornModalDialogAnimationPop) {
        content->runAction(engine::Sequence::create(engine::Show::create(), scaled(0.2f, 1.2f),
                                                    scaled(0.1f, 0.8f), scaled(0.1f, 1.0f), shown));
    } else {
        content->runAction(engine::Sequence::create(
            engine::Show::create(), engine::EaseBackOut::create(scaled(0.5f, 1.0f)), shown));
    }
}

void SornModalDialog::onDialogShown() {
    // Set before the callback, which can then already see isShown return true.
    _shown = true;
    if (_onShown) _onShown(this);
}

// --- closing --------------------------------------------------------------------------------

void SornModalDialog::close(int type) {
    // A second close stops here, even one made from the close callback, because the content is
    // disabled before the callback runs.
    if (_content == nullptr || !_content->isEnabled()) return;
    // The callbacks may drop the last outside reference.
    engine::RefPtr<SornModalDialog> keepAlive(this);
    _content->setEnabled(false, false);
    // Must come before doCloseHide, whose sequence runs on this same node and would be stopped
    // too.
    stopAllActions();
    doHideMaskLayer();
    doEventClosed();
    doCloseHide();
    doCloseAnimation(type == -1 ? _animationType : type);
}

void SornModalDialog::doHideMaskLayer() {
    _mask->stopAllActions();
    _mask->runAction(engine::FadeTo::create(_maskDuration, 0));
}

void SornModalDialog::doEventClosed() {
    if (_onClose) _onClose(this);
}

// The dialog has to outlive the content's animation, so hiding waits on its own clock. The second
// delay is just the difference, 0.7 - 0.6 = 0.1 seconds, since the steps of a sequence add up.
void SornModalDialog::doCloseHide() {
    if (_removeOnClose) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kHideDelay), engine::Hide::create(),
            engine::DelayTime::create(kRemoveDelay - kHideDelay), engine::RemoveSelf::create()));
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(kHideDelay),
                                           engine::Hide::create()));
    }
}

void SornModalDialog::doCloseAnimation(int type) {
    engine::Node* content = getContentNode();
    // Ends a show animation cut short by the close, so its last step no longer reports the dialog
    // as shown.
    content->stopAllActions();
    auto scaled = [this](float duration, float factor) {
        return engine::ScaleTo::create(duration, _contentScaleX * factor, _contentScaleY * factor);
    };
    if (type == SornModalDialogAnimationPop) {
        _content->runActionFadeOut(0.2f, 0.2f, false, kFadeDepth, false);
        content->runAction(engine::Sequence::create(scaled(0.2f, 1.3f), scaled(0.2f, 0.1f),
                                                    engine::Hide::create()));
    } else if (type == SornModalDialogAnimationBackOut) {
        _content->runActionFadeOut(0.2f, 0.3f, false, kFadeDepth, false);
        content->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.5f),
                                  engine::EaseBackIn::create(scaled(0.5f, 0.5f))),
            engine::Hide::create()));
    }
}

// --- touches and keys -----------------------------------------------------------------------

engine::Node* SornModalDialog::closeButton() const {
    engine::Node* content = getContentNode();
    for (int tag : {SornToolbar::kTagClose, SornToolbar::kTagSnapshotClose}) {
        if (engine::Node* found = QelUtils::findChildByTag(content, tag)) return found;
    }
    return nullptr;
}

// Goes through the close button when it has a click handler, so that handler decides whether the
// dialog closes; without one the dialog closes itself.
void SornModalDialog::invokeOrClose() {
    engine::Node* button = closeButton();
    QelBase* base = button != nullptr ? QelBase::convertToQelBase(button) : nullptr;
    if (base == nullptr || !base->hasOnClick()) {
        close(-1);
        return;
    }
    // A disabled or hidden close button blocks this way out as well, instead of falling back to
    // close.
    if (!base->isEnabled() || !QelUtils::isVisibleInParent(button)) return;
    base->doEventClick(button, nullptr);
}

bool SornModalDialog::touchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isVisible() || !isEnabled()) return false;
    // Refused here so that the content handles its own touches; what is left lies outside it.
    if (_content != nullptr && _content->containsTouchLocation(touch)) return false;
    return QelLayer::touchBegan(touch, event);
}

void SornModalDialog::doEventClick(engine::Node* node, QelTouchEvent* event) {
    QelLayer::doEventClick(node, event);
    if (_onClickOutside) _onClickOutside(node, event);
    if (_clickOutsideClose) invokeOrClose();
}
