#pragma once

#include "toolkit/actions/QelActionSetVisible.h"

// Makes the node given at creation visible (not the node that runs the action).
class QelActionShow : public QelActionSetVisible {
public:
    static QelActionShow* create(engine::Node* node);

private:
    explicit QelActionShow(engine::Node* node) : QelActionSetVisible(node, true) {}
};
