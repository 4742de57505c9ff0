// One frame of the heroine wearing a full outfit (every category, hair dye, the made-up face
// kept on her face slots) against the same rig bare: update and draw with headless GL. The
// dressed frame must stay within 1 ms of CPU and make no heap allocations.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>

#include "app/PBase.h"
#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "tests/support/AllocationCounter.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr int64_t kFrameNanos = 16'666'667;
constexpr int kCountedFrames = 240;

class ModelScene : public PBase {
public:
    GameNumber getGameNumber() const override { return GameShow; }
    bool initModel(bool dressed) {
        QelLayerJson* model = QelLayerJson::create("game/json/04_dressUp_model.json");
        if (model == nullptr) return false;
        model->setPosition(184, 190);
        addChild(model);
        setModelDocument(model);
        if (dressed) {
            initMakeupToGirl();
            initDressUpToGirl(true);
        }
        // The frame's own buttons and bar are not what is measured.
        getInterfaceLayer()->setVisible(false);
        return true;
    }
};

void wearEverything() {
    g_flagHair = "02";
    g_flagHairDye = "01";
    g_flagWaist = "08";
    g_flagPants = "13";
    g_flagCoat = "09";
    g_flagShoes = "04";
    // Tiara "12" swaps its picture twice a second, which builds a new slot picture each time;
    // BM_BlinkingTiaraFrame counts that apart.
    g_flagTiara = "11";
    g_flagNecklace = "05";
    g_flagEarings = "04";
    g_flagBracelet = "03";
    g_flagProp = "06";
}

class Stage {
public:
    explicit Stage(bool dressed, const char* tiara = nullptr) {
        engine::Clock::install(&_clock);
        _view = engine::HeadlessGLView::create(384, 682);
        if (_view == nullptr) return;
        _director = engine::Director::getInstance();
        _director->setOpenGLView(_view);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(VANTELLE_ASSETS_DIR);
        enableResourceDecryption(GameSettings::kResourceKey);
        clearOutfitGlobals();
        if (dressed) wearEverything();
        if (tiara != nullptr) g_flagTiara = tiara;
        engine::Scene* scene = engine::Scene::create();
        auto* model = engine::initAndAutorelease(new ModelScene());
        _ready = model != nullptr && model->initModel(dressed);
        if (model != nullptr) scene->addChild(model);
        _director->runWithScene(scene);
        // Warm up: textures loaded, the tiara's blink and the face refresh under way.
        for (int i = 0; i < 120; ++i) frame();
    }
    ~Stage() {
        if (_director != nullptr) engine::Director::destroyInstance();
        engine::Clock::install(nullptr);
    }
    bool ready() const { return _ready; }
    void frame() {
        _clock.advanceNanos(kFrameNanos);
        _director->mainLoop();
    }
    // CPU time of this thread (the GL driver's own threads are not the game's frame).
    double millisecondsPerFrame(int frames) {
        const double start = threadMilliseconds();
        for (int i = 0; i < frames; ++i) frame();
        return (threadMilliseconds() - start) / frames;
    }
    static double threadMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    }
    double allocationsPerFrame(int frames) {
        const size_t before = AllocationCounter::count();
        for (int i = 0; i < frames; ++i) frame();
        return static_cast<double>(AllocationCounter::count() - before) / frames;
    }

private:
    engine::ManualClock _clock;
    engine::HeadlessGLView* _view = nullptr;
    engine::Director* _director = nullptr;
    bool _ready = false;
};

void runModel(benchmark::State& state, bool dressed) {
    double bare = 0.0;
    if (dressed) {
        Stage plain(false);
        if (plain.ready()) bare = plain.millisecondsPerFrame(kCountedFrames);
    }
    Stage stage(dressed);
    if (!stage.ready()) {
        state.SkipWithError("no headless GL context or no model content");
        return;
    }
    for (auto _ : state) stage.frame();
    // Two seconds: the idle breathes once and the tiara blinks twice in them.
    const double allocations = stage.allocationsPerFrame(kCountedFrames);
    if (AllocationCounter::isCounting()) state.counters["allocations_per_frame"] = allocations;
    if (dressed && bare > 0.0) {
        const double worn = stage.millisecondsPerFrame(kCountedFrames);
        state.counters["ms_per_frame"] = worn;
        state.counters["ratio_to_bare_rig"] = worn / bare;
        std::printf("dressed model: %.3f ms a frame, %.2f x the bare rig, %.2f allocations\n", worn,
                    worn / bare, allocations);
    }
}

void BM_BareRigFrame(benchmark::State& state) {
    runModel(state, false);
}
BENCHMARK(BM_BareRigFrame)->Unit(benchmark::kMicrosecond);

void BM_DressedModelFrame(benchmark::State& state) {
    runModel(state, true);
}
BENCHMARK(BM_DressedModelFrame)->Unit(benchmark::kMicrosecond);

// The blinking tiara: the frames where its picture changes build a new slot picture.
void BM_BlinkingTiaraFrame(benchmark::State& state) {
    Stage stage(true, "12");
    if (!stage.ready()) {
        state.SkipWithError("no headless GL context or no model content");
        return;
    }
    for (auto _ : state) stage.frame();
    if (AllocationCounter::isCounting()) {
        state.counters["allocations_per_frame"] = stage.allocationsPerFrame(kCountedFrames);
    }
}
BENCHMARK(BM_BlinkingTiaraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
