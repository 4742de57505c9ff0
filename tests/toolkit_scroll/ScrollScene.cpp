/*
 * Creates a fresh running scene for each scroll test and supplies the items and drags that the
 * tests build on.
 */
#include "tests/toolkit_scroll/ScrollScene.h"

#include "engine/scene/Scene.h"

EngineHarness::Options ScrollScene::exactView() {
    EngineHarness::Options options;
    options.frameSize = options.designSize;
    return options;
}

void ScrollScene::SetUp() {
    // This id is static and outlives a test, so it is reset before and after each one to keep an
    // unfinished touch from affecting the next.
    QelBase::globalMovingTouchId = -1;
    scene = engine::Scene::create();
    harness.runScene(scene);
}

void ScrollScene::TearDown() {
    QelBase::globalMovingTouchId = -1;
}

QelScrollLayer::Items ScrollScene::makeItems(int count, const engine::Size& size) {
    QelScrollLayer::Items items;
    for (int i = 0; i < count; ++i) {
        TestQelNode* node = TestQelNode::create(size);
        // Centres the node at y 650, so a 100-high item fills the window from 600 to 700.
        node->setPositionY(kWindowY + kWindowHeight / 2.0f);
        items.emplace_back(QelScrollItem::create(node, size.width, size.height));
    }
    return items;
}

engine::Node* ScrollScene::itemNode(QelScrollLayer* list, int index) const {
    return list->getItem(index)->getContentNode();
}

void ScrollScene::slowDrag(const engine::Vec2& from, const engine::Vec2& by) {
    harness.drag({from, from + by}, 1.0);
    settle();
}

// Does not settle, so the caller can look at the list while it is still moving.
void ScrollScene::quickDrag(const engine::Vec2& from, const engine::Vec2& by, double seconds) {
    harness.drag({from, from + by}, seconds);
}
