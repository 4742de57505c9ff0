// Saving a node's properties and putting them back.
#include <cmath>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "toolkit/QelBase.h"
#include "toolkit/actions/QelActionSetEnabled.h"

namespace {

// Keeps one saved value per property of a node and puts it back on demand. The save methods read
// the node into the fields; the restore methods write the fields back, and position, scale,
// rotation and opacity can also return through a timed action. The enabled state can be saved,
// preset and restored for a whole subtree, with each toolkit node holding its own value. This
// helper drives that descent and passes over children that are not toolkit nodes, together with
// what lies below them.
void forEachToolkitChild(engine::Node* node, const std::function<void(QelBase*)>& visit) {
    for (engine::Node* child : node->getChildren()) {
        if (QelBase* base = QelBase::convertToQelBase(child)) visit(base);
    }
}

}  // namespace

void QelBase::setSavedEnabled(bool enabled, bool recursive) {
    // Changes just the remembered value; the node's present state is untouched until
    // restoreSavedEnabled.
    _savedEnabled = enabled;
    if (!recursive) return;
    forEachToolkitChild(nodeInstance(),
                        [enabled](QelBase* child) { child->setSavedEnabled(enabled, true); });
}

void QelBase::saveCurrentPosition() {
    _savedPosition = nodeInstance()->getPosition();
}

void QelBase::restoreSavedPosition(float duration) {
    engine::Node* node = nodeInstance();
    // A duration of zero or less sets the position at once, without an action. The other restore
    // methods that take a duration follow the same rule.
    if (duration > 0.0f) {
        node->runAction(engine::MoveTo::create(duration, _savedPosition));
    } else {
        node->setPosition(_savedPosition);
    }
}

void QelBase::restoreSavedPosition(float duration, bool enabledBefore, bool enabledAfter,
                                   bool recursive, float delay, std::function<void()> done) {
    // The steps run one after another: the first enabled state applies before the delay, the
    // second after the move has finished. With a delay of 0.5 and a duration of 0.3, the node
    // switches to enabledAfter after about 0.8 seconds, and done is called last.
    nodeInstance()->runAction(engine::Sequence::create(
        QelActionSetEnabled::create(enabledBefore, recursive), engine::DelayTime::create(delay),
        engine::MoveTo::create(duration, _savedPosition),
        QelActionSetEnabled::create(enabledAfter, recursive),
        engine::CallFunc::create(std::move(done))));
}

void QelBase::saveCurrentScale() {
    // The axes are kept apart so that an unevenly scaled or mirrored node comes back as it was.
    _savedScaleX = nodeInstance()->getScaleX();
    _savedScaleY = nodeInstance()->getScaleY();
}

void QelBase::restoreSavedScale(float duration) {
    engine::Node* node = nodeInstance();
    if (duration > 0.0f) {
        node->runAction(engine::ScaleTo::create(duration, _savedScaleX, _savedScaleY));
    } else {
        node->setScale(_savedScaleX, _savedScaleY);
    }
}

void QelBase::saveCurrentRotation() {
    _savedRotation = nodeInstance()->getRotation();
}

void QelBase::restoreSavedRotation(float duration) {
    engine::Node* node = nodeInstance();
    if (duration > 0.0f) {
        node->runAction(engine::RotateTo::create(duration, _savedRotation));
    } else {
        node->setRotation(_savedRotation);
    }
}

void QelBase::saveCurrentZOrder() {
    _savedZOrder = nodeInstance()->getLocalZOrder();
}

void QelBase::restoreSavedZOrder() {
    nodeInstance()->setLocalZOrder(_savedZOrder);
}

void QelBase::saveCurrentGlobalZOrder() {
    // The saved value is a whole number, cut towards zero: 2.7 is kept as 2 and -2.7 as -2.
    _savedGlobalZOrder = static_cast<int>(std::trunc(nodeInstance()->getGlobalZOrder()));
}

void QelBase::restoreSavedGlobalZOrder() {
    nodeInstance()->setGlobalZOrder(static_cast<float>(_savedGlobalZOrder));
}

void QelBase::saveCurrentVisible() {
    _savedVisible = nodeInstance()->isVisible();
}

void QelBase::restoreSavedVisible() {
    nodeInstance()->setVisible(_savedVisible);
}

void QelBase::saveCurrentEnabled(bool recursive) {
    _savedEnabled = isEnabled();
    if (!recursive) return;
    // Each child records its own state, so a disabled child among enabled ones is remembered as
    // such.
    forEachToolkitChild(nodeInstance(), [](QelBase* child) { child->saveCurrentEnabled(true); });
}

void QelBase::restoreSavedEnabled(bool recursive) {
    // Not recursive here, since that would impose this node's value on the children; the descent
    // below gives each child its own.
    setEnabled(_savedEnabled, false);
    if (!recursive) return;
    forEachToolkitChild(nodeInstance(), [](QelBase* child) { child->restoreSavedEnabled(true); });
}

void QelBase::saveCurrentOpacity() {
    _savedOpacity = nodeInstance()->getOpacity();
}

void QelBase::restoreSavedOpacity(float duration) {
    engine::Node* node = nodeInstance();
    if (duration > 0.0f) {
        node->runAction(engine::FadeTo::create(duration, _savedOpacity));
    } else {
        node->setOpacity(_savedOpacity);
    }
}

void QelBase::saveCurrentProperties() {
    saveCurrentPosition();
    saveCurrentRotation();
    saveCurrentScale();
    saveCurrentZOrder();
    saveCurrentGlobalZOrder();
    saveCurrentVisible();
    // The enabled state is saved for this node alone; children keep whatever they had saved
    // before.
    saveCurrentEnabled(false);
    saveCurrentOpacity();
}
