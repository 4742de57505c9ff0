/*
 * Applies the stored z-order to the running node when the step is updated, and does nothing
 * without a target.
 */
#include "toolkit/actions/QelActionSetZOrder.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

QelActionSetZOrder* QelActionSetZOrder::create(int zOrder) {
    auto* action = engine::autoreleased(new QelActionSetZOrder(zOrder));
    return action;
}

void QelActionSetZOrder::update(float progress) {
    if (_target != nullptr) _target->setLocalZOrder(_zOrder);
}
