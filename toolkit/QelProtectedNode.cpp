/*
 * Keeps one extra node that has the owner as its parent but is not in the owner's child list.
 * get() makes it on demand; after that the owner forwards its life-cycle calls, opacity and colour
 * changes and its visit. Before get() the life-cycle and cascade calls do nothing.
 */
#include "toolkit/QelProtectedNode.h"

#include "engine/math/Color.h"
#include "engine/scene/Node.h"

QelProtectedNode::~QelProtectedNode() {
    // Someone else may still hold the node; it must not point at a gone owner.
    if (_node) _node->setParent(nullptr);
}

engine::Node* QelProtectedNode::get() {
    if (_node) return _node.get();
    _node = engine::Node::create();
    _node->setCascadeColorEnabled(true);
    _node->setCascadeOpacityEnabled(true);
    // A parent without being a child: world conversions of its children see the owner.
    _node->setParent(_owner);
    // The owner's look may have changed before the node existed, so it is handed over now.
    passOpacity();
    passColor();
    // A running owner has had its own enter call already, so the node catches up here.
    if (_owner->isRunning()) _node->onEnter();
    return _node.get();
}

void QelProtectedNode::onEnter() {
    if (_node) _node->onEnter();
}

void QelProtectedNode::onExit() {
    if (_node) _node->onExit();
}

void QelProtectedNode::cleanup() {
    if (_node) _node->cleanup();
}

void QelProtectedNode::onEnterTransitionDidFinish() {
    if (_node) _node->onEnterTransitionDidFinish();
}

void QelProtectedNode::onExitTransitionDidStart() {
    if (_node) _node->onExitTransitionDidStart();
}

void QelProtectedNode::passOpacity() {
    if (!_node) return;
    _node->updateDisplayedOpacity(_owner->isCascadeOpacityEnabled() ? _owner->getDisplayedOpacity()
                                                                    : 255);
}

void QelProtectedNode::passColor() {
    if (!_node) return;
    _node->updateDisplayedColor(_owner->isCascadeColorEnabled() ? _owner->getDisplayedColor()
                                                                : engine::Color3B::WHITE);
}

void QelProtectedNode::visitWithChildren(const std::vector<engine::Node*>& children,
                                         engine::Renderer* renderer, const engine::Mat4& modelView,
                                         uint32_t flags) {
    // Needs get() to have run. One index serves both loops: with z orders -2, -1, 0, 3 the first
    // stops at index 2 and the second goes on from there.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        children[i]->visit(renderer, modelView, flags);
    }
    _owner->draw(renderer, modelView, flags);
    _node->visit(renderer, modelView, flags);
    for (; i < children.size(); ++i) children[i]->visit(renderer, modelView, flags);
}
