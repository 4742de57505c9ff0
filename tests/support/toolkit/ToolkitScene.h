#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Vec2.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/toolkit/ReportLog.h"
#include "tests/support/toolkit/TestQelNode.h"

namespace engine {
class Scene;
}

// Names a parameterised test after its case's `name`.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

// A running scene to put toolkit nodes in, on the harness's manual clock. The global
// finger is reset around each test, as a fresh process would have it.
class ToolkitScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A test node of `size` centred at `position` in the scene (or in `parent`).
    TestQelNode* addNode(const engine::Vec2& position, engine::Node* parent = nullptr,
                         const engine::Size& size = {100.0f, 100.0f});
    // Finger 0 down and up at once, without a frame between: the clock stands still.
    void pressAndLift(const engine::Vec2& point);

    EngineHarness harness;
    engine::Scene* scene = nullptr;
    ReportLog log;
};
