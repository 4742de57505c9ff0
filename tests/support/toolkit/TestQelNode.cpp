/*
 * Connects an engine node to the interaction mixin: enter and exit are passed on to it, and its
 * size and rectangle questions are answered from the content size. Picture requests load nothing
 * and only add a line to pictureCalls.
 */
#include "tests/support/toolkit/TestQelNode.h"

#include "engine/base/Create.h"

TestQelNode* TestQelNode::create(const engine::Size& size) {
    auto* node = engine::autoreleased(new TestQelNode());
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

void TestQelNode::onEnter() {
    // The mixin's hook runs ahead of the engine's own handling, here and in onExit.
    doOnEnter();
    engine::Node::onEnter();
}

void TestQelNode::onExit() {
    doOnExit();
    engine::Node::onExit();
}

void TestQelNode::loadSpriteTexture(bool async) {
    pictureCalls.push_back("load");
}

void TestQelNode::unloadSpriteTexture() {
    pictureCalls.push_back("unload");
}

engine::Size TestQelNode::getContentScaleSize() {
    // Counts the node's own scale only, not its parents'.
    return {getContentSize().width * getScaleX(), getContentSize().height * getScaleY()};
}

engine::Rect TestQelNode::getContentRectInWorld() {
    // Two opposite corners are enough while the node is not rotated or flipped. A 100 x 100 node
    // centred at (200,300) in the scene gives (150,250) and (250,350).
    const engine::Vec2 origin = convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 corner =
        convertToWorldSpace({getContentSize().width, getContentSize().height});
    return {origin, engine::Size(corner - origin)};
}

engine::Rect TestQelNode::getContentRectInNode() {
    return {{0.0f, 0.0f}, getContentSize()};
}

void TestQelNode::loadSpriteTextureAddSuffix(const char* suffix, const char* replacement,
                                             bool async) {
    pictureCalls.push_back(std::string("add ") + suffix + " " + replacement);
}

void TestQelNode::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    pictureCalls.push_back(std::string("remove ") + suffix);
}
