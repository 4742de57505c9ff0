/*
 * Holds the mixin's callbacks, switches, press effect, enabled and grey state, and the stored hit
 * area and state pictures. Setting a click or move callback recomputes the matching switch, and
 * turning a switch on while the node runs registers listeners. Selecting a node goes through
 * setEffect, which swaps the picture and tints the node. The operations that reach children walk
 * the scene tree, and go deeper only through children that are toolkit nodes themselves.
 */
#include "toolkit/QelBase.h"

#include <optional>
#include <utility>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/QelToolkitNodeCheck.h"
#include "platform/QelUtils.h"
#include "toolkit/QelGrayProgram.h"

int QelBase::globalMovingTouchId = -1;

namespace {

const engine::Color3B kDefaultEffectColor{166, 166, 166};
// Applies only after defaultClickMoveEffect(); an untouched node keeps the header's opacity of
// 200.
constexpr uint8_t kDefaultClickMoveEffectOpacity = 180;

}  // namespace

namespace {

// An empty result means the node is not a toolkit node, or is null.
std::optional<engine::Rect> interactiveContentRect(engine::Node* node) {
    QelBase* base = QelBase::convertToQelBase(node);
    if (base == nullptr) return std::nullopt;
    return base->getContentRectInNode();
}

}  // namespace

QelBase::QelBase() {
    // Any interactive node may become a parent, so the hook is in place before one can be.
    static const bool hooked = [] {
        // The static's initialiser runs once per process, so nodes built later skip this.
        QelUtils::setContentRectHook(interactiveContentRect);
        return true;
    }();
    (void)hooked;
    QelToolkitNodeCheck::install(
        [](const engine::Node* node) { return dynamic_cast<const QelBase*>(node) != nullptr; });
}

// The derived parts are already destroyed here, so virtual calls reach QelBase's own versions and
// nodeInstance() answers null. Cleanup must work from the members kept in this class.
QelBase::~QelBase() {
    // Listeners normally go when the node leaves the scene; these are the ones added by hand.
    removeTouchEventListener();
    stopFollowing();
}

// --- node access ----------------------------------------------------------------------------

engine::Node* QelBase::nodeInstance() {
    // The node is a sibling base, not a parent, so only a dynamic_cast can cross over to it. The
    // result is null for a class that is no node, and while QelBase itself is being constructed or
    // destroyed.
    return dynamic_cast<engine::Node*>(this);
}

const engine::Node* QelBase::nodeInstance() const {
    return dynamic_cast<const engine::Node*>(this);
}

QelBase* QelBase::convertToQelBase(engine::Node* node) {
    return dynamic_cast<QelBase*>(node);
}

int QelBase::nodeQelInstanceType(engine::Node* node) {
    QelBase* base = convertToQelBase(node);
    // kInstanceNone therefore also comes back for toolkit classes that do not override the type.
    return base != nullptr ? base->getQelInstanceType() : kInstanceNone;
}

// --- reports --------------------------------------------------------------------------------

bool QelBase::doEventTouchAble(engine::Node* node, QelTouchEvent* event) {
    return _onTouchAble ? _onTouchAble(node, event) : true;
}

void QelBase::doEventClick(engine::Node* node, QelTouchEvent* event) {
    if (_onClick) _onClick(node, event);
}

void QelBase::doEventDblClick(engine::Node* node, QelTouchEvent* event) {
    if (_onDoubleClick) _onDoubleClick(node, event);
}

bool QelBase::doEventWillMoveTo(engine::Node* node, QelTouchEvent* event) {
    // No callback means yes, so a node with only setOnMoving is not held back here.
    return _onWillMoveTo ? _onWillMoveTo(node, event) : true;
}

void QelBase::doEventMoving(engine::Node* node, QelTouchEvent* event) {
    if (_onMoving) _onMoving(node, event);
}

void QelBase::doEventMoveEnded(engine::Node* node, QelTouchEvent* event) {
    if (_onMoveEnded) _onMoveEnded(node, event);
}

void QelBase::doEventSelected(engine::Node* node, bool selected) {
    if (_onSelected) _onSelected(node, selected);
}

void QelBase::doEventTouchEnded(engine::Node* node, QelTouchEvent* event) {
    if (_onTouchEnded) _onTouchEnded(node, event);
}

void QelBase::doEventTouchCancelled(engine::Node* node, QelTouchEvent* event) {
    if (_onTouchCancelled) _onTouchCancelled(node, event);
}

void QelBase::setOnTouchAble(TouchAbleCallback callback) {
    _onTouchAble = std::move(callback);
}

