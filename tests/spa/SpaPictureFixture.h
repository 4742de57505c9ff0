#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/math/Vec2.h"
#include "engine/platform/Data.h"
#include "tests/support/EngineHarness.h"

class QelSprite;
namespace engine {
class Node;
class Scene;
}  // namespace engine

// Spa pictures on a small headless GL screen over a plain background, to compare how a way
// of drawing them looks against drawing each from its own picture.
class SpaPictureFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // A sprite of the generated picture under `parent`.
    QelSprite* addPicture(engine::Node* parent, const char* file, const engine::Vec2& at,
                          int zOrder = 0);
    int drawCalls() const;
    // The largest difference of any channel between two frames (256 when they cannot be
    // compared).
    static int largestDifference(const engine::Data& a, const engine::Data& b);

    std::optional<EngineHarness> harness;
    engine::Scene* scene = nullptr;
};
