#pragma once

#include "toolkit/actions/QelActionSetVisible.h"

// Makes the node given at creation invisible (not the node that runs the action).
class QelActionHide : public QelActionSetVisible {
public:
    static QelActionHide* create(engine::Node* node);

private:
    explicit QelActionHide(engine::Node* node) : QelActionSetVisible(node, false) {}
};
