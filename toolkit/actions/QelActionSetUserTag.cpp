/*
 * Writes the stored tag to the running node through its interaction mixin; a node without one is
 * left alone and a line is logged.
 */
#include "toolkit/actions/QelActionSetUserTag.h"

#include "engine/base/Create.h"
#include "toolkit/actions/QelActionTargetBase.h"

QelActionSetUserTag* QelActionSetUserTag::create(float tag) {
    auto* action = engine::autoreleased(new QelActionSetUserTag(tag));
    return action;
}

void QelActionSetUserTag::update(float progress) {
    if (QelBase* base = QelActionTargetBase::of(_target, "QelActionSetUserTag")) {
        base->setUserTag(_tag);
    }
}
