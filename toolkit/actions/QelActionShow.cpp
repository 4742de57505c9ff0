#include "toolkit/actions/QelActionShow.h"

QelActionShow* QelActionShow::create(engine::Node* node) {
    auto* action = new QelActionShow(node);
    action->autorelease();
    return action;
}
