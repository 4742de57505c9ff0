// Which draws the renderer makes without blending or with nearest sampling, which it cuts
// down or leaves out, and the texture facts those choices rest on; every choice keeps the
// picture the same to the bit.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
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

// Base of the tests below: one node is drawn with and without the rules, and both the pixels and
// the renderer's counters can then be checked. The rules stay on after a comparison, so later
// drawings in the same test use them too.
class DrawRulesTest : public RenderFixture {
protected:
    // Draws `node` with the rules off, then on; the number of pixels of the (square) frame
    // that came out different. The counters are those of the drawing with the rules.
    int pixelsTheRulesChange(Node* node) {
        // Held over both drawings, so that the node cannot be freed between them.
        node->retain();
        const int size = frameWidth();
        renderer()->setDrawRules(Renderer::DrawRules::allOff());
        // The clear colour is not black on purpose of the comparison: over black, a premultiplied
        // translucent pixel looks the same blended or not, and a draw wrongly made without
        // blending would go unnoticed.
        drawFrame(node, Color4F(0.3f, 0.2f, 0.1f, 1.0f));
        // The first picture is copied out row by row, since the second drawing replaces it in the
        // frame.
        std::vector<Color4B> reference;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) reference.push_back(pixelAt(x, y));
        }
        renderer()->setDrawRules({});
        drawFrame(node, Color4F(0.3f, 0.2f, 0.1f, 1.0f));
        node->release();
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Pixels are compared exactly, without tolerance. In a frame 200 wide, pixel (3,
                // 2) is entry 403 of the reference.
                if (!(pixelAt(x, y) == reference[static_cast<size_t>(y * size + x)])) ++differing;
            }
        }
        return differing;
    }
    // Parts of a draw are drawn only where they save tens of thousands of pixels: four
    // pixels a unit.
    void useLargeView() { useView(4 * kSize, kSize); }
};

// `make` builds the node only when its case runs, so the table itself holds no nodes.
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
             // One texel of sixteen with alpha 0 is enough to make the whole picture count as not
             // opaque.
             return Sprite::createWithTexture(makeTexture(4, 4, [](int x, int y) {
                 return x == 3 && y == 3 ? Color4B(0, 0, 0, 0) : Color4B::RED;
             }));
         },
         false},
        {"opaque sprite at half opacity",
         [] {
             Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 4, Color4B::RED));
             // The opacity scales the alpha of every texel, so an opaque texture no longer gives
             // opaque pixels.
             sprite->setOpacity(128);
             return sprite;
         },
         false},
        {"opaque sprite blended additively",
         [] {
             Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 4, Color4B::RED));
             // Adding needs what is already in the frame, even where the source alpha is full.
             sprite->setBlendFunc(BlendFunc::ADDITIVE);
             return sprite;
         },
         false},
        {"opaque sprite with another program",
         [] {
             Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 4, Color4B::RED));
             // Another program may write any alpha it likes, so the opaque texture alone proves
             // nothing about the result.
             sprite->setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(
                 GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
             return sprite;
         },
         false},
        {"render texture",
         [] {
             RenderTexture* target = RenderTexture::create(8, 8);
             // The target is filled with opaque red and is still blended: its contents can change
             // with later drawing, so it does not count as opaque.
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
        // Exactly one call in total, so an unblended count of 0 means that call was blended and
        // not that nothing was drawn.
        EXPECT_EQ(renderer()->getDrawCalls(), 1) << c.name;
        EXPECT_EQ(renderer()->getUnblendedDrawCalls(), c.unblended ? 1 : 0) << c.name;
    }
}

