/*
 * Asks the platform layer to stop one effect; the unsigned id is cast to the int that call is
 * given.
 */
#include "toolkit/actions/QelActionStopEffect.h"

#include "engine/base/Create.h"
#include "platform/QelUtils.h"

QelActionStopEffect* QelActionStopEffect::create(unsigned int effectId) {
    auto* action = engine::autoreleased(new QelActionStopEffect(effectId));
    return action;
}

void QelActionStopEffect::update(float progress) {
    QelUtils::stopEffect(static_cast<int>(_effectId));
}
