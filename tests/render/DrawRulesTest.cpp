// Which draws the renderer makes without blending or with nearest sampling, and the
// texture opacity those choices rest on.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/LayerGradient.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {

using DrawRulesTest = RenderFixture;

struct BlendCase {
    const char* name;
    std::function<Node*()> make;
    bool unblended;
};

TEST_F(DrawRulesTest, OnlyOpaqueContentAtFullOpacityIsDrawnWithoutBlending) {
    const std::vector<BlendCase> cases = {
        {"opaque sprite",
         [] { return Sprite::createWithTexture(solidTexture(4, 4, Color4B::RED)); }, true},
        {"sprite with one transparent pixel",
         [] {
             return Sprite::createWithTexture(makeTexture(4, 4, [](int x, int y) {
                 return x == 3 && y == 3 ? Color4B(0, 0, 0, 0) : Color4B::RED;
             }));
         },
         false},
        {"opaque sprite at half opacity",
         [] {
             Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 4, Color4B::RED));
             sprite->setOpacity(128);
             return sprite;
         },
         false},
        {"opaque sprite blended additively",
         [] {
             Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 4, Color4B::RED));
             sprite->setBlendFunc(BlendFunc::ADDITIVE);
             return sprite;
         },
         false},
        {"opaque sprite with another program",
         [] {
             Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 4, Color4B::RED));
             sprite->setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(
                 GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
             return sprite;
         },
         false},
        {"render texture",
         [] {
             RenderTexture* target = RenderTexture::create(8, 8);
             target->clear(1.0f, 0.0f, 0.0f, 1.0f);
             return target;
         },
         false},
        {"opaque colour layer", [] { return LayerColor::create(Color4B::BLUE, 20, 20); }, true},
        {"translucent colour layer",
         [] { return LayerColor::create(Color4B(0, 0, 255, 200), 20, 20); }, false},
        {"opaque gradient", [] { return LayerGradient::create(Color4B::RED, Color4B::BLUE); },
         true},
        {"gradient fading out",
         [] { return LayerGradient::create(Color4B::RED, Color4B(0, 0, 255, 0)); }, false},
    };
    for (const BlendCase& c : cases) {
        Node* node = c.make();
        node->setPosition(100, 100);
        drawFrame(node);
        EXPECT_EQ(renderer()->getDrawCalls(), 1) << c.name;
        EXPECT_EQ(renderer()->getUnblendedDrawCalls(), c.unblended ? 1 : 0) << c.name;
    }
}

TEST_F(DrawRulesTest, OpacityIsKnownFromThePixelsGiven) {
    Texture2D* opaque = solidTexture(4, 4, Color4B::RED);
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(solidTexture(4, 4, Color4B(255, 0, 0, 254))->isOpaque());
    std::vector<uint8_t> transparent(4 * 4 * 4, 0);
    drawFrame(Sprite::createWithTexture(opaque));  // uploaded: updates go to the GL texture
    opaque->updateWithData(transparent.data(), transparent.size(), 4, 4, true);
    EXPECT_FALSE(opaque->isOpaque()) << "updated with transparent pixels";

    RenderTexture* target = RenderTexture::create(4, 4);
    std::vector<uint8_t> opaquePixels(4 * 4 * 4, 255);
    target->getTexture()->updateWithData(opaquePixels.data(), opaquePixels.size(), 4, 4, true);
    EXPECT_TRUE(target->getTexture()->isRenderTarget());
    EXPECT_FALSE(target->getTexture()->isOpaque()) << "what is drawn into it later is unknown";
}