TEST_F(DrawRulesTest, OpacityIsKnownFromThePixelsGiven) {
    Texture2D* opaque = solidTexture(4, 4, Color4B::RED);
    EXPECT_TRUE(opaque->isOpaque());
    // Alpha 254 is a single step below full and already enough to lose the property.
    EXPECT_FALSE(solidTexture(4, 4, Color4B(255, 0, 0, 254))->isOpaque());
    std::vector<uint8_t> transparent(4 * 4 * 4, 0);
    drawFrame(Sprite::createWithTexture(opaque));  // uploaded: updates go to the GL texture
    opaque->updateWithData(transparent.data(), transparent.size(), 4, 4, true);
    EXPECT_FALSE(opaque->isOpaque()) << "updated with transparent pixels";

    RenderTexture* target = RenderTexture::create(4, 4);
    // The same fully opaque bytes would make an ordinary picture opaque; a render target gets
    // neither the flag nor an opaque core from them.
    std::vector<uint8_t> opaquePixels(4 * 4 * 4, 255);
    target->getTexture()->updateWithData(opaquePixels.data(), opaquePixels.size(), 4, 4, true);
    EXPECT_TRUE(target->getTexture()->isRenderTarget());
    EXPECT_FALSE(target->getTexture()->isOpaque()) << "what is drawn into it later is unknown";
    EXPECT_EQ(target->getTexture()->getOpaqueCore(), Rect::ZERO);
}

TEST_F(DrawRulesTest, PicturesKnowTheirLargestOpaqueRectangle) {
    EXPECT_EQ(solidTexture(5, 3, Color4B::RED)->getOpaqueCore(), Rect(0, 0, 5, 3));
    // With no texel at full alpha there is no core, and the result is the zero rectangle.
    EXPECT_EQ(solidTexture(5, 3, Color4B(255, 0, 0, 254))->getOpaqueCore(), Rect::ZERO);
    // An L of opaque texels (rows from the top): a 10 x 3 bar over a 3 x 9 stem, and one
    // stray opaque texel; the stem with the bar's left end (3 x 12) is larger than the bar.
    Texture2D* l = makeTexture(12, 14, [](int x, int y) {
        const bool bar = y >= 1 && y < 4 && x >= 1 && x < 11;
        const bool stem = y >= 1 && y < 13 && x >= 1 && x < 4;
        return bar || stem || (x == 11 && y == 13) ? Color4B::GREEN : Color4B(0, 0, 0, 0);
    });
    // The stem with the bar's end has 3 x 12 = 36 texels against 10 x 3 = 30 for the bar. The
    // whole L is no rectangle, and the stray texel in the corner joins neither.
    EXPECT_EQ(l->getOpaqueCore(), Rect(1, 1, 3, 12));
    std::vector<uint8_t> pixels(12 * 14 * 4, 0);
    l->updateWithData(pixels.data(), pixels.size(), 12, 14, true);
    EXPECT_EQ(l->getOpaqueCore(), Rect::ZERO) << "found again from new pixels";
}