void QelBase::setOnWillMoveTo(TouchAbleCallback callback) {
    _onWillMoveTo = std::move(callback);
    updateMoveAble();
}

void QelBase::setOnMoving(TouchCallback callback) {
    _onMoving = std::move(callback);
    updateMoveAble();
}

void QelBase::setOnMoveEnded(TouchCallback callback) {
    _onMoveEnded = std::move(callback);
    updateMoveAble();
}

void QelBase::setOnClick(TouchCallback callback) {
    _onClick = std::move(callback);
    updateClickAble();
}

void QelBase::setOnDoubleClick(TouchCallback callback) {
    _onDoubleClick = std::move(callback);
    updateClickAble();
}

void QelBase::setOnTouchEnded(TouchCallback callback) {
    _onTouchEnded = std::move(callback);
}

void QelBase::setOnTouchCancelled(TouchCallback callback) {
    _onTouchCancelled = std::move(callback);
}

void QelBase::setOnSelected(SelectedCallback callback) {
    _onSelected = std::move(callback);
}

void QelBase::updateMoveAble() {
    // The callbacks overrule a switch set by hand: after setMoveAble(true), clearing one callback
    // while the other two are empty turns moving off again.
    setMoveAble(_onWillMoveTo || _onMoving || _onMoveEnded);
}

void QelBase::updateClickAble() {
    // Also replaces the value that setZoomAble or setRotateAble turned on, when both click
    // callbacks end up empty.
    setClickAble(_onClick || _onDoubleClick);
}

// --- switches -------------------------------------------------------------------------------

void QelBase::setClickAble(bool clickAble) {
    _clickAble = clickAble;
    // Turning off only clears the flag; a registered listener is not removed here.
    if (clickAble) registerWhenRunning();
}

void QelBase::setMoveAble(bool moveAble) {
    _moveAble = moveAble;
    if (moveAble) registerWhenRunning();
}

void QelBase::setZoomAble(bool zoomAble, bool aroundFingers) {
    _zoomAble = zoomAble;
    // Zooming and rotating share this flag, so the last call wins: setZoomAble(true, true)
    // followed by setRotateAble(true, false) leaves it false.
    _pinchAroundFingers = aroundFingers;
    if (zoomAble) setClickAble(true);
}

void QelBase::setRotateAble(bool rotateAble, bool aroundFingers) {
    _rotateAble = rotateAble;
    _pinchAroundFingers = aroundFingers;
    if (rotateAble) setClickAble(true);
}

void QelBase::registerWhenRunning() {
    const engine::Node* node = nodeInstance();
    // A node that is not running yet only keeps its flags, so switches can be set before it enters
    // a scene.
    if (node != nullptr && node->isRunning()) autoAddTouchEventListener();
}

// --- press effect ---------------------------------------------------------------------------

void QelBase::noClickMoveEffect() {
    // A selected picture is left in place, so hasPressEffect() can still be true afterwards.
    _moveEffect = false;
    _clickEffect = false;
    _effectColor = engine::Color3B::WHITE;
    _effectOpacity = 255;
    _effectColorEnabled = false;
    _effectOpacityEnabled = false;
}

void QelBase::defaultClickMoveEffect() {
    _moveEffect = true;
    _clickEffect = true;
    _effectColor = kDefaultEffectColor;
    _effectOpacity = kDefaultClickMoveEffectOpacity;
    _effectColorEnabled = true;
    _effectOpacityEnabled = true;
}

bool QelBase::hasPressEffect() const {
    // A picture counts as an effect by itself, even with the click and move effects off, but the
    // node must still be click-able or move-able.
    const bool picture = _selectedPicture.has_value();
    return (_clickAble && (_clickEffect || picture)) || (_moveAble && (_moveEffect || picture));
}

void QelBase::setEffect(bool on) {
    if (_selectedPicture) {
        const QelPictureSuffix& picture = *_selectedPicture;
        if (on) {
            loadSpriteTextureAddSuffix(picture.suffix.c_str(), picture.replacement.c_str(),
                                       picture.async);
        } else {
            loadSpriteTextureRemoveSuffix(picture.suffix.c_str(), picture.async);
        }
    }
    // Off means white and 255, not the values from before: a node at opacity 120 comes back at
    // 255. The enabled flags are read now, so clearing one while the effect shows leaves that tint
    // in place.
    if (_effectColorEnabled) setColorAndChildren(on ? _effectColor : engine::Color3B::WHITE);
    if (_effectOpacityEnabled) setOpacityAndChildren(on ? _effectOpacity : 255);
}

