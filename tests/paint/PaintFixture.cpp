/*
 * Gives paint tests a GL context, brush files and render targets, and measures what was painted. A
 * test makes a brush and a target, paints through paintInto, reads the target back as an image and
 * asks the free functions about its pixels. Those functions take four bytes per pixel with alpha
 * last. Queued mode is the resting state that SetUp, paintInto and TearDown each return to.
 */
#include "tests/paint/PaintFixture.h"

#include <algorithm>

#include "engine/2d/RenderTexture.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"
#include "toolkit/paint/QelRenderQueueMode.h"

void PaintFixture::SetUp() {
    EngineHarness::Options options;
    options.gl = true;
    harness.emplace(options);
    if (!harness->hasGL()) GTEST_SKIP() << "no GL context";
    QelRenderQueueMode::setEnabled(true);
}

void PaintFixture::TearDown() {
    QelRenderQueueMode::setEnabled(true);
    // The render textures are let go while the GL context they were made in still exists.
    targets.clear();
    harness.reset();
}

std::string PaintFixture::makeBrush(const std::string& name, int width, int height,
                                    const engine::Color4B& color) {
    engine::RefPtr<engine::Image> image = solidImage(width, height, color);
    std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(image->saveToFile(path, false)) << path;
    return path;
}

engine::RenderTexture* PaintFixture::makeTarget(int width, int height) {
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    // Cleared at once: a queued clear would run after a test's immediate stamps.
    target->setImmediateMode(true);
    target->clear(0, 0, 0, 0);
    target->setImmediateMode(false);
    // This reference keeps the plain pointer returned below valid until TearDown.
    targets.emplace_back(target);
    return target;
}

engine::RefPtr<engine::Image> PaintFixture::readTarget(engine::RenderTexture* target) {
    // Adopting takes over the reference that newImage hands out, so the image is freed with the
    // last RefPtr.
    return engine::RefPtr<engine::Image>::adopt(target->newImage(true));
}

engine::RefPtr<engine::Image> solidImage(int width, int height, const engine::Color4B& color) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    }
    auto image = engine::makeRef<engine::Image>();
    image->initWithRawData(pixels.data(), width, height, false);
    return image;
}

void paintInto(engine::RenderTexture* target, bool immediate,
               const std::function<void()>& strokes) {
    // The mode is set before begin, so that opening, strokes and closing all run in the same one.
    target->setImmediateMode(immediate);
    target->begin();
    strokes();
    target->end();
    target->setImmediateMode(false);
}

engine::Color4B pixelUp(const engine::Image& image, int x, int y) {
    // Rows are stored from the top: in a picture 4 high, y 0 is row 3, and with width 8 the pixel
    // at x 2 starts at byte 104. Nothing checks the range, so x and y must lie inside the picture.
    int row = image.getHeight() - 1 - y;
    const uint8_t* p = image.getData() + (static_cast<size_t>(row) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<int> litColumns(const engine::Image& image, int y, int threshold) {
    std::vector<int> columns;
    for (int x = 0; x < image.getWidth(); ++x) {
        // Strictly above, so an alpha equal to the threshold counts as unlit; litCount draws the
        // same line.
        if (pixelUp(image, x, y).a > threshold) columns.push_back(x);
    }
    return columns;
}

int litCount(const engine::Image& image, int threshold) {
    int count = 0;
    for (size_t i = 3; i < image.getDataLen(); i += 4) count += image.getData()[i] > threshold;
    return count;
}

long alphaSum(const engine::Image& image) {
    long sum = 0;
    for (size_t i = 3; i < image.getDataLen(); i += 4) sum += image.getData()[i];
    return sum;
}
