/*
 * Finds the interaction mixin behind a running node, so callers must test the result for null.
 */
#include "toolkit/actions/QelActionTargetBase.h"

#include "platform/QelUtils.h"

QelBase* QelActionTargetBase::of(engine::Node* target, const char* action) {
    QelBase* base = QelBase::convertToQelBase(target);
    if (base == nullptr) QelUtils::log(action, "the running node is not a toolkit node");
    return base;
}
