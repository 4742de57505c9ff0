/*
 * Draws colour layers, gradients and a nine-slice panel, then reads single pixels back to check
 * where each colour lands. Every test builds a node, passes it to drawFrame and probes the result
 * with pixelAt and colorNear. Probes sit just inside and just outside the expected edges, so a
 * wrong size or position shows up as a wrong colour. Changes made to a node are visible to the
 * probes only after another drawFrame.
 */
#include <gtest/gtest.h>

#include "engine/2d/LayerColor.h"
#include "engine/2d/LayerGradient.h"
#include "engine/2d/sprites/Scale9Sprite.h"
#include "engine/2d/sprites/SpriteFrame.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {

const Color4B kBlack{0, 0, 0, 255};

using LayerTest = RenderFixture;

TEST_F(LayerTest, ColourLayerFillsItsSizeAndFollowsChanges) {
    LayerColor* layer = LayerColor::create(Color4B(0, 255, 0, 255), 50, 40);
    ASSERT_NE(layer, nullptr);
    // Placed by its lower left corner, the layer spans x 10..60 and y 10..50, so x = 65 is just
    // outside.
    layer->setPosition(10, 10);
    drawFrame(layer);
    EXPECT_TRUE(colorNear(pixelAt(55, 45), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(65, 45), kBlack));
    layer->changeWidthAndHeight(100, 20);
    layer->setOpacity(128);
    drawFrame(layer);
    // Now x 10..110 and y 10..30. Opacity 128 over black leaves 255 x 128 / 255 = 128 of the
    // green.
    EXPECT_TRUE(colorNear(pixelAt(105, 20), {0, 128, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(55, 45), kBlack));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
}

TEST_F(LayerTest, FullScreenColourLayerCoversTheDesignArea) {
    LayerColor* layer = LayerColor::create(Color4B::RED);
    drawFrame(layer);
    EXPECT_TRUE(colorNear(pixelAt(0, 0), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(199, 199), Color4B::RED));
}

TEST_F(LayerTest, GradientRunsAlongItsVector) {
    struct Case {
        Vec2 vector;
        Vec2 startProbe, endProbe;
    };
    // The vector points from the start colour to the end colour: {0, -1} runs downwards, so red is
    // at the top.
    for (const Case& c :
         {Case{{0, -1}, {100, 198}, {100, 1}}, Case{{1, 0}, {1, 100}, {198, 100}}}) {
        LayerGradient* layer = LayerGradient::create(Color4B::RED, Color4B::BLUE, c.vector);
        layer->setContentSize(Size(200, 200));
        drawFrame(layer);
        // A probe a pixel or so from the edge is already about 1/200 along, roughly 2 of 255,
        // hence the tolerance of 4.
        EXPECT_TRUE(colorNear(pixelAt(int(c.startProbe.x), int(c.startProbe.y)), Color4B::RED, 4));
        EXPECT_TRUE(colorNear(pixelAt(int(c.endProbe.x), int(c.endProbe.y)), Color4B::BLUE, 4));
        EXPECT_TRUE(colorNear(pixelAt(100, 100), {128, 0, 127, 255}, 4));
    }
}

TEST_F(LayerTest, NineSliceKeepsItsCorners) {
    // 30 x 30: a 10-pixel red border around a green centre.
    Texture2D* texture = makeTexture(30, 30, [](int x, int y) {
        bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
        return border ? Color4B::RED : Color4B::GREEN;
    });
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30));
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    panel->setPreferredSize(Size(100, 60));
    panel->setPosition(100, 100);  // spans x 50..150, y 70..130
    drawFrame(panel);
    EXPECT_TRUE(colorNear(pixelAt(55, 100), Color4B::RED));
    // Plain stretching would widen the left border to 33 pixels, x 50..83, and make this red; a
    // kept border ends at x = 60. In the same way y = 82 is green because the lower border ends at
    // 80, not 90.
    EXPECT_TRUE(colorNear(pixelAt(68, 100), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(100, 100), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(132, 100), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(145, 100), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(100, 125), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(100, 82), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(100, 135), kBlack));
    // Smaller than both caps: the caps shrink, nothing spills out.
    panel->setPreferredSize(Size(10, 10));
    drawFrame(panel);
    // The panel now spans 95..105 both ways, less than the 20 pixels its two borders want.
    EXPECT_TRUE(colorNear(pixelAt(97, 97), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(107, 100), kBlack));
}

}  // namespace
