// Building a 500-node scene document from memory, against RapidJSON's own parse of the same
// bytes (target: building costs at most three times the parse), and playing its timeline,
// which must allocate nothing per frame.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LogicGLView.h"
#include "toolkit/documents/QelLayerJson.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/docwriter/DocumentWriter.h"

namespace {

// A panel is a node as well as its pictures, so the document has 50 * (9 + 1) = 500 nodes.
constexpr int kPanels = 50;
constexpr int kItemsPerPanel = 9;
constexpr int64_t kFrameNanos = 16'666'667;
// At the frame length above, 120 frames are two seconds of simulated time.
constexpr int kCountedFrames = 120;

// 50 panels of 9 pictures each (500 nodes with the panels), a fifth of them animated.
std::string documentLayout() {
    // Nesting is written as indentation, two spaces a level: the document, its animations and
    // panels, the sprites, their timelines, and the frames. A changed indent would attach a line
    // to another parent.
    std::string layout = "document game/json/bench.json size=768,1363 duration=60\n";
    layout += "  animation aniIn 0 30\n  animation aniIdle 30 60\n";
    for (int p = 0; p < kPanels; ++p) {
        layout += "  layer panel" + std::to_string(p) +
                  " size=300,200 pos=" + std::to_string(p * 7) + ",40 background=#ffeedd\n";
        for (int i = 0; i < kItemsPerPanel; ++i) {
            // The names join panel and item, as in item3_7, so they are unique in the whole
            // document. The picture path must match the file that DocumentEngine writes.
            layout += "    sprite item" + std::to_string(p) + "_" + std::to_string(i) +
                      " file=bench/dot.png pos=" + std::to_string(i * 20) +
                      ".456,30.123 scale=1.5,1.5 rotation=12.5 colour=#ff8040 alpha=240" +
                      (i % 3 == 0 ? " callback=onTap" : "") + "\n";
            // Of the items 0 to 8 this picks 0 and 5, so two per panel and 100 in all are
            // animated, each with a position and an alpha timeline.
            if (i % 5 == 0) {
                layout +=
                    "      timeline Position\n"
                    "        frame 0 x=0 y=0 ease=quad.out\n"
                    "        frame 30 x=100 y=20\n"
                    "        frame 60 x=0 y=0 ease=sine.inout\n"
                    "      timeline Alpha\n"
                    "        frame 0 value=0\n"
                    "        frame 30 value=255\n";
            }
        }
    }
    return layout;
}

// Sets up a director with a logic-only view, a running scene and a hand-driven clock, then
// produces the document bytes that the benchmarks read. Each benchmark makes its own, and the
// destructor undoes the global settings, so a second instance must not be alive at the same time.
class DocumentEngine {
public:
    DocumentEngine() {
        // An empty sink swallows log lines, so that writing them does not add to the measured
        // times.
        engine::Log::setSink([](engine::LogLevel, std::string_view, std::string_view) {});
        // The clock is installed before the director is first used, so that time moves only when
        // frame() advances it.
        engine::Clock::install(&_clock);
        _view = LogicGLView::create(768, 1363);
        // Holds a reference of this object's own for as long as it lives; the destructor gives it
        // back with release().
        _view->retain();
        _view->setDesignResolutionSize(768, 1363, engine::ResolutionPolicy::NO_BORDER);
        engine::Director::getInstance()->setOpenGLView(_view);
        _scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(_scene);
        frame();
        _folder = std::filesystem::temp_directory_path() / "vantelle-document-bench";
        std::filesystem::create_directories(_folder / "bench");
        // Four bytes a pixel, all 255: an opaque white square of 8 x 8 pixels, 256 bytes.
        std::vector<uint8_t> pixels(8 * 8 * 4, 255);
        engine::Image image;
        image.initWithRawData(pixels.data(), 8, 8, false);
        image.saveToFile((_folder / "bench/dot.png").string(), false);
        // The search path is the folder above "bench", so the layout's "bench/dot.png" resolves to
        // the picture just saved. It has to be in place before a document is built.
        engine::FileUtils::getInstance()->addSearchPath(_folder.string() + "/", true);
        const content::Palette palette = content::Palette::load(VANTELLE_PALETTE);
        const auto entries = content::RecipeTree::parseText(documentLayout(), "bench");
        // The layout holds a single document, so its entry is the first; at() throws if parsing
        // yielded none.
        _bytes = content::DocumentWriter(palette).write(entries.at(0));
    }
    // The director goes first, while the view and the clock it uses still exist; then the view's
    // reference is dropped and the pool emptied. The clock is uninstalled here because _clock is
    // destroyed as soon as this body ends. The error code keeps a failed folder removal from
    // throwing out of the destructor.
    ~DocumentEngine() {
        engine::Director::destroyInstance();
        _view->release();
        engine::AutoreleasePool::getInstance().clear();
        engine::Clock::install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        engine::Log::setSink({});
    }

