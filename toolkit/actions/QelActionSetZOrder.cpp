#include "toolkit/actions/QelActionSetZOrder.h"

#include "engine/scene/Node.h"

QelActionSetZOrder* QelActionSetZOrder::create(int zOrder) {
    auto* action = new QelActionSetZOrder(zOrder);
    action->autorelease();
    return action;
}

void QelActionSetZOrder::update(float progress) {
    if (_target != nullptr) _target->setLocalZOrder(_zOrder);
}
