#pragma once

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/scene/Node.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh director per test (its action manager is the one nodes use) and a node to animate.
// Objects created during a test are released by draining the autorelease pool at the end.
class ActionTest : public ::testing::Test {
public:
    void SetUp() override {
        Director::getInstance();
        node = Node::create();
        node->retain();
    }

    void TearDown() override {
        // Targets hold the manager and the manager holds targets with actions: drop the actions
        // so both can go.
        manager().removeAllActions();
        node->release();
        EngineContext::reset();
    }

    ActionManager& manager() { return *Director::getInstance()->getActionManager(); }

    void run(Action* action, Node* target = nullptr) {
        manager().addAction(action, target ? target : node, false);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) manager().update(kFrame);
    }

    Node* node = nullptr;
};

}  // namespace engine::testing
