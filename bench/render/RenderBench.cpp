// Drawing costs on the headless context: a frame of many moving sprites (with the draw
// calls it takes as a counter), and stamping brush sprites into a render texture at once.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/gl/HeadlessGLView.h"

using namespace engine;

namespace {

// Both benchmarks share one view and one white brush texture, each built on first use and kept
// until the program ends. The frame benchmark moves the sprites of a node tree and hands the tree
// to drawFrame, which visits it and then has the renderer draw what the visit queued. The stamp
// benchmark needs no tree: it draws a single brush over and over into a render texture in
// immediate mode. Both ask for the view before they build anything, because the drawing needs its
// context.
constexpr int kFrame = 512;

// The lambda runs once, so a failed creation is remembered as null and both benchmarks then skip.
// The extra retain keeps the view alive when a benchmark clears the autorelease pool.
HeadlessGLView* view() {
    static HeadlessGLView* shared = [] {
        HeadlessGLView* made = HeadlessGLView::create(kFrame, kFrame);
        if (made) {
            made->retain();
            made->setDesignResolutionSize(kFrame, kFrame, ResolutionPolicy::EXACT_FIT);
            Director::getInstance()->setOpenGLView(made);
        }
        return made;
    }();
    return shared;
}

Texture2D* brushTexture() {
    static Texture2D* texture = [] {
        std::vector<uint8_t> pixels(16 * 16 * 4, 255);
        auto* made = new Texture2D();
        made->initWithData(pixels.data(), pixels.size(), 16, 16, true);
        return made;
    }();
    return texture;
}

void drawFrame(Renderer* renderer, Node* root) {
    view()->makeCurrent();
    renderer->setProjection(Mat4::orthographic(0, kFrame, 0, kFrame, -1024, 1024));
    renderer->clearFrame(Color4F::BLACK);
    root->visit(renderer, Mat4::identity(), 0);
    renderer->render();
    view()->swapBuffers();
}

void BM_MovingSpritesFrame(benchmark::State& state) {
    if (!view()) {
        state.SkipWithError("no surfaceless EGL context");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    Node* root = Node::create();
    root->retain();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(brushTexture());
        root->addChild(sprite);
        sprites.push_back(sprite);
    }
    // From here root lives by the retain above and the sprites by their parent, so the plain
    // pointers in the vector stay valid until root is released.
    AutoreleasePool::getInstance().clear();
    Renderer* renderer = Director::getInstance()->getRenderer();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < count; ++i) {
            // The modulo keeps each sprite on the canvas: sprite 20 in frame 1 lands at x = 743 %
            // 512 = 231 and y = 1062 % 512 = 38.
            sprites[i]->setPosition(float((i * 37 + frame * 3) % kFrame),
                                    float((i * 53 + frame * 2) % kFrame));
        }
        drawFrame(renderer, root);
    }
    state.counters["draw_calls"] = renderer->getDrawCalls();
    state.counters["vertices"] = static_cast<double>(renderer->getDrawnVertices());
    root->release();
}
BENCHMARK(BM_MovingSpritesFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ImmediateStamps(benchmark::State& state) {
    if (!view()) {
        state.SkipWithError("no surfaceless EGL context");
        return;
    }
    const int stamps = static_cast<int>(state.range(0));
    RenderTexture* canvas = RenderTexture::create(kFrame, kFrame);
    canvas->retain();
    canvas->setImmediateMode(true);
    Sprite* brush = Sprite::createWithTexture(brushTexture());
    brush->retain();
    AutoreleasePool::getInstance().clear();
    view()->makeCurrent();
    for (auto _ : state) {
        canvas->begin();
        for (int i = 0; i < stamps; ++i) {
            // 7 and 13 share no factor with 512, so the positions repeat only after 512 stamps;
            // 10000 stamps cover each point 19 or 20 times.
            brush->setPosition(float(i * 7 % kFrame), float(i * 13 % kFrame));
            canvas->drawNode(brush);
        }
        canvas->end();
        glFinish();  // count the drawing, not only the queueing
    }
    state.counters["stamps"] = stamps;
    brush->release();
    canvas->release();
}
BENCHMARK(BM_ImmediateStamps)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