TEST_F(DrawRulesTest, RenderTargetsKnowWhereTheyWerePainted) {
    RenderTexture* target = RenderTexture::create(40, 30);
    Rect painted;
    // True with an empty rectangle means the bounds are known and nothing has been painted; false
    // means no useful bounds are known.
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
    // The 4 x 4 stamp is centred at (10, 12), so it reaches from (8, 10) to (12, 14).
    EXPECT_EQ(painted, Rect(8, 10, 4, 4));
    drawFrame(target);
    EXPECT_EQ(renderer()->getDrawCalls(), 2) << "the stamp into the target, then the target";
    // The 40 x 30 target centred at (100, 100) has its corner at (80, 85). The first pixel is the
    // stamp's centre, the second a spot in the target that was not painted.
    EXPECT_EQ(pixelAt(80 + 10, 85 + 12), Color4B::RED);
    EXPECT_EQ(pixelAt(80 + 20, 85 + 20), Color4B(0, 0, 0, 255));

    target->clear(0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(target->getTexture()->getPaintedBounds(painted));
    // The old bounds may now be larger than needed, which is harmless: they only have to contain
    // whatever was painted.
    EXPECT_EQ(painted, Rect(8, 10, 4, 4)) << "a transparent clear keeps what it knew";
    target->clear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(target->getTexture()->getPaintedBounds(painted)) << "painted all over";
}

// A 16 x 16 picture, transparent black but for a 6 x 5 patch at (5, 4) touching nothing.
Texture2D* patchTexture() {
    return RenderFixture::makeTexture(16, 16, [](int x, int y) {
        bool inside = x >= 5 && x < 11 && y >= 4 && y < 9;
        // Red runs from 40 in column 5 to 240 in column 10, so a patch shifted by even one column
        // shows up in the comparison.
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
    // Builds the patch sprite at a given scale, turn and place. Fractional positions put its edges
    // between pixels, where filtering mixes patch and margin and a cut made too tight would show.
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
             // Replaces the vertical scale alone: 2.3 across, 5.1 down, and flipped.
             sprite->setScaleY(-5.1f);
             return sprite;
         }},
        {"sprite turned and magnified", [&] { return placed(6.0f, 33.0f, 100, 100); }},
        {"sprite minified", [&] { return placed(0.6f, 0.0f, 100, 100); }},
        {"sprite with texture coordinates past the edge",
         [] {
             Sprite* sprite = Sprite::createWithTexture(solidTexture(8, 8, Color4B::RED));
             // The rectangle reaches four texels past the 8 x 8 picture on each side, so texture
             // coordinates run from -0.5 to 1.5 and the drawn area is larger than the picture.
             sprite->setTextureRect({-4, -4, 16, 16});
             sprite->setScale(5.0f);
             sprite->setPosition(100, 100);
             return sprite;
         }},
        {"clipping by a sprite with transparent margins",
         [&] {
             // Without an alpha test the transparent margins of a mask write the stencil too, so
             // leaving them out would shrink what the clip shows.
             ClippingNode* clip = ClippingNode::create(placed(8.0f, 0.0f, 100, 100));
             clip->addChild(LayerColor::create(Color4B::BLUE, kSize, kSize));
             return clip;
         }},
        {"clipping by an alpha-tested sprite with transparent margins",
         [&] {
             ClippingNode* clip = ClippingNode::create(placed(7.3f, 0.0f, 100.4f, 99.7f));
             // With the test on, the margins fail it and write nothing, so here only the patch and
             // its filtered edge decide the outline.
             clip->setAlphaThreshold(0.5f);
             clip->addChild(LayerColor::create(Color4B::BLUE, kSize, kSize));
             return clip;
         }},
    };
    for (const PictureCase& c : cases) EXPECT_EQ(pixelsTheRulesChange(c.make()), 0) << c.name;
}

// 24 x 24: a 3-texel transparent rim round an opaque pattern of colours.
Texture2D* framedTexture() {
    return RenderFixture::makeTexture(24, 24, [](int x, int y) {
        // The rim leaves an opaque core of 18 x 18 texels starting at (3, 3). Its colours differ
        // from texel to texel and stay within a byte: the largest factor is 20, giving 200 and
        // 180.
        const bool rim = x < 3 || y < 3 || x >= 21 || y >= 21;
        return rim ? Color4B(0, 0, 0, 0)
                   : Color4B(static_cast<uint8_t>(10 * x), static_cast<uint8_t>(9 * y), 120, 255);
    });
}

// A translucent picture spread over the whole frame, off the pixel grid.
Sprite* translucentBackground() {
    Sprite* background =
        Sprite::createWithTexture(RenderFixture::makeTexture(16, 16, [](int x, int y) {
            // Red and green reach 12 x 15 = 180, below the alpha of 200, so each texel is a valid
            // premultiplied colour.
            return Color4B(static_cast<uint8_t>(12 * x), static_cast<uint8_t>(12 * y), 60, 200);
        }));
    // 16 texels times 13.1 make 209.6 units, so around this centre the picture runs from about -5
    // to 205 on both axes.
    background->setScale(13.1f);
    background->setPosition(99.7f, 100.2f);
    return background;
}

