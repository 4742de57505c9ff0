#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/math/Color.h"
#include "engine/platform/Data.h"

namespace engine {
class HeadlessGLView;
class Image;
class Node;
class Renderer;
class Texture2D;
}  // namespace engine

// A headless view whose design area equals its frame (one pixel per unit unless a test
// asks for more), a fresh director per test, and helpers to draw one node and read pixels.
class RenderFixture : public ::testing::Test {
public:
    // A premultiplied texture filled by `colorAt(x, y)`, y counted from the top row.
    static engine::Texture2D* makeTexture(
        int width, int height, const std::function<engine::Color4B(int x, int y)>& colorAt);
    // 20 x 20: red top left, green top right, blue bottom left, white bottom right.
    static engine::Texture2D* quadrantTexture();
    static engine::Texture2D* solidTexture(int width, int height, const engine::Color4B& color);

protected:
    static constexpr int kSize = 200;

    void SetUp() override;
    void TearDown() override;

    // Recreates the view: `pixels` square frame showing a `units` square design area.
    void useView(int pixels, int units);
    engine::Renderer* renderer() const;
    engine::HeadlessGLView* view() const { return _view; }

    // Clears, visits `node` as a scene root, renders and reads the frame back.
    void drawFrame(engine::Node* node,
                   const engine::Color4F& clear = engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    // The frame pixel at frame coordinates, origin bottom left.
    engine::Color4B pixelAt(int x, int y) const;
    int frameWidth() const { return _frameWidth; }

private:
    engine::HeadlessGLView* _view = nullptr;
    engine::Data _pixels;
    int _frameWidth = 0;
    int _frameHeight = 0;
};

// Channel-wise comparison with a tolerance, printing both colours on failure.
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance = 2);
// Pixel of an RGBA buffer, rows top first.
engine::Color4B pixelOf(const engine::Data& rgba, int width, int x, int row);
