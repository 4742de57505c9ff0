/*
 * Implements a minimal toolkit node for tests. The engine's enter and exit calls are passed to the
 * mixin before the base node, and the measuring methods derive their results from content size,
 * scale and world conversion.
 */
#include "tests/toolkit_nodes/CloneableQelNode.h"

#include "engine/base/Create.h"

CloneableQelNode* CloneableQelNode::create(const engine::Size& size) {
    // The node is autoreleased, so a caller must add or retain it to keep it.
    auto* node = engine::autoreleased(new CloneableQelNode());
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

void CloneableQelNode::onEnter() {
    doOnEnter();
    engine::Node::onEnter();
}

void CloneableQelNode::onExit() {
    doOnExit();
    engine::Node::onExit();
}

QelBase* CloneableQelNode::clone(bool copyCallbacks, bool copyChildren) {
    CloneableQelNode* copy = create(getContentSize());
    // Set by hand here, before the shared copying.
    copy->instanceType = instanceType;
    copyProperties(this, copy, copyCallbacks);
    cloneSubNodes(this, copy, copyCallbacks, copyChildren);
    return copy;
}

engine::Size CloneableQelNode::getContentScaleSize() {
    return {getContentSize().width * getScaleX(), getContentSize().height * getScaleY()};
}

engine::Rect CloneableQelNode::getContentRectInWorld() {
    const engine::Vec2 origin = convertToWorldSpace({0.0f, 0.0f});
    // Converting both corners brings the ancestors' scales into the size.
    const engine::Vec2 corner =
        convertToWorldSpace({getContentSize().width, getContentSize().height});
    return {origin, engine::Size(corner - origin)};
}

engine::Rect CloneableQelNode::getContentRectInNode() {
    return {{0.0f, 0.0f}, getContentSize()};
}
