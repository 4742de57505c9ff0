/*
 * Draws small scenes with clipping nodes and reads single pixels back to see where the content
 * shows. The stencils are colour layers or a sprite whose left half is transparent, and the
 * sampled points lie well away from the edges, so rounding there cannot change a result. Nested
 * and inverted clips, the alpha threshold, a clip inside a render texture and a node without a
 * stencil are each tried.
 */
#include <gtest/gtest.h>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {

// What a pixel reads back as where nothing was drawn.
const Color4B kBlack{0, 0, 0, 255};

LayerColor* rect(float x, float y, float w, float h, const Color4B& color = Color4B::WHITE) {
    LayerColor* layer = LayerColor::create(color, w, h);
    layer->setPosition(x, y);
    return layer;
}

using ClippingNodeTest = RenderFixture;

TEST_F(ClippingNodeTest, NestedClippingShowsOnlyTheIntersection) {
    struct Case {
        const char* name;
        bool outerInverted;
        // Which quadrant (left/right, bottom/top) shows the white content.
        bool showsLeftBottom, showsRightBottom, showsLeftTop, showsRightTop;
    };
    // The outer stencil covers x below 100 and the inner one y below 100, so both plain leave the
    // left bottom quadrant. Inverting the outer keeps x above 100, and the right bottom one is
    // left.
    const Case cases[] = {
        {"both_plain", false, true, false, false, false},
        {"outer_inverted", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        ClippingNode* outer = ClippingNode::create(rect(0, 0, 100, 200));  // left half
        outer->setInverted(c.outerInverted);
        ClippingNode* inner = ClippingNode::create(rect(0, 0, 200, 100));  // bottom half
        inner->addChild(rect(0, 0, 200, 200));
        outer->addChild(inner);
        root->addChild(outer);
        // Drawn after both clips: must not be clipped.
        root->addChild(rect(180, 180, 20, 20, Color4B::RED));
        drawFrame(root);
        auto expect = [&](int x, int y, bool white) {
            EXPECT_TRUE(colorNear(pixelAt(x, y), white ? Color4B::WHITE : kBlack))
                << c.name << " at " << x << "," << y;
        };
        expect(50, 50, c.showsLeftBottom);
        expect(150, 50, c.showsRightBottom);
        expect(50, 150, c.showsLeftTop);
        expect(150, 150, c.showsRightTop);
        // The red square lies in a quadrant that neither case shows, so it appears only if the
        // clips have put the stencil state back.
        EXPECT_TRUE(colorNear(pixelAt(190, 190), Color4B::RED)) << c.name;
    }
}

TEST_F(ClippingNodeTest, AlphaThresholdIgnoresTransparentStencilPixels) {
    // Stencil picture: left half transparent, right half opaque.
    Texture2D* mask = makeTexture(
        100, 100, [](int x, int) { return x < 50 ? Color4B::TRANSPARENT_BLACK : Color4B::WHITE; });
    struct Case {
        float threshold;
        bool leftShown;
    };
    // At 1 the transparent half still writes the stencil, so the whole square shows content. At
    // 0.5 its alpha of 0 fails the test and only the right half does.
    for (const Case& c : {Case{1.0f, true}, Case{0.5f, false}}) {
        Sprite* stencil = Sprite::createWithTexture(mask);
        // Centred at 100, the stencil spans x 50 to 150: 75 falls in its transparent half, 125 in
        // its opaque half and 25 outside it.
        stencil->setPosition(100, 100);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(rect(0, 0, 200, 200));
        drawFrame(clip);
        EXPECT_TRUE(colorNear(pixelAt(75, 100), c.leftShown ? Color4B::WHITE : kBlack))
            << "threshold " << c.threshold;
        EXPECT_TRUE(colorNear(pixelAt(125, 100), Color4B::WHITE)) << "threshold " << c.threshold;
        EXPECT_TRUE(colorNear(pixelAt(25, 100), kBlack)) << "threshold " << c.threshold;
    }
}

TEST_F(ClippingNodeTest, ClipsInsideARenderTextureWithStencil) {
    // The clip is drawn into the target, so the target needs a stencil buffer of its own, which
    // the last argument asks for.
    RenderTexture* rt = RenderTexture::create(100.0f, 100.0f, 1.0f, true);
    ASSERT_NE(rt, nullptr);
    rt->setImmediateMode(true);
    ClippingNode* clip = ClippingNode::create(rect(0, 0, 50, 100));
    clip->addChild(rect(0, 0, 100, 100, Color4B::GREEN));
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(clip);
    rt->end();
    // The target now spans x 50 to 150 of the frame, so pixel 75 is its x 25, inside the clip, and
    // pixel 125 its x 75, outside.
    rt->setPosition(100, 100);
    drawFrame(rt);
    EXPECT_TRUE(colorNear(pixelAt(75, 100), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(125, 100), kBlack));
}

TEST_F(ClippingNodeTest, WithoutStencilChildrenDrawUnclipped) {
    // Without a stencil there is nothing to clip by, so the children are drawn as under a plain
    // node.
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(rect(0, 0, 200, 200, Color4B::GREEN));
    drawFrame(clip);
    EXPECT_TRUE(colorNear(pixelAt(10, 190), Color4B::GREEN));
}

}  // namespace
