/*
 * Gives render tests a headless view, draws one node at a time without a running scene, and keeps
 * the result in memory for pixel checks. SetUp makes the view and hands it to the director;
 * drawFrame renders and stores the frame in `_pixels`, from which pixelAt reads until the next
 * drawFrame. The texture makers are static and need no fixture object, so other tests use them
 * too.
 */
#include "tests/render/RenderFixture.h"

#include <cstdlib>

#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Node.h"

using namespace engine;

void RenderFixture::SetUp() {
    useView(kSize, kSize);
    // A skip here keeps the test body from running, but gtest still calls TearDown, which is why
    // that checks for a null view.
    if (!_view) GTEST_SKIP() << "no surfaceless EGL context";
}

void RenderFixture::useView(int pixels, int units) {
    // Drops the reference to the previous view, if there is one, before replacing it. When
    // creation fails `_view` is null, so a test that calls this itself must check view() before
    // drawing.
    if (_view) _view->release();
    _view = HeadlessGLView::create(pixels, pixels);
    if (!_view) return;
    _view->retain();
    _view->setDesignResolutionSize(static_cast<float>(units), static_cast<float>(units),
                                   ResolutionPolicy::EXACT_FIT);
    Director::getInstance()->setOpenGLView(_view);
    _frameWidth = _frameHeight = pixels;
}

void RenderFixture::TearDown() {
    // The engine is reset while the view is still held, and the view is let go only afterwards.
    EngineContext::reset();
    if (_view) _view->release();
    _view = nullptr;
}

Renderer* RenderFixture::renderer() const {
    return Director::getInstance()->getRenderer();
}

void RenderFixture::drawFrame(Node* node, const Color4F& clear) {
    Renderer* r = renderer();
    _view->makeCurrent();
    const Size& design = _view->getDesignResolutionSize();
    // No scene sets up a camera here, so the projection maps design units straight to the frame,
    // with (0, 0) at the bottom left.
    r->setProjection(Mat4::orthographic(0, design.width, 0, design.height, -1024, 1024));
    r->clearFrame(clear);
    // A null node leaves just the clear colour.
    if (node) node->visit(r, Mat4::identity(), 0);
    r->render();
    _view->swapBuffers();
    _pixels = _view->readPixels(true);
}

Color4B RenderFixture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _frameWidth || y >= _frameHeight || _pixels.empty()) {
        ADD_FAILURE() << "pixel " << x << "," << y << " outside the frame";
        return {};
    }
    // Stored rows run from the top while `y` counts from the bottom: in a 200 pixel frame, y 0 is
    // row 199.
    return pixelOf(_pixels, _frameWidth, x, _frameHeight - 1 - y);
}

Texture2D* RenderFixture::makeTexture(int width, int height,
                                      const std::function<Color4B(int, int)>& colorAt) {
    Data rgba(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color4B c = colorAt(x, y);
            // In a texture 20 wide, (3, 2) is pixel 43 and starts at byte 172.
            uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    auto* texture = engine::autoreleased(new Texture2D());
    // The colours are marked as premultiplied but not multiplied here, so `colorAt` must return
    // them that way, no channel above its alpha.
    texture->initWithData(std::move(rgba), width, height, true);
    return texture;
}

Texture2D* RenderFixture::quadrantTexture() {
    return makeTexture(20, 20, [](int x, int y) {
        if (y < 10) return x < 10 ? Color4B::RED : Color4B::GREEN;
        return x < 10 ? Color4B::BLUE : Color4B::WHITE;
    });
}

Texture2D* RenderFixture::solidTexture(int width, int height, const Color4B& color) {
    return makeTexture(width, height, [color](int, int) { return color; });
}

::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                     int tolerance) {
    // The channels are widened to int, so 3 against 250 gives a difference of 247 instead of
    // wrapping.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ") within " << tolerance;
}

Color4B pixelOf(const Data& rgba, int width, int x, int row) {
    // Does no bounds check; the caller must keep `x` and `row` inside the buffer, as pixelAt does.
    const uint8_t* p = &rgba[static_cast<size_t>((row * width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}
