/*
 * Gives each test a running empty scene and short ways to add nodes and press them.
 */
#include "tests/support/toolkit/ToolkitScene.h"

#include "engine/scene/Scene.h"

void ToolkitScene::SetUp() {
    // This value is static and outlives a test, so it is reset at both ends to keep a leftover
    // finger out of the next one.
    QelBase::globalMovingTouchId = -1;
    scene = engine::Scene::create();
    harness.runScene(scene);
}

void ToolkitScene::TearDown() {
    QelBase::globalMovingTouchId = -1;
}

TestQelNode* ToolkitScene::addNode(const engine::Vec2& position, engine::Node* parent,
                                   const engine::Size& size) {
    TestQelNode* node = TestQelNode::create(size);
    node->setPosition(position);
    (parent != nullptr ? parent : scene)->addChild(node);
    return node;
}

void ToolkitScene::pressAndLift(const engine::Vec2& point) {
    harness.touchDown(0, point);
    harness.touchUp(0, point);
}
