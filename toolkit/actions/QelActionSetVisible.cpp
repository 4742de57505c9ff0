/*
 * Applies a fixed visibility to a stored node; a null node is logged at creation and skipped when
 * the step runs.
 */
#include "toolkit/actions/QelActionSetVisible.h"

#include "platform/QelUtils.h"

QelActionSetVisible::QelActionSetVisible(engine::Node* node, bool visible)
    : _node(node), _visible(visible) {
    if (node == nullptr) QelUtils::log("QelActionSetVisible", "no node given: nothing to do");
}

void QelActionSetVisible::update(float progress) {
    if (_node) _node->setVisible(_visible);
}