// At scale s the sprite is 24 s units wide and its opaque core 18 s: at 5.3 that is 127.2 and
// 95.4.
Sprite* framedPicture(float scale, float x, float y) {
    Sprite* sprite = Sprite::createWithTexture(framedTexture());
    sprite->setScale(scale);
    sprite->setPosition(x, y);
    return sprite;
}

// `cut` counts earlier draws that lost a part but are still made, `hidden` those left out
// altogether.
struct CoverCase {
    const char* name;
    std::function<Node*()> make;
    int cut;
    int hidden;
};

TEST_F(DrawRulesTest, WhatOpaquePicturesCoverIsLeftOutOfEarlierDraws) {
    useLargeView();
    // The background comes first and the nodes follow in the order given, so a later one can cover
    // an earlier one but not the reverse.
    auto over = [](std::initializer_list<Node*> nodes) {
        Node* root = Node::create();
        root->addChild(translucentBackground());
        for (Node* node : nodes) root->addChild(node);
        return root;
    };
    const std::vector<CoverCase> cases = {
        {"an opaque core over the background",
         [&] { return over({framedPicture(5.3f, 100.4f, 99.6f)}); }, 1, 0},
        {"a picture wholly under the core, and the background",
         [&] {
             // The small picture spans 88 to 112, well inside the core's 53 to 147, so it is
             // hidden whole while the background is only cut.
             return over({framedPicture(1.0f, 100, 100), framedPicture(5.3f, 100.4f, 99.6f)});
         },
         1, 1},
        {"a turned picture wholly under the core",
         [&] {
             // 48 units wide and turned, its corners lie about 34 from the centre, still inside
             // the core's half width of 47.7.
             Sprite* turned = framedPicture(2.0f, 100, 100);
             turned->setRotation(30.0f);
             return over({turned, framedPicture(5.3f, 100.4f, 99.6f)});
         },
         1, 1},
        {"a turned picture partly under the core",
         [&] {
             Sprite* turned = framedPicture(4.0f, 60, 70);
             // Only part of this picture lies under the core, so it is cut like the background:
             // two cut, none hidden.
             turned->setRotation(30.0f);
             return over({turned, framedPicture(5.3f, 100.4f, 99.6f)});
         },
         2, 0},
        {"an opaque colour layer",
         [&] {
             // An opaque colour layer has no rim, so all of its 120 x 90 units cover the
             // background.
             LayerColor* layer = LayerColor::create(Color4B::GREEN, 120, 90);
             layer->setPosition(30, 40);
             return over({layer});
         },
         1, 0},
        {"the covering picture at less than full opacity",
         [&] {
             Sprite* faded = framedPicture(5.3f, 100.4f, 99.6f);
             // 254 of 255 still lets a trace of the background through, so nothing beneath may be
             // left out.
             faded->setOpacity(254);
             return over({faded});
         },
         0, 0},
        {"the covering picture turned",
         [&] {
             Sprite* turned = framedPicture(5.3f, 100.4f, 99.6f);
             // A turned picture can be covered, as above, but does not cover others: its core is
             // no longer an upright rectangle.
             turned->setRotation(10.0f);
             return over({turned});
         },
         0, 0},
        {"the covering picture with another program",
         [&] {
             Sprite* custom = framedPicture(5.3f, 100.4f, 99.6f);
             custom->setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(
                 GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
             return over({custom});
         },
         0, 0},
        {"the covering picture inside a clip",
         [&] {
             ClippingNode* clip = ClippingNode::create(framedPicture(3.0f, 90, 110));
             // Inside a clip the stencil may reject parts of the covering picture, and the
             // background has to be there where it does.
             clip->addChild(framedPicture(5.3f, 100.4f, 99.6f));
             return over({clip});
         },
         0, 0},
        {"a stencil mask under the core",
         [&] {
             // The mask lies wholly under the core, yet `hidden` stays 0: without it the stencil
             // would be empty and the blue layer would lose its shape. The two cut draws are the
             // background and that layer.
             ClippingNode* clip = ClippingNode::create(framedPicture(2.0f, 100, 100));
             clip->addChild(LayerColor::create(Color4B::BLUE, kSize, kSize));
             return over({clip, framedPicture(5.3f, 100.4f, 99.6f)});
         },
         2, 0},
    };
    for (const CoverCase& c : cases) {
        // Has to come before the counter checks, since the counters belong to its second drawing,
        // the one with the rules.
        EXPECT_EQ(pixelsTheRulesChange(c.make()), 0) << c.name;
        EXPECT_EQ(renderer()->getCutUnderOpaqueCommands(), c.cut) << c.name;
        EXPECT_EQ(renderer()->getHiddenCommands(), c.hidden) << c.name;
    }
}

// `unblendedDraws` is the number of opaque cores expected to be drawn apart from their blended
// rims.
struct CoreCase {
    const char* name;
    std::function<Node*()> make;
    int unblendedDraws;
};

TEST_F(DrawRulesTest, OpaqueCoresOfLargePicturesDrawWithoutBlending) {
    useLargeView();
    const std::vector<CoreCase> cases = {
        {"a large picture off the pixel grid", [] { return framedPicture(6.7f, 100.3f, 99.8f); },
         1},
        {"mirrored",
         [] {
             Sprite* sprite = framedPicture(6.7f, 100.3f, 99.8f);
             // Mirroring keeps the core upright, so it can still be drawn apart.
             sprite->setScaleX(-6.7f);
             return sprite;
         },
         1},
        {"a small one (not worth a draw of its own)", [] { return framedPicture(2.0f, 100, 100); },
         0},
        {"at less than full opacity",
         [] {
             Sprite* sprite = framedPicture(6.7f, 100.3f, 99.8f);
             sprite->setOpacity(200);
             return sprite;
         },
         0},
        {"added on rather than laid over",
         [] {
             Sprite* sprite = framedPicture(6.7f, 100.3f, 99.8f);
             sprite->setBlendFunc(BlendFunc::ADDITIVE);
             return sprite;
         },
         0},
    };
    for (const CoreCase& c : cases) {
        Node* root = Node::create();
        // The background is translucent and therefore blended, so an unblended draw counted below
        // can only be the picture's core.
        root->addChild(translucentBackground());
        root->addChild(c.make());
        EXPECT_EQ(pixelsTheRulesChange(root), 0) << c.name;
        EXPECT_EQ(renderer()->getUnblendedDrawCalls(), c.unblendedDraws) << c.name;
    }
}

TEST_F(DrawRulesTest, PicturesThatShareADrawCallAreNotSplitIntoParts) {
    useLargeView();
    // One texture for both sprites lets them share a draw call. Taking the cores out would break
    // up that batch and cost more calls.
    Texture2D* texture = framedTexture();
    Node* root = Node::create();
    for (float x : {50.3f, 150.6f}) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setScale(6.7f);
        sprite->setPosition(x, 100.2f);
        root->addChild(sprite);
    }
    EXPECT_EQ(pixelsTheRulesChange(root), 0);
    EXPECT_EQ(renderer()->getDrawCalls(), 1) << "one batch, neither cut nor split into cores";
    EXPECT_EQ(renderer()->getUnblendedDrawCalls(), 0);

    // The same texture and scale as before, so being alone in its draw call is what makes the
    // difference. The rules are still on from the comparison above.
    Sprite* alone = Sprite::createWithTexture(texture);
    alone->setScale(6.7f);
    alone->setPosition(100.3f, 100.2f);
    drawFrame(alone);
    EXPECT_GT(renderer()->getDrawCalls(), 1) << "on its own: core and rim apart";
}

