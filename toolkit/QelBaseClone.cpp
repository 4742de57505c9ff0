// Copying a toolkit node's properties and cloning toolkit nodes with their children.
#include "engine/2d/LayerColor.h"
#include "engine/2d/LayerGradient.h"
#include "engine/2d/sprites/Scale9Sprite.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "toolkit/QelBase.h"

namespace {

constexpr const char* kLogTag = "QelBase";

// The layers report colour and opacity separately, while their create functions take both in one
// Color4B.
engine::Color4B withOpacity(const engine::Color3B& color, uint8_t opacity) {
    return {color.r, color.g, color.b, opacity};
}

// The copy uses the same texture as the source. The rectangle and the rotated flag go with it, so
// a sprite that shows one region of a larger sheet shows the same region again.
engine::Node* copySprite(const engine::Sprite* source) {
    engine::Sprite* copy =
        source->getTexture() != nullptr
            ? engine::Sprite::createWithTexture(source->getTexture(), source->getTextureRect(),
                                                source->isTextureRectRotated())
            : engine::Sprite::create();
    if (copy != nullptr) copy->setBlendFunc(source->getBlendFunc());
    return copy;
}

engine::Node* copyGradient(const engine::LayerGradient* source) {
    engine::LayerGradient* copy = engine::LayerGradient::create(
        withOpacity(source->getStartColor(), source->getStartOpacity()),
        withOpacity(source->getEndColor(), source->getEndOpacity()), source->getVector());
    // The size is set afterwards because create takes only the two colours and the direction.
    if (copy != nullptr) copy->setContentSize(source->getContentSize());
    return copy;
}

engine::Node* copyColorLayer(const engine::LayerColor* source) {
    return engine::LayerColor::create(withOpacity(source->getColor(), source->getOpacity()),
                                      source->getContentSize().width,
                                      source->getContentSize().height);
}

// With a texture, the copy is built from a frame; without one it starts empty, but still receives
// the insets, size and blend function below.
engine::Node* copyScale9(const engine::Scale9Sprite* source) {
    engine::Scale9Sprite* copy = nullptr;
    if (source->getTexture() != nullptr) {
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            source->getTexture(), {{0.0f, 0.0f}, source->getOriginalSize()});
        copy = engine::Scale9Sprite::createWithSpriteFrame(frame, source->getCapInsets());
    } else {
        copy = engine::Scale9Sprite::create();
    }
    if (copy == nullptr) return nullptr;
    // The insets are set here as well because the branch without a texture has not passed them on.
    copy->setCapInsets(source->getCapInsets());
    copy->setContentSize(source->getContentSize());
    copy->setBlendFunc(source->getBlendFunc());
    return copy;
}

// A new plain node like `source`, or null for kinds that are not copied.
engine::Node* copyPlainNode(const engine::Node* source) {
    // dynamic_cast also accepts derived classes, so an object of a Sprite subclass is copied as a
    // plain Sprite and loses what the subclass adds.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(source)) return copySprite(sprite);
    // Keep this test ahead of the LayerColor one: a gradient accepted there would be copied as a
    // single flat colour.
    if (const auto* gradient = dynamic_cast<const engine::LayerGradient*>(source)) {
        return copyGradient(gradient);
    }
    if (const auto* layer = dynamic_cast<const engine::LayerColor*>(source)) {
        return copyColorLayer(layer);
    }
    if (const auto* scale9 = dynamic_cast<const engine::Scale9Sprite*>(source)) {
        return copyScale9(scale9);
    }
    return nullptr;
}

// Size is left alone because the copy functions above deal with it, and z-order and tag are given
// by cloneSubNodes when it adds the copy.
void copyPlainPlacement(const engine::Node* source, engine::Node* copy) {
    copy->setPosition(source->getPosition());
    copy->setScale(source->getScaleX(), source->getScaleY());
    copy->setRotationSkewX(source->getRotationSkewX());
    copy->setRotationSkewY(source->getRotationSkewY());
    copy->setVisible(source->isVisible());
    copy->setAnchorPoint(source->getAnchorPoint());
}

void copyNodePlacement(const engine::Node* source, engine::Node* destination) {
    destination->setScale(source->getScaleX(), source->getScaleY());
    destination->setRotationSkewX(source->getRotationSkewX());
    destination->setRotationSkewY(source->getRotationSkewY());
    destination->setAnchorPoint(source->getAnchorPoint());
    destination->setPosition(source->getPosition());
    destination->setVisible(source->isVisible());
    destination->setName(source->getName());
}

}  // namespace

// Both cloneSubNodes and cloneToNode check for this null and add nothing, so a class whose nodes
// should be copied has to supply its own clone.
QelBase* QelBase::clone(bool copyCallbacks, bool copyChildren) {
    engine::logWarning(kLogTag, "clone: this node class cannot be cloned");
    return nullptr;
}

