#include "toolkit/actions/QelActionHide.h"

QelActionHide* QelActionHide::create(engine::Node* node) {
    auto* action = new QelActionHide(node);
    action->autorelease();
    return action;
}
