#include "toolkit/actions/QelActionSetUserTag.h"

#include "toolkit/actions/QelActionTargetBase.h"

QelActionSetUserTag* QelActionSetUserTag::create(float tag) {
    auto* action = new QelActionSetUserTag(tag);
    action->autorelease();
    return action;
}

void QelActionSetUserTag::update(float progress) {
    if (QelBase* base = QelActionTargetBase::of(_target, "QelActionSetUserTag")) {
        base->setUserTag(_tag);
    }
}
