/*
 * Creates a cloneable node, positions it, and adds it to the given parent, or to the scene without
 * one.
 */
#include "tests/toolkit_nodes/NodeScene.h"

#include "engine/scene/Scene.h"

CloneableQelNode* NodeScene::addCloneable(const engine::Vec2& position, engine::Node* parent,
                                          const engine::Size& size) {
    CloneableQelNode* node = CloneableQelNode::create(size);
    node->setPosition(position);
    (parent != nullptr ? parent : scene)->addChild(node);
    return node;
}
