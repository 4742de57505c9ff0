/*
 * Checks the renderer through whole frames: command order, scissors, clipping, batching, mipmaps
 * and frame read-back. Nodes only queue commands while drawFrame visits them; the work happens in
 * the render step that follows, in queue order. To act in the middle of that order, tests add a
 * CallNode, whose function runs between the drawing of its neighbours. Pixel checks are paired
 * with draw call and vertex counts where batching matters.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/sprites/SpriteBatchNode.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Matches the default clear colour of drawFrame, so it marks pixels nothing was drawn on.
const Color4B kBlack{0, 0, 0, 255};

// Runs a function in drawing order.
class CallNode : public Node {
public:
    static CallNode* create(std::function<void(Renderer*)> call) {
        auto* node = engine::autoreleased(new CallNode());
        node->init();
        node->_call = std::move(call);
        return node;
    }
    // Only queues the call; the function runs later, inside render(). The renderer gets a pointer
    // to the node's own `_command`, so the node must stay alive until then, and `_renderer` is
    // kept because the command's function takes no arguments.
    void draw(Renderer* renderer, const Mat4&, uint32_t) override {
        _renderer = renderer;
        _command.init(_globalZOrder);
        _command.func = [this] { _call(_renderer); };
        renderer->addCommand(&_command);
    }

private:
    std::function<void(Renderer*)> _call;
    Renderer* _renderer = nullptr;
    CustomCommand _command;
};

// `x` and `y` are the centre. The texture is 4 x 4, so the default size of 20 means a scale of 5.
Sprite* square(const Color4B& color, float x, float y, float size = 20) {
    Sprite* sprite = Sprite::createWithTexture(RenderFixture::solidTexture(4, 4, color));
    sprite->setScale(size / 4);
    sprite->setPosition(x, y);
    return sprite;
}

using RendererTest = RenderFixture;

TEST_F(RendererTest, CustomCommandsRunInOrderBetweenBatches) {
    Node* root = Node::create();
    root->addChild(square(Color4B::RED, 50, 100));
    root->addChild(CallNode::create([](Renderer*) {
        // Wipes what was drawn so far. Run too early it would leave the red square, and run too
        // late it would erase the blue one.
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }));
    root->addChild(square(Color4B::BLUE, 150, 100));
    drawFrame(root);
    EXPECT_TRUE(colorNear(pixelAt(50, 100), Color4B::GREEN)) << "cleared after the red square";
    EXPECT_TRUE(colorNear(pixelAt(150, 100), Color4B::BLUE));
    // The call between them keeps the two squares from being joined into one batch.
    EXPECT_EQ(renderer()->getDrawCalls(), 2);
}

TEST_F(RendererTest, ScissorLimitsDrawingAndNests) {
    Node* root = Node::create();
    root->addChild(CallNode::create([](Renderer* r) { r->pushScissor(Rect(0, 0, 100, 200)); }));
    // Nested scissors intersect: x 0 to 100 and x 50 to 200, the latter only below y 100, leave x
    // 50 to 100 and y 0 to 100 for the white layer.
    root->addChild(CallNode::create([](Renderer* r) { r->pushScissor(Rect(50, 0, 150, 100)); }));
    root->addChild(LayerColor::create(Color4B::WHITE, kSize, kSize));
    root->addChild(CallNode::create([](Renderer* r) { r->popScissor(); }));
    // Outside the inner rectangle but inside the outer, so it shows only if the pop brought the
    // outer one back. The blue square needs both gone.
    root->addChild(square(Color4B::RED, 10, 190));
    root->addChild(CallNode::create([](Renderer* r) { r->popScissor(); }));
    root->addChild(square(Color4B::BLUE, 190, 190));
    drawFrame(root);
    EXPECT_TRUE(colorNear(pixelAt(75, 50), Color4B::WHITE));
    EXPECT_TRUE(colorNear(pixelAt(25, 50), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(75, 150), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(150, 50), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(10, 190), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(190, 190), Color4B::BLUE));
}

TEST_F(RendererTest, WorldRectanglesMapToFramebufferPixels) {
    // 400 pixels show 200 units, so each number of the rectangle doubles.
    useView(400, 200);
    ASSERT_NE(view(), nullptr);
    view()->makeCurrent();
    renderer()->setProjection(Mat4::orthographic(0, 200, 0, 200, -1, 1));
    Rect pixels = renderer()->worldToFramebufferPixels(Rect(10, 20, 30, 40));
    EXPECT_FLOAT_EQ(pixels.origin.x, 20);
    EXPECT_FLOAT_EQ(pixels.origin.y, 40);
    EXPECT_FLOAT_EQ(pixels.size.width, 60);
    EXPECT_FLOAT_EQ(pixels.size.height, 80);
}

TEST_F(RendererTest, TooDeepClippingIsLoggedAndDrawnWithoutCrashing) {
    // Created before drawing, so that it catches the warning given while the frame is built.
    LogCapture log;
    Node* parent = Node::create();
    Node* root = parent;
    for (int level = 0; level < 10; ++level) {
        ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B::WHITE, 100, 100));
        parent->addChild(clip);
        // Each clip goes inside the last one, so after the loop `parent` is the innermost of ten
        // while `root` stays at the top.
        parent = clip;
    }
    parent->addChild(LayerColor::create(Color4B::GREEN, kSize, kSize));
    // Drawn after the clips and outside their 100 x 100 area, so stencil state left switched on
    // would hide it.
    root->addChild(square(Color4B::RED, 150, 150));
    drawFrame(root);
    EXPECT_FALSE(log.warnings().empty());
    EXPECT_TRUE(colorNear(pixelAt(50, 50), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(150, 50), kBlack)) << "the outer levels still clip";
    EXPECT_TRUE(colorNear(pixelAt(150, 150), Color4B::RED)) << "stencil state restored";
}

TEST_F(RendererTest, SpriteBatchNodeDrawsItsSpritesInOneCall) {
    Texture2D* texture = solidTexture(10, 10, Color4B::RED);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    ASSERT_NE(batch, nullptr);
    batch->setPosition(10, 10);
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(float(20 + 50 * i), 50);
        batch->addChild(sprite);
    }
    Sprite* parentSprite = Sprite::createWithTexture(texture);
    parentSprite->setPosition(100, 150);
    Sprite* nested = Sprite::createWithTexture(texture);
    // A child's position counts from its parent's lower left corner, so the height is 10 + 150 - 5
    // + 5 = 160 and the centre is at (135, 160).
    nested->setPosition(30, 5);  // in the parent's space: world 10+100-5+30
    parentSprite->addChild(nested);
    batch->addChild(parentSprite);
    // A batch draws with one texture, so a sprite with another is left out. Had it been drawn, it
    // would cover (10, 10), the batch's origin, which is checked below.
    batch->addChild(Sprite::createWithTexture(solidTexture(10, 10, Color4B::BLUE)));  // skipped
    drawFrame(batch);
    EXPECT_EQ(renderer()->getDrawCalls(), 1);
    // Three sprites, the parent and its nested child make five quads of four vertices.
    EXPECT_EQ(renderer()->getDrawnVertices(), 5u * 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(colorNear(pixelAt(30 + 50 * i, 60), Color4B::RED)) << i;
    }
    EXPECT_TRUE(colorNear(pixelAt(135, 160), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(10, 10), kBlack));
}

TEST_F(RendererTest, FrameReadsBackUprightOrAsStored) {
    drawFrame(LayerColor::create(Color4B::RED, kSize, 20));  // the bottom rows
    for (bool upright : {true, false}) {
        Data rgba = view()->readPixels(upright);
        ASSERT_EQ(rgba.size(), size_t(kSize * kSize * 4));
        Color4B first = pixelOf(rgba, kSize, 10, 0);
        Color4B last = pixelOf(rgba, kSize, 10, kSize - 1);
        // The layer fills the bottom 20 rows, so red comes last when read upright and first when
        // read as stored, bottom row first.
        EXPECT_TRUE(colorNear(upright ? last : first, Color4B::RED)) << upright;
        EXPECT_TRUE(colorNear(upright ? first : last, kBlack)) << upright;
    }
}

TEST_F(RendererTest, MipmapsOnlyForPowerOfTwoTextures) {
    Texture2D* npot = solidTexture(6, 4, Color4B::RED);
    // GLES 2 has no mipmaps for sizes that are not powers of two, and 6 is not one.
    EXPECT_FALSE(npot->generateMipmap());
    Texture2D* pot = solidTexture(64, 64, Color4B::GREEN);
    ASSERT_TRUE(pot->generateMipmap());
    // The mipmap filter is picked here only because the mipmaps already exist, so generateMipmap
    // has to come first.
    pot->setAntiAliasTexParameters();
    EXPECT_EQ(pot->getTexParameters().minFilter, GLenum(GL_LINEAR_MIPMAP_NEAREST));
    Texture2D::TexParams repeat{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    // Repeating is likewise limited to powers of two, so the request is turned into clamping.
    npot->setTexParameters(repeat);
    EXPECT_EQ(npot->getTexParameters().wrapS, GLenum(GL_CLAMP_TO_EDGE)) << "GLES 2 cannot";
    Sprite* sprite = Sprite::createWithTexture(pot);
    // Shrinks 64 pixels to 16, so the texture is sampled from its smaller levels.
    sprite->setScale(0.25f);
    sprite->setPosition(100, 100);
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), Color4B::GREEN));
}

TEST_F(RendererTest, RenderWithoutCommandsDrawsNothing) {
    drawFrame(nullptr, Color4F(0, 0, 1, 1));
    EXPECT_EQ(renderer()->getDrawCalls(), 0);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), Color4B::BLUE));
}

}  // namespace
