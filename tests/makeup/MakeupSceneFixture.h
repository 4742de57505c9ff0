#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "game/makeover/P004.h"
#include "tests/support/EngineHarness.h"

namespace engine {
class RenderTexture;
class Scene;
}  // namespace engine

// A headless GL harness on the generated content with the makeup scene entered in free
// play, its entrance over. Fingers are moved in design points, one move a frame.
class MakeupSceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Enters a new makeup scene (the first entry's intro is played through).
    P004* enterScene(void* data = nullptr);
    void showPage(int page);
    MakeupTool* tool(int page, const std::string& name) const;
    engine::Vec2 centreOf(const engine::Node* node) const;
    // A document point of the face in design points.
    engine::Vec2 facePoint(float x, float y) const;
    // Picks the tool up, waits for the pick-up, then moves the tool's tip along `tipPath`
    // (design points) and lifts the finger there.
    void dragTool(MakeupTool* tool, const std::vector<engine::Vec2>& tipPath, int finger = 0);
    // The finger itself along `path` after the pick-up.
    void dragFinger(MakeupTool* tool, const std::vector<engine::Vec2>& path, int finger = 0);
    // Taps the item of a list (the list must be shown).
    void tapThumb(ScrollThumbType type, const std::string& item);

    // What a layer shows: its opaque pixels and a digest of all its pixels.
    struct LayerState {
        int opaque = 0;
        uint64_t digest = 0;
        bool operator==(const LayerState& other) const {
            return opaque == other.opaque && digest == other.digest;
        }
    };
    // Each distinct makeup layer.
    std::map<engine::RenderTexture*, LayerState> coverage() const;
    static LayerState stateOf(engine::RenderTexture* layer);

    std::optional<EngineHarness> harness;
    engine::Scene* scene = nullptr;
    P004* makeup = nullptr;
};
