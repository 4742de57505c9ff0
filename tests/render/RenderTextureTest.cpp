/*
 * Exercises drawing into render textures, both queued and immediate, and reading or replacing
 * their pixels. Drawing goes between begin() and end(): in immediate mode it reaches the target at
 * once, otherwise it waits in the renderer's queue until render() or drawFrame runs it. Most tests
 * therefore paint, render if something was queued, and then check single pixels through texel(),
 * which reads the whole target back. Others cover nested targets, the lifetime of a queued target
 * and pixel density.
 */
#include <gtest/gtest.h>

#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {

using RenderTextureTest = RenderFixture;

// Shared by the whole process, so the test that uses it sets it to 0 first.
int g_destroyedTargets = 0;

class CountedRenderTexture : public RenderTexture {
public:
    // A factory of its own, because the inherited create() would not build the counting subclass.
    // The autorelease pool holds the only reference at first.
    static CountedRenderTexture* create(float size) {
        auto* rt = engine::autoreleased(new CountedRenderTexture());
        rt->initWithSize(size, size, 1.0f, false);
        return rt;
    }
    ~CountedRenderTexture() override { ++g_destroyedTargets; }
};

// Colour at (x, y) of a render texture's picture, y up from the bottom.
Color4B texel(RenderTexture* rt, int x, int y) {
    // newImage hands over a reference, which adopt takes without adding another, so the image is
    // freed on return. `x` and `y` are pixels of the target, not units, which matters once the
    // density is not 1.
    RefPtr<Image> image = RefPtr<Image>::adopt(rt->newImage(true));
    if (!image) return {};
    Data data(image->getData(), image->getData() + image->getDataLen());
    return pixelOf(data, image->getWidth(), x, image->getHeight() - 1 - y);
}

// Paints a rectangle whose lower left corner is at (x, y) in the target's units. Whether it is
// drawn now or queued depends on the target's mode at the time of the call.
void stamp(RenderTexture* rt, const Color4B& color, float x, float y, float w, float h) {
    LayerColor* layer = LayerColor::create(color, w, h);
    layer->setPosition(x, y);
    rt->begin();
    rt->drawNode(layer);
    rt->end();
}

TEST_F(RenderTextureTest, ImmediateStampLandsBeforeLaterQueuedDrawing) {
    RenderTexture* rt = RenderTexture::create(100, 100);
    ASSERT_NE(rt, nullptr);
    rt->clear(0, 0, 0, 0);
    stamp(rt, Color4B::RED, 0, 0, 100, 100);  // queued
    rt->setImmediateMode(true);
    stamp(rt, Color4B::BLUE, 0, 0, 50, 100);  // drawn now, under the queued red
    rt->setImmediateMode(false);
    renderer()->render();
    // x 25 lies under both stamps and x 75 under the red alone. Red at both shows that the blue
    // went in first, although it was issued last.
    EXPECT_TRUE(colorNear(texel(rt, 25, 50), Color4B::RED));
    EXPECT_TRUE(colorNear(texel(rt, 75, 50), Color4B::RED));
}

TEST_F(RenderTextureTest, ImmediateDrawingQueuesNothing) {
    RenderTexture* rt = RenderTexture::create(100, 100);
    rt->setImmediateMode(true);
    rt->beginWithClear(0, 0, 0, 0);
    for (int i = 0; i < 10; ++i) {
        Sprite* dot = Sprite::createWithTexture(solidTexture(4, 4, Color4B::GREEN));
        dot->setPosition(float(5 + i * 10), 50);
        rt->drawNode(dot);
    }
    rt->end();
    // Checked without a render() call, so the dots found below can only have been drawn at once.
    EXPECT_EQ(renderer()->getQueuedCommandCount(), 0u);
    EXPECT_TRUE(colorNear(texel(rt, 5, 50), Color4B::GREEN));
    EXPECT_TRUE(colorNear(texel(rt, 95, 50), Color4B::GREEN));
    // The dots are 4 wide and 10 apart, so x 10 falls in the gap between those at 5 and 15.
    EXPECT_TRUE(colorNear(texel(rt, 10, 50), Color4B::TRANSPARENT_BLACK));
}