// Writes onto an existing node and leaves its children alone. `copyCallbacks` covers more than the
// callbacks: touch settings, zooming and rotating depend on it too. Placement, picture state, the
// enabled flag, invisible touch, relative move and the user tag are copied either way.
void QelBase::copyProperties(QelBase* source, QelBase* destination, bool copyCallbacks) {
    if (source == nullptr || destination == nullptr) {
        engine::logWarning(kLogTag, "copyProperties: a null node");
        return;
    }
    if (copyCallbacks) copyCallbacksTo(source, destination);
    copyNodePlacement(source->nodeInstance(), destination->nodeInstance());
    if (copyCallbacks) copyTouchSettings(source, destination);
    copyPictureState(source, destination);
    if (copyCallbacks) {
        // Zooming and rotating share the one `_pinchAroundFingers` value, so both setters receive
        // it.
        destination->setZoomAble(source->_zoomAble, source->_pinchAroundFingers);
        destination->setZoomMinScale(source->getZoomMinScale());
        destination->setZoomMaxScale(source->getZoomMaxScale());
        destination->setRotateAble(source->_rotateAble, source->_pinchAroundFingers);
        // copyCallbacksTo leaves this callback out. It is handed over only after copyPictureState
        // has called setIsSelected, so setting the copy's initial state does not go through the
        // source's selection callback.
        destination->setOnSelected(source->_onSelected);
    }
    destination->setEnabled(source->isEnabled(), false);
    destination->setInvisibleTouchAble(source->isInvisibleTouchAble());
    destination->setRelativeMove(source->isRelativeMove());
    destination->setUserTag(source->getUserTag());
}

// The callbacks keep whatever they captured: one that holds a pointer to the source node still
// acts on the source when the copy is clicked.
void QelBase::copyCallbacksTo(const QelBase* source, QelBase* destination) {
    destination->setOnTouchAble(source->_onTouchAble);
    destination->setOnClick(source->_onClick);
    destination->setOnDoubleClick(source->_onDoubleClick);
    destination->setOnMoveEnded(source->_onMoveEnded);
    destination->setOnTouchEnded(source->_onTouchEnded);
    destination->setOnMoving(source->_onMoving);
    destination->setOnWillMoveTo(source->_onWillMoveTo);
}

// Skipped when `copyCallbacks` is false; the destination then keeps the move, click and effect
// settings it already had.
void QelBase::copyTouchSettings(const QelBase* source, QelBase* destination) {
    destination->setMoveAble(source->isMoveAble());
    destination->setHorizontalMove(source->getHorizontalMove());
    destination->setVerticalMove(source->getVerticalMove());
    destination->setClickAble(source->isClickAble());
    destination->setTouchPriority(source->getTouchPriority());
    destination->setTouchSwallowsTouches(source->isTouchSwallowsTouches());
    destination->setMoveEffect(source->getMoveEffect());
    destination->setClickEffect(source->getClickEffect());
    destination->setEffectColor(source->getEffectColor());
    destination->setEffectOpacity(source->getEffectOpacity());
    destination->setEffectColorEnabled(source->getEffectColorEnabled());
    destination->setEffectOpacityEnabled(source->getEffectOpacityEnabled());
}

void QelBase::copyPictureState(const QelBase* source, QelBase* destination) {
    // The rectangle travels with the flag that says which space it is measured in, since its
    // numbers mean little without it. If the source has none, a rectangle already set on the
    // destination stays.
    if (source->hasCustomizeTouchRect()) {
        destination->setCustomizeTouchRect(source->_customTouchRect,
                                           source->_customTouchRectInNodeSpace);
    }
    // The suffix and its replacement are set before setIsSelected below, so the destination
    // already knows its selected picture when its state is applied.
    if (source->_selectedPicture) {
        destination->setSelectedSpriteSuffix(source->_selectedPicture->suffix.c_str(),
                                             source->_selectedPicture->replacement.c_str(), false);
    }
    destination->setIsSelected(source->isSelected());
}

// `copyChildren` decides only about plain nodes at this level: toolkit children are cloned
// regardless, and the flag is passed on to their clone. Plain nodes are copied without their own
// children, and a child of a kind that copyPlainNode does not know is left out along with
// everything below it.
void QelBase::cloneSubNodes(engine::Node* source, engine::Node* destination, bool copyCallbacks,
                            bool copyChildren) {
    if (source == nullptr || destination == nullptr) return;
    for (engine::Node* child : source->getChildren()) {
        engine::Node* copy = nullptr;
        if (QelBase* base = convertToQelBase(child)) {
            QelBase* cloned = base->clone(copyCallbacks, copyChildren);
            // A toolkit child whose clone gives null is skipped, and its siblings are still
            // copied.
            copy = cloned != nullptr ? cloned->nodeInstance() : nullptr;
        } else if (copyChildren) {
            copy = copyPlainNode(child);
            if (copy != nullptr) copyPlainPlacement(child, copy);
        }
        // Copies are added in the source's child order with the same z-order and tag, so siblings
        // of equal z-order keep their relative order and lookups by tag still work.
        if (copy != nullptr) destination->addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}

// Clones this node under another parent, with its placement expressed in that parent's space.
// Returns null when there is no target or the class cannot be cloned; otherwise the copy is
// already a child of `target` when it is returned.
QelBase* QelBase::cloneToNode(engine::Node* target, int zOrder, bool copyCallbacks,
                              bool copyChildren) {
    if (target == nullptr) {
        engine::logWarning(kLogTag, "cloneToNode: no target node");
        return nullptr;
    }
    QelBase* copy = clone(copyCallbacks, copyChildren);
    if (copy == nullptr) return nullptr;
    engine::Node* node = copy->nodeInstance();
    // These values replace whatever placement clone gave the copy, so they must be set after it.
    // Values local to the old parent would put the copy elsewhere if `target` is placed, turned or
    // scaled differently.
    node->setPosition(getPositionInNode(target));
    node->setRotation(getRotationInNode(target));
    const engine::Vec2 scale = getScaleInNode(target);
    node->setScale(scale.x, scale.y);
    // kKeepLocalZOrder takes the z-order from this node, not from the copy, so it does not matter
    // whether clone carried it over.
    target->addChild(node, zOrder == kKeepLocalZOrder ? nodeInstance()->getLocalZOrder() : zOrder);
    return copy;
}