// Parts cost a draw call each: they stop where the frame would pass its call budget, and
// the pictures stay the same.
TEST_F(DrawRulesTest, PartsNeverTakeAFramePastItsDrawCallBudget) {
    useLargeView();
    Node* root = Node::create();
    for (int i = 0; i < 6; ++i) {
        // A texture each, so that every picture is a draw call of its own.
        Sprite* sprite = Sprite::createWithTexture(framedTexture());
        sprite->setScale(6.7f);
        sprite->setPosition(60.3f + 70.0f * static_cast<float>(i), 100.2f);
        root->addChild(sprite);
    }
    struct BudgetCase {
        int budget;
        int mostCalls;
    };
    for (const BudgetCase& c : {BudgetCase{6, 6}, BudgetCase{9, 9}, BudgetCase{100, 100}}) {
        // Set before both drawings; the limit matters only to the second, in which parts can be
        // made.
        renderer()->setMostDrawCallsWithParts(c.budget);
        EXPECT_EQ(pixelsTheRulesChange(root), 0) << c.budget;
        EXPECT_LE(renderer()->getDrawCalls(), c.mostCalls) << c.budget;
        // The lower bound is 6 for a budget of 6 and 7 for the others. Six whole pictures make at
        // most six calls, so a seventh proves that parts are still drawn where the budget has
        // room.
        EXPECT_GE(renderer()->getDrawCalls(), std::min(c.budget, 7)) << c.budget;
    }
    renderer()->setMostDrawCallsWithParts(Renderer::kDefaultMostDrawCallsWithParts);
}

