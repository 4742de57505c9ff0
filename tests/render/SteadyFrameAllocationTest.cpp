// Counts heap allocations while frames of an unchanging scene are drawn: after warm-up
// the renderer and the visual nodes must reuse their buffers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/LayerGradient.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Scale9Sprite.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/sprites/SpriteBatchNode.h"
#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

// Adds a hand-driven frame to the render fixture, so the same steps can be repeated between two
// readings of the allocation counter.
class SteadyFrameAllocationTest : public RenderFixture {
protected:
    // Draws one whole frame: the brush is stamped into the canvas, then the tree is visited, which
    // queues its drawing, and render carries the queue out. The visit must come before render, or
    // the tree would not be in this frame.
    void frame(Node* root, RenderTexture* canvas, Sprite* brush) {
        // A queued stamp into the canvas every frame, as painting does.
        canvas->begin();
        canvas->drawNode(brush);
        canvas->end();
        Renderer* r = renderer();
        view()->makeCurrent();
        // One scene unit spans one pixel of a kSize square, with the origin at the bottom left.
        r->setProjection(Mat4::orthographic(0, kSize, 0, kSize, -1024, 1024));
        r->clearFrame(Color4F::BLACK);
        root->visit(r, Mat4::identity(), 0);
        r->render();
        view()->swapBuffers();
    }
};

// The counter sees our code's malloc family too, and not the system libraries' own use.
TEST(AllocationCounterTest, CountsMallocOfOurCodeOnly) {
    // Without counting, the differences below would be meaningless, so the test is skipped rather
    // than passed or failed.
    if (!AllocationCounter::isCounting())
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    // Called through volatile pointers, so the compiler cannot drop the pairs.
    void* (*volatile allocateC)(size_t) = std::malloc;
    void* (*volatile zeroed)(size_t, size_t) = std::calloc;
    void* (*volatile resize)(void*, size_t) = std::realloc;
    char* (*volatile duplicate)(const char*) = strdup;
    size_t before = AllocationCounter::count();
    // One malloc, one calloc and one realloc make the expected 3; the realloc counts once, whether
    // or not the block moves.
    void* block = allocateC(24);
    void* cleared = zeroed(3, 8);
    block = resize(block, 4096);
    EXPECT_EQ(AllocationCounter::count() - before, 3u);
    std::free(block);
    std::free(cleared);
    // Read again after the frees, so nothing done for the first half enters the second difference.
    before = AllocationCounter::count();
    // strdup allocates too, but from inside the C library, so the counter must not move.
    char* copy = duplicate("allocated inside the C library");
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    std::free(copy);
}

// The scene mixes many kinds of visual node, so that a buffer rebuilt each frame by any of them
// shows up as a non-zero count.
TEST_F(SteadyFrameAllocationTest, SteadyFramesAllocateNothing) {
    if (!AllocationCounter::isCounting())
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    Texture2D* texture = solidTexture(16, 16, Color4B::RED);
    Node* root = Node::create();
    for (int i = 0; i < 300; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(float(i % 200), float(i * 7 % 200));
        root->addChild(sprite);
    }
    root->addChild(LayerColor::create(Color4B(0, 0, 255, 100), 50, 50));
    root->addChild(LayerGradient::create(Color4B::RED, Color4B::BLUE));
    // The layer passed to create is the stencil; the sprite added next is what it clips.
    ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B::WHITE, 80, 80));
    clip->addChild(Sprite::createWithTexture(texture));
    root->addChild(clip);
    // Bar and radial timers are both included, stopped at 60 percent so that their shape does not
    // change between frames.
    for (auto type : {ProgressTimer::Type::BAR, ProgressTimer::Type::RADIAL}) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
        timer->setType(type);
        timer->setPercentage(60);
        root->addChild(timer);
    }
    // The 8 x 8 centre at 4,4 leaves a border of 4 texels on each side of the 16 x 16 frame.
    root->addChild(Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, 16, 16)), Rect(4, 4, 8, 8)));
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    for (int i = 0; i < 20; ++i) batch->addChild(Sprite::createWithTexture(texture));
    root->addChild(batch);
    RenderTexture* canvas = RenderTexture::create(64, 64);
    root->addChild(canvas);
    // The brush is not added to the tree; it is drawn only by the stamp in frame(), at the middle
    // of the 64 x 64 canvas.
    Sprite* brush = Sprite::createWithTexture(texture);
    brush->setPosition(32, 32);

    // Warm-up: the first frames may allocate while buffers grow to the size this scene needs.
    // Nothing in the scene changes afterwards.
    for (int i = 0; i < 3; ++i) frame(root, canvas, brush);
    // Read only after the scene is built and warmed up, so that neither is counted.
    const size_t before = AllocationCounter::count();
    for (int i = 0; i < 10; ++i) frame(root, canvas, brush);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    // A renderer that drew nothing would allocate nothing as well; this keeps the test from
    // passing that way.
    EXPECT_GT(renderer()->getDrawCalls(), 0);
}

}  // namespace
