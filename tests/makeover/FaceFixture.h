#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/platform/Image.h"
#include "game/makeover/FaceModel.h"
#include "tests/support/EngineHarness.h"

class QelLayerJson;
namespace engine {
class RenderTexture;
class Scene;
}  // namespace engine

// A headless GL harness on the generated content, a scene holding the makeup face, and
// strokes forwarded the way the makeup scene forwards a finger. The document sits at the
// scene's origin at scale 1, so document points are world points. Each test starts and
// ends with no makeup layers kept.
class FaceFixture : public ::testing::Test {
protected:
    static constexpr const char* kMakeupFace = "game/json/face/makeupGirl.json";
    static constexpr const char* kSpaFace = "game/json/face/spaGirl.json";
    static constexpr const char* kPen = "pen/solid_32.png";
    // The pen picture's disc radius at size 1.
    static constexpr float kPenRadius = 14.0f;

    void SetUp() override;
    void TearDown() override;

    // A new scene with a face model of the document (null when it was refused).
    FaceModel* enterScene(const char* document = kMakeupFace, ModelType type = ModelMakeup);
    // Sets up one tool's stroke: the layer, the picture revealed and the pen size.
    void prepareStroke(RenderType type, QelSprite* strokeImage, float penSize,
                       RenderType clearedFirst = RenderNone, RenderType clearedSecond = RenderNone);
    // A finger from the first to the last point in document units, one move a frame.
    void stroke(const std::vector<engine::Vec2>& path, int movesPerSegment = 12);

    // The picture of a render texture, top row first; null without GL read-back.
    static engine::RefPtr<engine::Image> picture(engine::RenderTexture* render);
    static int opaqueCount(const engine::Image& image, int threshold = 128);
    static long alphaSum(const engine::Image& image);
    // Alpha at a point counted from the bottom-left corner.
    static int alphaAt(const engine::Image& image, int x, int y);
    bool logged(const std::string& part) const;

    std::optional<EngineHarness> harness;
    engine::Scene* scene = nullptr;
    FaceModel* face = nullptr;
    std::vector<std::string> loggedLines;
};
