// The spa scene frame by frame on the harness's simulated clock at 60 frames a second:
// the shower dragged round the face over cleansing foam (foam and water both running), and
// the scene left alone on every page. Counters: the frames drawn per simulated second, the
// most and the mean draw calls of a frame, the frame's CPU time on the main thread and in
// the whole process (a software GL's threads included), and heap allocations per frame
// after the first frames of a drag (mean, median, share of frames with none).
//   VANTELLE_ASSETS=build/assets build/bin/spa_bench
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/MakeupGlobals.h"
#include "game/makeover/P003.h"
#include "game/makeover/SpaFaceModel.h"
#include "platform/QelUtils.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineHarness.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Skipped at the start of each drag, which leaves 120 - 10 = 110 measured frames a drag.
constexpr int kWarmFrames = 10;
constexpr int kFramesPerDrag = 120;
constexpr int kIdleFramesPerPage = 30;
constexpr int kCleanserPage = 3;

// Reads a CPU-time clock, not wall time. A reading means something only as the difference from an
// earlier one of the same clock.
double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What the frames of a run cost, summed.
struct FrameFigures {
    long frames = 0;
    long drawCalls = 0;
    int mostDrawCalls = 0;
    double threadSeconds = 0;
    double processSeconds = 0;
    double simulatedSeconds = 0;
    size_t allocations = 0;
    std::vector<size_t> allocationsByFrame;

    // Takes every reading before the step and adds the differences after it, so whatever runs
    // between two calls stays out of the sums.
    void runFrame(EngineHarness& harness) {
        const double thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const size_t allocated = AllocationCounter::count();
        const int64_t simulated = harness.clock().nowNanos();
        harness.stepFrames(1);
        // Waits for the GL to finish the frame, so the work of a software GL's threads falls
        // inside this frame's process time and not the next one's.
        glFinish();
        // The difference is worked out before push_back runs, so an allocation made by growing
        // this vector is charged to no frame: the next call takes its starting count afterwards.
        allocationsByFrame.push_back(AllocationCounter::count() - allocated);
        allocations += allocationsByFrame.back();
        threadSeconds += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread;
        processSeconds += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process;
        // Measured on the harness's clock, so the frame rate in the report does not depend on how
        // fast the machine is.
        simulatedSeconds += static_cast<double>(harness.clock().nowNanos() - simulated) / 1e9;
        const int calls = engine::Director::getInstance()->getRenderer()->getDrawCalls();
        drawCalls += calls;
        mostDrawCalls = std::max(mostDrawCalls, calls);
        ++frames;
    }

    // Turns the sums into per-frame counters. With no frames it adds nothing, which keeps the
    // divisions below and the median's index valid.
    void report(benchmark::State& state) const {
        if (frames == 0) return;
        const auto perFrame = [this](double total) { return total / static_cast<double>(frames); };
        state.counters["simulated_fps"] = static_cast<double>(frames) / simulatedSeconds;
        state.counters["draw_calls_max"] = mostDrawCalls;
        state.counters["draw_calls_mean"] = perFrame(static_cast<double>(drawCalls));
        state.counters["cpu_ms_main_thread"] = perFrame(threadSeconds) * 1000;
        state.counters["cpu_ms_process"] = perFrame(processSeconds) * 1000;
        // Without a working counter the differences mean nothing, so the three allocation figures
        // are left out rather than shown as zero.
        if (AllocationCounter::isCounting()) {
            state.counters["allocations_per_frame"] = perFrame(static_cast<double>(allocations));
            std::vector<size_t> sorted = allocationsByFrame;
            std::sort(sorted.begin(), sorted.end());
            // With an even number of frames this is the upper of the two middle values: for 330
            // frames, index 165, the 166th smallest.
            state.counters["allocations_median"] = static_cast<double>(sorted[sorted.size() / 2]);
            const auto without = std::count(sorted.begin(), sorted.end(), size_t{0});
            // A share between 0 and 1: 33 frames without an allocation out of 330 give 0.1.
            state.counters["frames_without_allocation"] = perFrame(static_cast<double>(without));
        }
    }
};

// The spa scene on the generated content, entered and settled, with sound on a virtual
// device and settings in a file of its own.
class SpaBench {
public:
    // Each early return leaves `spa` null or without a face model, which ready() reports; callers
    // must check it before using the other methods. Resource root, decryption, settings file and
    // audio backend are set up before the scene node is created.
    SpaBench() {
        EngineHarness::Options options;
        options.gl = true;
        harness.emplace(options);
        const char* assets = std::getenv("VANTELLE_ASSETS");
        if (!harness->hasGL() || assets == nullptr) return;
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
        enableResourceDecryption(GameSettings::kResourceKey);
        // The process id in the name keeps two runs at the same time from sharing a settings file.
        settings = std::filesystem::temp_directory_path() /
                   ("vantelle-spa-bench-" + std::to_string(::getpid()) + ".xml");
        engine::UserDefault::setFilePath(settings.string());
        engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
        QelUtils::s_canClickLastTimeMap.clear();
        clearMakeupGlobals();
        clearOutfitGlobals();
        registerGameScenes();
        P003::s_isFirstRun = false;
        scene = engine::Scene::create();
        spa = dynamic_cast<P003*>(P003::createSceneNode(nullptr));
        if (spa == nullptr || spa->getFaceModel() == nullptr) return;
        scene->addChild(spa);
        harness->runScene(scene);
        // Half a simulated second for the scene to enter and settle before anything is measured.
        harness->step(0.5);
    }
    // Puts an empty scene in place first, so the spa scene is left while audio and settings still
    // exist, and only then ends those and clears the globals.
    ~SpaBench() {
        if (scene != nullptr) harness->runScene(engine::Scene::create());
        engine::AudioEngine::end();
        engine::UserDefault::destroyInstance();
        std::filesystem::remove(settings);
        clearMakeupGlobals();
        clearOutfitGlobals();
    }
    // The destructor tears down process-wide state, which a copy would do a second time.
    SpaBench(const SpaBench&) = delete;
    SpaBench& operator=(const SpaBench&) = delete;

