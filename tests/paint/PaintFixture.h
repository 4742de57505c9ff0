#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/platform/Image.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
class RenderTexture;
}

// A headless GL context, a folder of brush pictures made in code, and read-back helpers for
// render textures. Each test starts in queued painting mode and ends in it.
class PaintFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A PNG of one colour (straight alpha), answered as its absolute path.
    std::string makeBrush(const std::string& name, int width, int height,
                          const engine::Color4B& color);
    // A transparent render texture, retained for the test.
    engine::RenderTexture* makeTarget(int width, int height);
    // The picture of a render texture, top row first.
    engine::RefPtr<engine::Image> readTarget(engine::RenderTexture* target);

    // Lines logged during the test.
    LogCapture log;
    bool logged(const std::string& part) const { return log.count(part) > 0; }

    std::optional<EngineHarness> harness;
    TemporaryFolder temporary;
    std::filesystem::path folder = temporary.dir();
    std::vector<engine::RefPtr<engine::RenderTexture>> targets;
};

// A picture of one colour (straight alpha).
engine::RefPtr<engine::Image> solidImage(int width, int height, const engine::Color4B& color);
// Opens `target` the way the canvas does (immediate or queued), runs `strokes`, closes it
// and hands it back in queued mode.
void paintInto(engine::RenderTexture* target, bool immediate, const std::function<void()>& strokes);
// Pixel of an image; y counts up from the bottom row, as render textures draw.
engine::Color4B pixelUp(const engine::Image& image, int x, int y);
// Columns of a row (counted from the bottom) whose alpha exceeds `threshold`.
std::vector<int> litColumns(const engine::Image& image, int y, int threshold = 8);
// Pixels whose alpha exceeds `threshold`.
int litCount(const engine::Image& image, int threshold = 8);
// The sum of every pixel's alpha.
long alphaSum(const engine::Image& image);