TEST_F(RenderTextureTest, OneBrushStampedManyTimesLeavesEveryStamp) {
    for (bool immediate : {false, true}) {
        RenderTexture* rt = RenderTexture::create(100, 20);
        rt->setImmediateMode(immediate);
        rt->clear(0, 0, 0, 0);
        Sprite* brush = Sprite::createWithTexture(solidTexture(4, 4, Color4B::BLUE));
        rt->begin();
        for (int i = 0; i < 10; ++i) {
            // The same sprite is moved between stamps, so a queued stamp has to keep the position
            // it had at drawNode. Looking it up at render time would put all ten at x 95.
            brush->setPosition(float(5 + i * 10), 10);
            rt->drawNode(brush);
        }
        rt->end();
        // Runs the queued stamps; in the immediate round they are already in the target.
        renderer()->render();
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(colorNear(texel(rt, 5 + i * 10, 10), Color4B::BLUE))
                << "stamp " << i << (immediate ? " immediate" : " queued");
        }
        EXPECT_TRUE(colorNear(texel(rt, 10, 10), Color4B::TRANSPARENT_BLACK));
    }
}

TEST_F(RenderTextureTest, ReadBackOrientation) {
    RenderTexture* rt = RenderTexture::create(40, 40);
    rt->setImmediateMode(true);
    rt->clear(0, 0, 0, 0);
    // y counts upwards, so 20 to 39 is the top half. Read upright it fills the first rows; read as
    // stored it comes last.
    stamp(rt, Color4B::RED, 0, 20, 40, 20);  // the top half
    struct Case {
        bool upright;
        Color4B firstRow;
        Color4B lastRow;
    };
    for (const Case& c : {Case{true, Color4B::RED, Color4B::TRANSPARENT_BLACK},
                          Case{false, Color4B::TRANSPARENT_BLACK, Color4B::RED}}) {
        RefPtr<Image> image = RefPtr<Image>::adopt(rt->newImage(c.upright));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->getWidth(), 40);
        ASSERT_EQ(image->getHeight(), 40);
        Data data(image->getData(), image->getData() + image->getDataLen());
        EXPECT_TRUE(colorNear(pixelOf(data, 40, 5, 0), c.firstRow)) << "upright " << c.upright;
        EXPECT_TRUE(colorNear(pixelOf(data, 40, 5, 39), c.lastRow)) << "upright " << c.upright;
    }
    // The other way to read back: filling an image the caller already owns instead of getting a
    // new one.
    auto existing = makeRef<Image>();
    ASSERT_TRUE(rt->readIntoImage(existing.get(), true));
    EXPECT_EQ(existing->getWidth(), 40);
    EXPECT_TRUE(existing->hasPremultipliedAlpha());
}

TEST_F(RenderTextureTest, ReplaceFromImageRoundTrips) {
    RenderTexture* rt = RenderTexture::create(16, 8);
    Data pattern(16 * 8 * 4);
    // The green byte is the pixel's index, 0 to 127, so no two pixels are equal and a swapped row
    // or column shows. Pixel 1, at i = 4, is (28, 1, 253). Red wraps past 255 by the cast. Alpha
    // is 255, so premultiplying would alter nothing and the bytes can be compared exactly.
    for (size_t i = 0; i < pattern.size(); i += 4) {
        pattern[i] = static_cast<uint8_t>(i * 7);
        pattern[i + 1] = static_cast<uint8_t>(i / 4);
        pattern[i + 2] = static_cast<uint8_t>(255 - i / 2);
        pattern[i + 3] = 255;
    }
    for (bool upright : {true, false}) {
        auto source = makeRef<Image>();
        ASSERT_TRUE(source->initWithRawData(pattern.data(), 16, 8, true));
        // Written and read with the same `upright`, the bytes must return unchanged whichever row
        // order is used.
        ASSERT_TRUE(rt->replaceFromImage(source.get(), upright));
        RefPtr<Image> back = RefPtr<Image>::adopt(rt->newImage(upright));
        ASSERT_TRUE(back);
        Data got(back->getData(), back->getData() + back->getDataLen());
        EXPECT_EQ(got, pattern) << "upright " << upright;
    }
    // Shown through its sprite, the replaced picture is upright: row 0 at the top.
    auto source = makeRef<Image>();
    source->initWithRawData(pattern.data(), 16, 8, true);
    rt->replaceFromImage(source.get(), true);
    rt->setPosition(100, 100);
    drawFrame(rt);
    // Centred at (100, 100), the 16 x 8 picture covers x 92 to 107 and y 96 to 103. Its first row
    // is thus at y 103 and its last, row 7, at y 96.
    EXPECT_TRUE(colorNear(pixelAt(92, 103), pixelOf(pattern, 16, 0, 0)));
    EXPECT_TRUE(colorNear(pixelAt(92, 96), pixelOf(pattern, 16, 0, 7)));
}

