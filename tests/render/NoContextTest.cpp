// Without any GL context (logic tests of the game run so), the visual nodes are made,
// drawn and read without crashing: drawing does nothing and read-back answers null.
#include <gtest/gtest.h>

#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

using namespace engine;

namespace {

// Derives from the plain GoogleTest class, so no render fixture sets up a context. The reset after
// each test keeps the engine state made here from reaching the next one.
class NoContextTest : public ::testing::Test {
protected:
    void TearDown() override { EngineContext::reset(); }
};

TEST_F(NoContextTest, NodesWorkAndDrawingIsHarmless) {
    // Four bytes for each of 8 x 8 pixels, all 255: opaque white.
    Data pixels(8 * 8 * 4, 255);
    auto* texture = engine::autoreleased(new Texture2D());
    ASSERT_TRUE(texture->initWithData(pixels.data(), pixels.size(), 8, 8, true));
    Sprite* sprite = Sprite::createWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    // The texture takes the data and knows its size, which the sprite reads, yet nothing has gone
    // to the GPU.
    EXPECT_FALSE(texture->isUploaded());

    RenderTexture* canvas = RenderTexture::create(32, 32);
    ASSERT_NE(canvas, nullptr);
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(sprite);
    canvas->end();
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Visited by hand, as no scene is running; render() then has to work through what was queued.
    LayerColor::create(Color4B::RED, 10, 10)->visit(renderer, Mat4::identity(), 0);
    renderer->render();
    canvas->setImmediateMode(true);
    canvas->clear(1, 1, 1, 1);
    EXPECT_EQ(canvas->newImage(true), nullptr);
    // Neither the render nor the immediate clear may leave commands waiting.
    EXPECT_EQ(renderer->getQueuedCommandCount(), 0u);
}

}  // namespace