TEST_F(DrawRulesTest, InvisibleDrawsAreNotMadeButInvisibleMasksStillClip) {
    Sprite* hidden = framedPicture(4.0f, 100, 100);
    // With premultiplied colours an opacity of 0 brings colour and alpha to zero, so the draw
    // would leave the frame as it is.
    hidden->setOpacity(0);
    drawFrame(hidden);
    EXPECT_EQ(renderer()->getDrawCalls(), 0) << "premultiplied, fully transparent";

    Sprite* straight = framedPicture(4.0f, 100, 100);
    straight->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Straight alpha leaves the tint red at opacity 0; it is the alpha of 0 in the blend that
    // makes the draw invisible.
    straight->setColor(Color3B::RED);
    straight->setOpacity(0);
    drawFrame(straight);
    EXPECT_EQ(renderer()->getDrawCalls(), 0) << "straight alpha, alpha 0";

    // An invisible mask still writes the stencil: the content shows only inside it.
    Sprite* mask = Sprite::createWithTexture(solidTexture(20, 20, Color4B::WHITE));
    // The mask spans 50 to 70 on both axes, so pixel 60 lies inside it and pixel 120 outside.
    mask->setPosition(60, 60);
    mask->setOpacity(0);
    ClippingNode* clip = ClippingNode::create(mask);
    clip->addChild(LayerColor::create(Color4B::BLUE, kSize, kSize));
    drawFrame(clip);
    EXPECT_EQ(pixelAt(60, 60), Color4B::BLUE);
    EXPECT_EQ(pixelAt(120, 120), Color4B(0, 0, 0, 255));
}

// Asks GL for the filter the last drawing left on the texture. The texture stays bound afterwards,
// and a query that fails returns 0, which matches neither filter.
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
    // The 40 x 30 target has even sides, so a whole-numbered centre puts its corners on whole
    // pixels: (100, 100) gives (80, 85), while 100.5 gives 80.5. A quarter turn would land on
    // whole pixels too but stays linear; mirroring keeps the axes in place and qualifies.
    const std::vector<PlacementCase> cases = {
        {"on whole pixels", {100, 100}, 1.0f, 0.0f, true},
        {"moved by whole pixels", {57, 133}, 1.0f, 0.0f, true},
        {"half a pixel off", {100.5f, 100}, 1.0f, 0.0f, false},
        {"scaled", {100, 100}, 2.0f, 0.0f, false},
        {"turned a quarter", {100, 100}, 1.0f, 90.0f, false},
        {"mirrored", {100, 100}, -1.0f, 0.0f, true},
    };
    // One target serves all the cases, so its filter has to be switched back to linear after a
    // nearest draw and to nearest again for the last case.
    RenderTexture* target = RenderTexture::create(40, 30);
    target->retain();
    // Painted all over, because a target with nothing painted in it would not be drawn at all.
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
