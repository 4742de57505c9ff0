// A pen stamping a long stroke (a finger dragged across the face for a second) into a
// render texture, in queued and in immediate painting.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "toolkit/paint/QelPen.h"
#include "toolkit/paint/QelRenderQueueMode.h"

using namespace engine;

namespace {

constexpr int kCanvas = 512;
// Moves of one drag; each is one begin/end of the target, as the canvas draws them.
constexpr int kMoves = 60;

HeadlessGLView* view() {
    static HeadlessGLView* shared = [] {
        HeadlessGLView* made = HeadlessGLView::create(kCanvas, kCanvas);
        if (made) {
            made->retain();
            made->setDesignResolutionSize(kCanvas, kCanvas, ResolutionPolicy::EXACT_FIT);
            Director::getInstance()->setOpenGLView(made);
        }
        return made;
    }();
    return shared;
}

// A 16 x 16 white brush written once and removed when the program ends.
class BrushFile {
public:
    BrushFile()
        : _path((std::filesystem::temp_directory_path() /
                 ("vantelle-pen-bench-" + std::to_string(::getpid()) + ".png"))
                    .string()) {
        std::vector<uint8_t> pixels(16 * 16 * 4, 255);
        auto image = makeRef<Image>();
        image->initWithRawData(pixels.data(), 16, 16, false);
        image->saveToFile(_path, false);
    }
    ~BrushFile() { std::filesystem::remove(_path); }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

const std::string& brushFile() {
    static const BrushFile file;
    return file.path();
}

// A wavy path across the canvas, one point per move.
Vec2 pathPoint(int move) {
    float x = 16.0f + float(move) * (kCanvas - 32.0f) / kMoves;
    float y = kCanvas / 2.0f + float((move * 37) % 200) - 100.0f;
    return {x, y};
}

void BM_PenStroke(benchmark::State& state) {
    if (!view()) {
        state.SkipWithError("no surfaceless EGL context");
        return;
    }
    const bool queued = state.range(0) != 0;
    QelRenderQueueMode::setEnabled(queued);
    RenderTexture* target = RenderTexture::create(kCanvas, kCanvas);
    target->retain();
    QelPen* pen = QelPen::create(brushFile());
    if (!pen) {
        state.SkipWithError("no brush picture");
        return;
    }
    pen->retain();
    pen->setDrawStep(1);
    AutoreleasePool::getInstance().clear();
    Renderer* renderer = Director::getInstance()->getRenderer();
    view()->makeCurrent();
    for (auto _ : state) {
        pen->beginDrawContinuousLine();
        for (int move = 1; move < kMoves; ++move) {
            target->setImmediateMode(!queued);
            target->begin();
            pen->drawLine(pathPoint(move - 1), pathPoint(move));
            target->end();
            target->setImmediateMode(false);
            if (queued) renderer->render();
            pen->resetBatchIndex();
        }
        pen->endDrawContinuousLine();
        glFinish();  // count the drawing, not only the queueing
    }
    state.counters["stamp_sprites"] = static_cast<double>(pen->getStampSpriteCount());
    pen->release();
    target->release();
    QelRenderQueueMode::setEnabled(true);
}
BENCHMARK(BM_PenStroke)->ArgName("queued")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
