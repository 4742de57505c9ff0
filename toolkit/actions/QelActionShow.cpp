/*
 * Creates the showing step; the base class does the work.
 */
#include "toolkit/actions/QelActionShow.h"

#include "engine/base/Create.h"

QelActionShow* QelActionShow::create(engine::Node* node) {
    auto* action = engine::autoreleased(new QelActionShow(node));
    return action;
}
