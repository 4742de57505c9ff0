/*
 * Switches touch handling when the step runs, through the interaction mixin of the running node.
 * On a node without the mixin it changes nothing and a line is logged.
 */
#include "toolkit/actions/QelActionSetEnabled.h"

#include "engine/base/Create.h"
#include "toolkit/actions/QelActionTargetBase.h"

QelActionSetEnabled* QelActionSetEnabled::create(bool enabled, bool recursive) {
    auto* action = engine::autoreleased(new QelActionSetEnabled(enabled, recursive));
    return action;
}

void QelActionSetEnabled::update(float progress) {
    if (QelBase* base = QelActionTargetBase::of(_target, "QelActionSetEnabled")) {
        base->setEnabled(_enabled, _recursive);
    }
}
