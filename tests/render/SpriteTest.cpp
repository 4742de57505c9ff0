/*
 * Draws sprites into a test view and reads single pixels back to check where they land, how they
 * blend and how they are batched. The placement cases share a texture with a different colour in
 * each quadrant, so a wrong turn or flip shows up as a swapped colour. The other tests build a
 * small scene, draw one frame and then probe pixels or the renderer's counters. Drawing has to
 * come before probing, since the pixels and counters describe the frame just drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/LayerColor.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/renderer/Renderer.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {

// A point in scene coordinates, y pointing up, and the colour expected there.
struct Probe {
    Vec2 point;
    Color4B color;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The entries below are filled in by position, so reordering these members would
// change their meaning.
struct PlacementCase {
    std::string name;
    Vec2 anchor;
    Vec2 position;
    float scale;
    float rotation;
    bool flipX;
    bool flipY;
    std::vector<Probe> probes;
};

// What a probe reads where the sprite does not cover the view.
const Color4B kBlack{0, 0, 0, 255};

// Unturned, the 20 x 20 texture shows red top left, green top right, blue bottom left and white
// bottom right. Centred on 100,100 it covers 90 to 110, so 100,115 must be black; at scale two it
// covers 80 to 120, so 82,118 is red and 100,125 black. A clockwise quarter turn carries red from
// 95,105 to 105,105.
std::vector<PlacementCase> placementCases() {
    return {
        {"anchor_middle",
         {0.5f, 0.5f},
         {100, 100},
         1,
         0,
         false,
         false,
         {{{95, 105}, Color4B::RED},
          {{105, 105}, Color4B::GREEN},
          {{95, 95}, Color4B::BLUE},
          {{105, 95}, Color4B::WHITE},
          {{100, 115}, kBlack},
          {{85, 100}, kBlack}}},
        {"anchor_bottom_left",
         {0, 0},
         {50, 50},
         1,
         0,
         false,
         false,
         {{{55, 65}, Color4B::RED},
          {{65, 55}, Color4B::WHITE},
          {{45, 55}, kBlack},
          {{55, 72}, kBlack}}},
        {"anchor_top_right",
         {1, 1},
         {50, 50},
         1,
         0,
         false,
         false,
         {{{35, 45}, Color4B::RED}, {{45, 35}, Color4B::WHITE}, {{55, 45}, kBlack}}},
        {"scale_two",
         {0.5f, 0.5f},
         {100, 100},
         2,
         0,
         false,
         false,
         {{{82, 118}, Color4B::RED},
          {{118, 82}, Color4B::WHITE},
          {{100, 125}, kBlack},
          {{75, 100}, kBlack}}},
        {"rotate_90_clockwise",
         {0.5f, 0.5f},
         {100, 100},
         1,
         90,
         false,
         false,
         {{{105, 105}, Color4B::RED},
          {{105, 95}, Color4B::GREEN},
          {{95, 95}, Color4B::WHITE},
          {{95, 105}, Color4B::BLUE}}},
        {"flip_x",
         {0.5f, 0.5f},
         {100, 100},
         1,
         0,
         true,
         false,
         {{{95, 105}, Color4B::GREEN}, {{105, 105}, Color4B::RED}, {{95, 95}, Color4B::WHITE}}},
        {"flip_y",
         {0.5f, 0.5f},
         {100, 100},
         1,
         0,
         false,
         true,
         {{{95, 105}, Color4B::BLUE}, {{95, 95}, Color4B::RED}, {{105, 105}, Color4B::WHITE}}},
        {"flip_both",
         {0.5f, 0.5f},
         {100, 100},
         1,
         0,
         true,
         true,
         {{{95, 105}, Color4B::WHITE}, {{105, 95}, Color4B::RED}}},
    };
}

// Joins the render fixture with the parameter, so each placement runs as a test of its own with
// its own set-up and tear-down.
class SpritePlacementTest : public RenderFixture,
                            public ::testing::WithParamInterface<PlacementCase> {};

// All of the transform is set before the one draw, so the probes see anchor, position, scale,
// rotation and flips combined. Probes are EXPECTs, so one run reports every wrong point of a case.
TEST_P(SpritePlacementTest, ColoursLandWhereTheTransformPutsThem) {
    const PlacementCase& c = GetParam();
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(c.anchor);
    sprite->setPosition(c.position);
    sprite->setScale(c.scale);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    drawFrame(sprite);
    for (const Probe& probe : c.probes) {
        // The casts drop fractions; the probe points are whole numbers, so nothing is lost.
        EXPECT_TRUE(colorNear(pixelAt(int(probe.point.x), int(probe.point.y)), probe.color))
            << "at " << probe.point.x << "," << probe.point.y;
    }
}

// Names each test after its case instead of its index, which makes a failing placement readable in
// the output.
INSTANTIATE_TEST_SUITE_P(Cases, SpritePlacementTest, ::testing::ValuesIn(placementCases()),
                         [](const auto& info) { return info.param.name; });

using SpriteTest = RenderFixture;

TEST_F(SpriteTest, HalfTransparentSpriteBlendsPremultipliedOverColour) {
    struct Case {
        const char* name;
        Color4B texel;
        bool premultiplied;
        uint8_t opacity;
    };
    // Four ways to the same half red. A straight texel of 255 with alpha 128 becomes 255 * 128 /
    // 255 = 128 once multiplied, and opacity 128 on a solid red gives the same. Blue then keeps
    // 255 * (1 - 128 / 255) = 127, hence 128, 0, 127 in every case.
    const Case cases[] = {
        {"half_alpha_texture", {128, 0, 0, 128}, true, 255},
        {"half_opacity_node", {255, 0, 0, 255}, true, 128},
        {"straight_alpha_texture", {255, 0, 0, 128}, false, 255},
        {"straight_alpha_and_opacity", {255, 0, 0, 255}, false, 128},
    };
    for (const Case& c : cases) {
        LayerColor* background = LayerColor::create(Color4B::BLUE, kSize, kSize);
        Texture2D* texture = solidTexture(40, 40, c.texel);
        // Says how the texel values are to be read. Were it ignored, the straight red of 255 at
        // alpha 128 would be added in full instead of halved.
        texture->setPremultipliedAlpha(c.premultiplied);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(100, 100);
        sprite->setOpacity(c.opacity);
        background->addChild(sprite);
        drawFrame(background);
        // src + dst * (1 - src alpha): half red over blue.
        EXPECT_TRUE(colorNear(pixelAt(100, 100), {128, 0, 127, 255}, 3)) << c.name;
        // The sprite covers 80 to 120, so this corner shows the background alone and must be
        // unaffected by the blending.
        EXPECT_TRUE(colorNear(pixelAt(10, 10), Color4B::BLUE)) << c.name;
    }
}

TEST_F(SpriteTest, ColourTintsTheTexture) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(20, 20, Color4B::WHITE));
    sprite->setPosition(100, 100);
    // The tint multiplies the texel, so over white the result is the tint itself.
    sprite->setColor(Color3B(255, 128, 0));
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), {255, 128, 0, 255}));
}

TEST_F(SpriteTest, EmptySpriteWithRectDrawsATintedRectangle) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    // With no texture, the rectangle alone gives the size. It covers 85 to 115 across and 95 to
    // 105 up, so 112,100 is inside and 100,108 outside; both probes would fail if width and height
    // were swapped.
    sprite->setTextureRect(Rect(0, 0, 30, 10));
    sprite->setColor(Color3B::GREEN);
    sprite->setPosition(100, 100);
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(112, 100), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(100, 108), kBlack));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 10));
}

TEST_F(SpriteTest, RotatedSheetFrameShowsUpright) {
    // The sheet stores the frame turned clockwise; drawn, it turns back anticlockwise.
    SpriteFrame* frame = SpriteFrame::createWithTexture(quadrantTexture(), Rect(0, 0, 20, 20), true,
                                                        Vec2::ZERO, Size(20, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    drawFrame(sprite);
    // Turning the quadrants anticlockwise moves green from top right to top left, white to top
    // right, red to bottom left and blue to bottom right.
    EXPECT_TRUE(colorNear(pixelAt(95, 105), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(105, 105), Color4B::WHITE));
    EXPECT_TRUE(colorNear(pixelAt(95, 95), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(105, 95), Color4B::BLUE));
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheOriginalSize) {
    // A 10 x 10 trimmed rectangle of a 40 x 40 original, 10 units right of centre.
    SpriteFrame* frame = SpriteFrame::createWithTexture(
        solidTexture(10, 10, Color4B::RED), Rect(0, 0, 10, 10), false, Vec2(10, 0), Size(40, 40));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(100, 100);
    // The content size is the untrimmed one, so anchor and position work as if the picture had
    // never been trimmed.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    drawFrame(sprite);
    // The original's centre lies at 100,100 and the offset moves the trimmed part to 110, where it
    // covers 105 to 115. The centre itself is inside the content size but has no texels, so it
    // stays black.
    EXPECT_TRUE(colorNear(pixelAt(110, 100), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(100, 100), kBlack));
}

TEST_F(SpriteTest, SpritesOfOneTextureDrawInOneCall) {
    struct Case {
        const char* name;
        int sprites;
        bool alternateTextures;
        int expectedDrawCalls;
    };
    // Sprites that follow each other with one texture share a draw call; a change of texture ends
    // the batch, so ten alternating sprites need ten.
    const Case cases[] = {
        {"2000_of_one_texture", 2000, false, 1},
        {"10_alternating_textures", 10, true, 10},
    };
    for (const Case& c : cases) {
        Texture2D* a = solidTexture(8, 8, Color4B::RED);
        Texture2D* b = solidTexture(8, 8, Color4B::GREEN);
        Node* root = Node::create();
        for (int i = 0; i < c.sprites; ++i) {
            // The && binds tighter than the ?:, so odd sprites get the second texture when
            // alternating and everything else gets the first.
            Sprite* sprite = Sprite::createWithTexture(c.alternateTextures && i % 2 ? b : a);
            // The multipliers scatter the sprites over 0 to 199: sprite 6 lands at 222 % 200 = 22
            // and 318 % 200 = 118. With the differing rotations, the single batch has to hold
            // sprites that each have their own transform.
            sprite->setPosition(float(i * 37 % 200), float(i * 53 % 200));
            sprite->setRotation(float(i % 360));
            root->addChild(sprite);
        }
        drawFrame(root);
        EXPECT_EQ(renderer()->getDrawCalls(), c.expectedDrawCalls) << c.name;
        // Four vertices a sprite, 8000 for the large case, so a low number of draw calls cannot
        // come from leaving sprites out.
        EXPECT_EQ(renderer()->getDrawnVertices(), size_t(c.sprites) * 4) << c.name;
    }
}

TEST_F(SpriteTest, GlobalZOrderDrawsAboveLaterSiblings) {
    Node* root = Node::create();
    Sprite* front = Sprite::createWithTexture(solidTexture(20, 20, Color4B::RED));
    Sprite* back = Sprite::createWithTexture(solidTexture(20, 20, Color4B::GREEN));
    front->setPosition(100, 100);
    back->setPosition(100, 100);
    // Added first, this sprite would normally be covered by its later sibling; the higher global
    // order has to win over the order in the tree.
    front->setGlobalZOrder(1);
    root->addChild(front);
    root->addChild(back);
    drawFrame(root);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), Color4B::RED));
}

}  // namespace