TEST_F(RenderTextureTest, ReplaceFromImageOfAnotherSizeIsRefused) {
    RenderTexture* rt = RenderTexture::create(16, 8);
    auto small = makeRef<Image>();
    Data pixels(4 * 4 * 4, 255);
    small->initWithRawData(pixels.data(), 4, 4, true);
    // A 4 x 4 image does not fit the 16 x 8 target, and a null image is turned down the same way,
    // with false.
    EXPECT_FALSE(rt->replaceFromImage(small.get(), true));
    EXPECT_FALSE(rt->replaceFromImage(nullptr, true));
}

TEST_F(RenderTextureTest, QueuedDrawingShowsInTheSameFrame) {
    RenderTexture* rt = RenderTexture::create(50, 50);
    rt->setPosition(100, 100);
    stamp(rt, Color4B::GREEN, 0, 0, 50, 50);
    // The stamp was queued before the frame was cleared and its node visited, and must still fill
    // the target before the sprite showing it is drawn. The sprite covers x 75 to 124, so 130
    // stays background.
    drawFrame(rt);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(130, 100), Color4B::BLACK));
}

TEST_F(RenderTextureTest, NestedTargetsRestoreTheOuterOne) {
    RenderTexture* outer = RenderTexture::create(40, 40);
    RenderTexture* inner = RenderTexture::create(20, 20);
    LayerColor* red = LayerColor::create(Color4B::RED, 40, 40);
    LayerColor* green = LayerColor::create(Color4B::GREEN, 10, 40);
    outer->beginWithClear(0, 0, 0, 0);
    // Begun while the outer target is still open. The red layer is larger than this target, so it
    // hides the blue clear colour completely.
    inner->beginWithClear(0, 0, 1, 1);
    inner->drawNode(red);
    inner->end();
    outer->drawNode(green);  // after the inner pass: must land in the outer target
    outer->end();
    renderer()->render();
    EXPECT_TRUE(colorNear(texel(inner, 10, 10), Color4B::RED));
    EXPECT_TRUE(colorNear(texel(outer, 5, 20), Color4B::GREEN));
    // The green strip is 10 wide, so x 30 keeps the outer clear colour, which also shows that no
    // red spilled over from the inner pass.
    EXPECT_TRUE(colorNear(texel(outer, 30, 20), Color4B::TRANSPARENT_BLACK));
    // One target drawn into another through its sprite.
    outer->setImmediateMode(true);
    // Centred at (30, 30), the inner target covers 20 to 39 of the outer one in both directions.
    inner->setPosition(30, 30);
    outer->begin();
    outer->drawNode(inner);
    outer->end();
    EXPECT_TRUE(colorNear(texel(outer, 30, 30), Color4B::RED));
}

TEST_F(RenderTextureTest, QueuedPassHoldsItsTargetUntilRenderedOrDropped) {
    g_destroyedTargets = 0;
    CountedRenderTexture* rt = CountedRenderTexture::create(10);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    // Releases the pool's reference, so from here only the queued pass keeps the target alive.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(g_destroyedTargets, 0) << "the queued pass keeps it";
    renderer()->render();
    // Cleared once more in case rendering left the last reference to the pool.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(g_destroyedTargets, 1);

    // A clear alone queues a pass too. Destroying the director without rendering must drop that
    // pass and its hold on the target.
    CountedRenderTexture::create(10)->clear(0, 1, 0, 1);
    AutoreleasePool::getInstance().clear();
    Director::destroyInstance();  // never rendered
    EXPECT_EQ(g_destroyedTargets, 2);
}

TEST_F(RenderTextureTest, HigherPixelDensityKeepsUnits) {
    RenderTexture* rt = RenderTexture::create(20.0f, 10.0f, 3.0f);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getPixelsWide(), 60);
    EXPECT_EQ(rt->getPixelsHigh(), 30);
    EXPECT_EQ(rt->getContentSize(), Size(20, 10));
    rt->setImmediateMode(true);
    rt->clear(0, 0, 0, 0);
    // At three pixels per unit, units 10 to 19 become pixels 30 to 59, so x 45 is blue and x 15 is
    // untouched.
    stamp(rt, Color4B::BLUE, 10, 0, 10, 10);  // right half, in units
    RefPtr<Image> image = RefPtr<Image>::adopt(rt->newImage(true));
    Data data(image->getData(), image->getData() + image->getDataLen());
    EXPECT_TRUE(colorNear(pixelOf(data, 60, 45, 15), Color4B::BLUE));
    EXPECT_TRUE(colorNear(pixelOf(data, 60, 15, 15), Color4B::TRANSPARENT_BLACK));
}

}  // namespace
