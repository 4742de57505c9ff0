/*
 * Holds nodes and their actions in two parallel lists matched by index. The stored actions are
 * templates: playing runs a clone on each node, while stopping and the playing test search each
 * node by the template's tag. Duration and loop flag are only kept for the caller; playing does
 * not apply them.
 */
#include "toolkit/documents/QelJsonAnimation.h"

#include "engine/actions/Action.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

QelJsonAnimation* QelJsonAnimation::create(float duration, bool loop) {
    return engine::autoreleased(new QelJsonAnimation(duration, loop));
}

void QelJsonAnimation::addNodeAction(engine::Node* node, engine::Action* action) {
    // Skipping an incomplete pair as a whole keeps both lists the same length.
    if (node == nullptr || action == nullptr) return;
    _nodes.emplace_back(node);
    _actions.emplace_back(action);
}

void QelJsonAnimation::playAnimation(bool stopAll) {
    for (size_t i = 0; i < _nodes.size(); ++i) {
        engine::Node* node = _nodes[i].get();
        if (stopAll) {
            node->stopAllActions();
        } else {
            node->stopAllActionsByTag(_actions[i]->getTag());
        }
        node->runAction(_actions[i]->clone());
    }
}

void QelJsonAnimation::stopAnimation() {
    for (size_t i = 0; i < _nodes.size(); ++i) {
        _nodes[i]->stopAllActionsByTag(_actions[i]->getTag());
    }
}

bool QelJsonAnimation::isAnimationPlaying() const {
    for (size_t i = 0; i < _nodes.size(); ++i) {
        if (_nodes[i]->getActionByTag(_actions[i]->getTag()) != nullptr) return true;
    }
    return false;
}