    bool ready() const { return spa != nullptr && spa->getFaceModel() != nullptr; }

    // The half second after the change keeps the page's movement out of the frames measured next.
    void showPage(int page) {
        spa->getScroll()->showPage(static_cast<float>(page), true, false);
        harness->step(0.5);
    }
    // Taken from the item's current bounds in world space, so the page must already be shown for a
    // touch there to land on the tool.
    engine::Vec2 toolCentre(int page, const char* name) const {
        const engine::Rect box =
            QelUtils::calculateAABBInWorld(spa->getScrollItemByKey(page, name));
        return {box.getMidX(), box.getMidY()};
    }
    // Round the cheeks, one turn every two seconds.
    engine::Vec2 roundTheFace(int frame) const {
        // Frame 0 gives (470, 620) in the face document's space and frame 30, a quarter turn,
        // about (380, 690). Frame 120 is back at the start, so one drag is one full turn.
        const float turn = static_cast<float>(frame) / 120.0f * 6.2832f;
        return spa->getFaceModel()->getFaceDocument()->convertToWorldSpace(
            {380.0f + 90.0f * std::cos(turn), 620.0f + 70.0f * std::sin(turn)});
    }
    // Picks the tool up and carries it round the face; `measured` sees each frame after
    // the first few, the others just run.
    template <typename Frame>
    void drag(const char* tool, const Frame& measured) {
        harness->touchDown(0, toolCentre(kCleanserPage, tool));
        // Lets the scene handle the press for a quarter of a second before the finger starts to
        // move.
        harness->step(0.25);
        for (int frame = 0; frame < kFramesPerDrag; ++frame) {
            harness->touchMove(0, roundTheFace(frame));
            if (frame < kWarmFrames) {
                harness->stepFrames(1);
            } else {
                measured();
            }
        }
        // Lifts the finger where the circle closes, then gives the scene half a second before the
        // next drag begins.
        harness->touchUp(0, roundTheFace(kFramesPerDrag));
        harness->step(0.5);
    }
    // Looks at the layers as they stand now, so it has to be asked right after the frame it is
    // meant to describe.
    bool foamAndWaterRun() const {
        SpaFaceModel* face = spa->getFaceModel();
        return face->getBubbleLayer()->getChildrenCount() > 0 &&
               face->getWaterLayer()->getChildrenCount() > 0;
    }

    // Optional because the harness needs its options, which the constructor's body fills in first.
    std::optional<EngineHarness> harness;
    engine::Scene* scene = nullptr;
    P003* spa = nullptr;
    std::filesystem::path settings;
};

void BM_SpaShowerOverFoam(benchmark::State& state) {
    SpaBench bench;
    if (!bench.ready()) {
        state.SkipWithError("needs a GL context, VANTELLE_ASSETS and the spa scene");
        return;
    }
    // Both tools are looked up on this page, so it has to be on show before the first drag.
    bench.showPage(kCleanserPage);
    FrameFigures figures;
    long framesWithFoamAndWater = 0;
    for (auto _ : state) {
        // The cleanser drag lays the foam and goes unmeasured; only frames of the shower drag
        // reach `figures`.
        bench.drag("facialCleanser", [&] { bench.harness->stepFrames(1); });
        bench.drag("showerNozzle", [&] {
            figures.runFrame(*bench.harness);
            if (bench.foamAndWaterRun()) ++framesWithFoamAndWater;
        });
    }
    figures.report(state);
    // The share of measured frames with both effects alive, which shows whether the run exercised
    // what it is meant to: 165 of 330 gives 0.5.
    state.counters["foam_and_water_frames"] =
        static_cast<double>(framesWithFoamAndWater) / static_cast<double>(figures.frames);
}
// Three iterations give 3 x 110 = 330 measured frames. The benchmark's own time also covers the
// cleanser drag, the warm frames and the pauses, so the per-frame cost is in the counters.
BENCHMARK(BM_SpaShowerOverFoam)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SpaIdle(benchmark::State& state) {
    SpaBench bench;
    if (!bench.ready()) {
        state.SkipWithError("needs a GL context, VANTELLE_ASSETS and the spa scene");
        return;
    }
    FrameFigures figures;
    for (auto _ : state) {
        for (int page = 0; page < P003::kPageCount; ++page) {
            bench.showPage(page);
            // The page change above runs outside runFrame, so these 30 frames show the page at
            // rest.
            for (int frame = 0; frame < kIdleFramesPerPage; ++frame) {
                figures.runFrame(*bench.harness);
            }
        }
    }
    figures.report(state);
}
BENCHMARK(BM_SpaIdle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
