/*
 * Creates the hiding step; the base class does the work.
 */
#include "toolkit/actions/QelActionHide.h"

#include "engine/base/Create.h"

QelActionHide* QelActionHide::create(engine::Node* node) {
    auto* action = engine::autoreleased(new QelActionHide(node));
    return action;
}