TEST_F(DrawRulesTest, RenderTargetsKnowWhereTheyWerePainted) {
    RenderTexture* target = RenderTexture::create(40, 30);
    Rect painted;
    ASSERT_TRUE(target->getTexture()->getPaintedBounds(painted));
    EXPECT_EQ(painted.size.width, 0.0f) << "nothing painted yet";
    target->setPosition(100, 100);
    drawFrame(target);
    EXPECT_EQ(renderer()->getDrawCalls(), 0) << "an unpainted target draws nothing";

    Sprite* stamp = Sprite::createWithTexture(solidTexture(4, 4, Color4B::RED));
    stamp->setPosition(10, 12);
    target->begin();
    target->drawNode(stamp);
    target->end();
    ASSERT_TRUE(target->getTexture()->getPaintedBounds(painted));
    EXPECT_EQ(painted, Rect(8, 10, 4, 4));
    drawFrame(target);
    EXPECT_EQ(renderer()->getDrawCalls(), 2) << "the stamp into the target, then the target";
    EXPECT_EQ(pixelAt(80 + 10, 85 + 12), Color4B::RED);
    EXPECT_EQ(pixelAt(80 + 20, 85 + 20), Color4B(0, 0, 0, 255));

    target->clear(0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(target->getTexture()->getPaintedBounds(painted));
    EXPECT_EQ(painted, Rect(8, 10, 4, 4)) << "a transparent clear keeps what it knew";
    target->clear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(target->getTexture()->getPaintedBounds(painted)) << "painted all over";
}

// A 16 x 16 picture, transparent black but for a 6 x 5 patch at (5, 4) touching nothing.
Texture2D* patchTexture() {
    return RenderFixture::makeTexture(16, 16, [](int x, int y) {
        bool inside = x >= 5 && x < 11 && y >= 4 && y < 9;
        return inside ? Color4B(static_cast<uint8_t>(40 * (x - 4)), 200, 90, 255)
                      : Color4B(0, 0, 0, 0);
    });
}

struct PictureCase {
    const char* name;
    std::function<Node*()> make;
};

// Draws with the rules off, then on, and compares every pixel of the frame.
TEST_F(DrawRulesTest, LeavingOutTransparentTexelsChangesNoPixel) {
    auto placed = [](float scale, float rotation, float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(patchTexture());
        sprite->setScale(scale);
        sprite->setRotation(rotation);
        sprite->setPosition(x, y);
        return sprite;
    };
    const std::vector<PictureCase> cases = {
        {"sprite at one texel per pixel", [&] { return placed(1.0f, 0.0f, 100, 100); }},
        {"sprite magnified, off the pixel grid", [&] { return placed(7.3f, 0.0f, 100.4f, 99.7f); }},
        {"sprite stretched unevenly, mirrored",
         [&] {
             Sprite* sprite = placed(2.3f, 0.0f, 77.3f, 121.6f);
             sprite->setScaleY(-5.1f);
             return sprite;
         }},
        {"sprite turned and magnified", [&] { return placed(6.0f, 33.0f, 100, 100); }},
        {"sprite minified", [&] { return placed(0.6f, 0.0f, 100, 100); }},
        {"sprite with texture coordinates past the edge",
         [] {
             Sprite* sprite = Sprite::createWithTexture(solidTexture(8, 8, Color4B::RED));
             sprite->setTextureRect({-4, -4, 16, 16});
             sprite->setScale(5.0f);
             sprite->setPosition(100, 100);
             return sprite;
         }},
        {"clipping by a sprite with transparent margins",
         [&] {
             ClippingNode* clip = ClippingNode::create(placed(8.0f, 0.0f, 100, 100));
             clip->addChild(LayerColor::create(Color4B::BLUE, kSize, kSize));
             return clip;
         }},
    };
    const Renderer::DrawRules none = Renderer::DrawRules::allOff();
    for (const PictureCase& c : cases) {
        Node* node = c.make();
        node->retain();
        renderer()->setDrawRules(none);
        drawFrame(node, Color4F(0.3f, 0.2f, 0.1f, 1.0f));
        std::vector<Color4B> reference;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) reference.push_back(pixelAt(x, y));
        }
        renderer()->setDrawRules({});
        drawFrame(node, Color4F(0.3f, 0.2f, 0.1f, 1.0f));
        int differing = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (!(pixelAt(x, y) == reference[static_cast<size_t>(y * kSize + x)])) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        node->release();
    }
}

GLint minFilterOf(Texture2D* texture) {
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

struct PlacementCase {
    const char* name;
    Vec2 position;
    float scale;
    float rotation;
    bool nearest;
};

TEST_F(DrawRulesTest, RenderTargetsLandingTexelForPixelAreSampledNearest) {
    const std::vector<PlacementCase> cases = {
        {"on whole pixels", {100, 100}, 1.0f, 0.0f, true},
        {"moved by whole pixels", {57, 133}, 1.0f, 0.0f, true},
        {"half a pixel off", {100.5f, 100}, 1.0f, 0.0f, false},
        {"scaled", {100, 100}, 2.0f, 0.0f, false},
        {"turned a quarter", {100, 100}, 1.0f, 90.0f, false},
        {"mirrored", {100, 100}, -1.0f, 0.0f, true},
    };
    RenderTexture* target = RenderTexture::create(40, 30);
    target->retain();
    target->clear(1.0f, 0.0f, 0.0f, 1.0f);
    for (const PlacementCase& c : cases) {
        target->setPosition(c.position);
        target->setScale(c.scale);
        target->setRotation(c.rotation);
        drawFrame(target);
        EXPECT_EQ(renderer()->getNearestDrawCalls(), c.nearest ? 1 : 0) << c.name;
        EXPECT_EQ(minFilterOf(target->getTexture()), c.nearest ? GL_NEAREST : GL_LINEAR) << c.name;
    }
    target->release();
}

}  // namespace