    // Time moves before the loop runs, so each main loop sees a step of one sixtieth of a second,
    // however long the frame really takes.
    void frame() {
        _clock.advanceNanos(kFrameNanos);
        engine::Director::getInstance()->mainLoop();
    }

    const std::string& bytes() const { return _bytes; }
    engine::Scene* scene() const { return _scene; }

private:
    engine::ManualClock _clock;
    LogicGLView* _view = nullptr;
    engine::Scene* _scene = nullptr;
    std::filesystem::path _folder;
    std::string _bytes;
};

// Seconds of one parse, with the parsed tree released, as the reader does it.
double parseSeconds(const std::string& bytes) {
    // One parse is short, so the mean of many is taken to smooth out timer resolution and noise.
    constexpr int kRuns = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        rapidjson::Document document;
        // The iterative parser does not recurse on nested values. BM_ParseDocumentBytes uses the
        // same flag, so both figures describe the same kind of parse.
        document.Parse<rapidjson::kParseIterativeFlag>(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void BM_ParseDocumentBytes(benchmark::State& state) {
    DocumentEngine engine;
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag>(engine.bytes().data(),
                                                       engine.bytes().size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(engine.bytes().size()));
}
BENCHMARK(BM_ParseDocumentBytes)->Unit(benchmark::kMicrosecond);

void BM_BuildDocumentFromMemory(benchmark::State& state) {
    DocumentEngine engine;
    // Pictures are cached after the first build, as in a scene entered a second time.
    QelLayerJson::createFromText(engine.bytes(), "game/json/bench.json");
    // Lets go of the warm-up layer before timing starts, so its release is not charged to the
    // first measured build.
    engine::AutoreleasePool::getInstance().clear();
    // The baseline is taken in this same run on the same bytes, so the ratio compares like with
    // like on any machine.
    const double parse = parseSeconds(engine.bytes());
    // Summed by hand next to the library's own timing, because the ratio is worked out here and
    // needs the build time in seconds.
    double built = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QelLayerJson* layer = QelLayerJson::createFromText(engine.bytes(), "game/json/bench.json");
        benchmark::DoNotOptimize(layer);
        built += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Releasing the layer is not part of building it, so it happens with the timer paused.
        // Without the clearing, the pool would hold the layers of every iteration at once.
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    // Mean seconds of a build over seconds of a parse: 6 ms against 2 ms, say, would give 3, just
    // on the target.
    const double ratio = built / static_cast<double>(state.iterations()) / parse;
    state.counters["build_over_parse"] = ratio;
    state.counters["nodes"] = kPanels * (kItemsPerPanel + 1);
    std::printf("building costs %.2f times RapidJSON's parse (target at most 3)\n", ratio);
}
BENCHMARK(BM_BuildDocumentFromMemory)->Unit(benchmark::kMillisecond);

void BM_PlayDocumentTimelineFrame(benchmark::State& state) {
    DocumentEngine engine;
    QelLayerJson* layer = QelLayerJson::createFromText(engine.bytes(), "game/json/bench.json");
    // The scene takes the layer before any further frame runs, so the layer no longer depends on
    // the autorelease pool to stay alive.
    engine.scene()->addChild(layer);
    layer->playAllAnimation(true, true, nullptr, nullptr);
    // Warm up: the clone binds and every container reaches its steady size.
    for (int i = 0; i < 70; ++i) engine.frame();
    for (auto _ : state) engine.frame();
    // Allocations are counted in a separate run of frames after the timed loop, which keeps the
    // benchmark library's own allocations out of the difference.
    const size_t before = AllocationCounter::count();
    for (int i = 0; i < kCountedFrames; ++i) engine.frame();
    const double perFrame =
        static_cast<double>(AllocationCounter::count() - before) / kCountedFrames;
    // Without a working counter the difference says nothing, so no figure is reported rather than
    // a misleading zero.
    if (AllocationCounter::isCounting()) {
        state.counters["allocations_per_frame"] = perFrame;
        std::printf("heap allocations per timeline frame: %.2f\n", perFrame);
    }
}
BENCHMARK(BM_PlayDocumentTimelineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