void QelBase::setIsSelected(bool selected) {
    // Stored first, so a callback asking isSelected() sees the new state. An unchanged value is
    // not filtered out: it applies the effect and reports again.
    _selected = selected;
    setEffect(selected);
    doEventSelected(nodeInstance(), selected);
}

void QelBase::setOpacityAndChildren(uint8_t opacity) {
    engine::Node* node = nodeInstance();
    node->setOpacity(opacity);
    // A cascading node already passes its opacity on. Setting 180 on the child as well would show
    // it at about 180 * 180 / 255 = 127.
    if (node->isCascadeOpacityEnabled()) return;
    for (engine::Node* child : node->getChildren()) {
        // Toolkit children carry the value further down by the same rule; a plain child gets it
        // for itself only.
        if (QelBase* base = convertToQelBase(child)) {
            base->setOpacityAndChildren(opacity);
        } else {
            child->setOpacity(opacity);
        }
    }
}

void QelBase::setColorAndChildren(const engine::Color3B& color) {
    engine::Node* node = nodeInstance();
    node->setColor(color);
    // A node that cascades colour tints its children itself; setting them too would tint twice.
    if (node->isCascadeColorEnabled()) return;
    for (engine::Node* child : node->getChildren()) {
        if (QelBase* base = convertToQelBase(child)) {
            base->setColorAndChildren(color);
        } else {
            child->setColor(color);
        }
    }
}

// --- enabled and grey -----------------------------------------------------------------------

void QelBase::setEnabled(bool enabled, bool recursive) {
    _enabled = enabled;
    if (!recursive) return;
    for (engine::Node* child : nodeInstance()->getChildren()) {
        // The walk stops at a plain child, so toolkit nodes below one keep their state.
        if (QelBase* base = convertToQelBase(child)) base->setEnabled(enabled, true);
    }
}

void QelBase::setGrayEnabled(bool gray, bool recursive) {
    // Only the node's own drawing is skipped when nothing changed. The recursion below still runs,
    // so children added since the last call turn grey too.
    if (gray != _grayEnabled) {
        _grayEnabled = gray;
        QelGrayProgram::apply(nodeInstance(), gray);
    }
    if (!recursive) return;
    for (engine::Node* child : nodeInstance()->getChildren()) {
        if (QelBase* base = convertToQelBase(child)) {
            base->setGrayEnabled(gray, true);
        } else {
            // A plain child has no grey flag to compare with, so the program is applied on each
            // recursive call.
            QelGrayProgram::apply(child, gray);
        }
    }
}

// --- hit area and pictures ------------------------------------------------------------------

void QelBase::setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace) {
    _customTouchRect = rect;
    // A separate flag is needed because an empty rectangle is a valid choice: it makes the node
    // untouchable, while no custom rectangle means the normal hit area.
    _hasCustomTouchRect = true;
    _customTouchRectInNodeSpace = inNodeSpace;
}

void QelBase::cancelCustomizeTouchRect() {
    _customTouchRect = engine::Rect();
    _hasCustomTouchRect = false;
    _customTouchRectInNodeSpace = false;
}

namespace {

std::optional<QelPictureSuffix> pictureSuffix(const char* suffix, const char* replacement,
                                              bool async) {
    if (suffix == nullptr) return std::nullopt;
    // A null replacement becomes an empty string, since a std::string must not be built from null.
    return QelPictureSuffix{suffix, replacement != nullptr ? replacement : "", async};
}

}  // namespace

void QelBase::setSelectedSpriteSuffix(const char* suffix, const char* replacement, bool async) {
    // Only the stored state changes. A node showing its press effect keeps its present picture
    // until the next setEffect, which then uses the new suffix even to remove the old one.
    _selectedPicture = pictureSuffix(suffix, replacement, async);
}

void QelBase::setSelectedFileName(const std::string& name) {
    // An empty name still stores a picture, because c_str() is never null; removing one takes a
    // null suffix in setSelectedSpriteSuffix.
    setSelectedSpriteSuffix(QelPictureSuffix::kWholeFile, name.c_str(), false);
}

void QelBase::setDisabledSpriteSuffix(const char* suffix, const char* replacement) {
    // Stored without async loading, and nothing is drawn here; the base setEnabled does not swap
    // pictures either.
    _disabledPicture = pictureSuffix(suffix, replacement, false);
}

void QelBase::setDisabledFileName(const std::string& name) {
    setDisabledSpriteSuffix(QelPictureSuffix::kWholeFile, name.c_str());
}
