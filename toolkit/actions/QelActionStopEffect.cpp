#include "toolkit/actions/QelActionStopEffect.h"

#include "platform/QelUtils.h"

QelActionStopEffect* QelActionStopEffect::create(unsigned int effectId) {
    auto* action = new QelActionStopEffect(effectId);
    action->autorelease();
    return action;
}

void QelActionStopEffect::update(float progress) {
    QelUtils::stopEffect(static_cast<int>(_effectId));
}
