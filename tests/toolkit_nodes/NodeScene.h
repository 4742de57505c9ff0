#pragma once

#include "engine/math/Vec2.h"
#include "tests/support/toolkit/ToolkitScene.h"
#include "tests/toolkit_nodes/CloneableQelNode.h"

// The toolkit scene with cloneable toolkit nodes.
class NodeScene : public ToolkitScene {
protected:
    // A node of `size` at `position` in the scene (or in `parent`).
    CloneableQelNode* addCloneable(const engine::Vec2& position, engine::Node* parent = nullptr,
                                   const engine::Size& size = {100.0f, 100.0f});
};

// World points go to screen pixels and back, so they come back a few ulps off.
constexpr float kNear = 1e-3f;

#define EXPECT_VEC2_NEAR(actual, expected)            \
    do {                                              \
        EXPECT_NEAR((actual).x, (expected).x, kNear); \
        EXPECT_NEAR((actual).y, (expected).y, kNear); \
    } while (false)
