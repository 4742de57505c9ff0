// CPU time per frame summed over every thread of the process (the software rasterizer's
// included) for the home screen and for a full-screen composite of eight render-texture
// layers, drawn without the renderer's draw rules (every draw blended and linearly
// filtered, depth and stencil cleared with each frame) and with them. Ends with the ratio
// of the two for each scene.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/P001.h"
#include "app/ResourceDecryption.h"
#include "bench/support/SummaryReporter.h"
#include "config/GameSettings.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "hosts/common/LayerCompositeScene.h"

namespace {

constexpr int64_t kFrameNanos = 16'666'667;
constexpr int kWarmUpFrames = 10;
// The home page's entrance (the heroine fading in, the play button rising) follows the
// greeting voice, about six seconds in; past seven and a half the page stands still but for
// the title's light and the breathing button.
constexpr int kSettlingFrames = 450;
// A phone screen in portrait.
constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr int kCompositeLayers = 8;

struct Layout {
    float designWidth;
    float designHeight;
    engine::ResolutionPolicy policy;
};

// The real home page, its scrambled document read as the game reads it.
engine::Scene* homeScene() {
    enableResourceDecryption(GameSettings::kResourceKey);
    engine::Scene* scene = engine::Scene::create();
    if (engine::Node* home = P001::createSceneNode(nullptr)) scene->addChild(home);
    return scene;
}

// Painted into every frame, as a face is while a brush moves: a still composite would cost
// nothing to draw again.
engine::Scene* compositeScene() {
    host::LayerCompositeScene* scene = host::LayerCompositeScene::create(kCompositeLayers);
    if (scene) scene->paintEveryFrame();
    return scene;
}

// Arguments: 1 for the renderer's rules, 0 for the drawing without them: everything blended
// and linearly filtered, and every frame clearing depth and stencil too, and drawn whole;
// 2 for the rules with every frame drawn whole (what redrawing only changes adds).
void drawFrames(benchmark::State& state, const Layout& layout,
                const std::function<engine::Scene*()>& makeScene, int warmUpFrames) {
    engine::ManualClock clock;
    engine::Clock::install(&clock);
    engine::HeadlessGLView* view = engine::HeadlessGLView::create(kFrameWidth, kFrameHeight);
    if (view == nullptr) {
        engine::Clock::install(nullptr);
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(VANTELLE_ASSETS_DIR "/");
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(layout.designWidth, layout.designHeight, layout.policy);
    engine::Renderer::DrawRules rules;
    if (state.range(0) == 0) rules = engine::Renderer::DrawRules::allOff();
    if (state.range(0) == 2) rules.redrawOnlyChanges = false;
    director->getRenderer()->setDrawRules(rules);
    director->runWithScene(makeScene());
    auto frame = [&] {
        clock.advanceNanos(kFrameNanos);
        director->mainLoop();
        // The rasterizer's share of the frame is done before the frame counts as drawn.
        glFinish();
    };
    for (int i = 0; i < warmUpFrames; ++i) frame();
    for (auto _ : state) frame();
    engine::Renderer* renderer = director->getRenderer();
    state.counters["draw_calls"] = renderer->getDrawCalls();
    state.counters["unblended"] = renderer->getUnblendedDrawCalls();
    state.counters["cut_under_opaque"] = renderer->getCutUnderOpaqueCommands();
    engine::Director::destroyInstance();
    engine::Clock::install(nullptr);
}

constexpr Layout kPhonePortrait{768.0f, 1363.0f, engine::ResolutionPolicy::NO_BORDER};

// The first second of the home page, before its entrance.
void BM_HomeScreen(benchmark::State& state) {
    drawFrames(state, kPhonePortrait, homeScene, kWarmUpFrames);
}
BENCHMARK(BM_HomeScreen)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The home page after its entrance, as it stays while the player looks at it.
void BM_HomeScreenSettled(benchmark::State& state) {
    drawFrames(state, kPhonePortrait, homeScene, kSettlingFrames);
}
BENCHMARK(BM_HomeScreenSettled)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_LayerComposite(benchmark::State& state) {
    drawFrames(state,
               {static_cast<float>(kFrameWidth), static_cast<float>(kFrameHeight),
                engine::ResolutionPolicy::EXACT_FIT},
               compositeScene, kWarmUpFrames);
}
BENCHMARK(BM_LayerComposite)
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void printSummary(const SummaryReporter& reporter) {
    std::printf("\nprocess CPU time per frame (all threads), without the draw rules over with\n");
    for (const char* scene : {"BM_HomeScreen", "BM_HomeScreenSettled", "BM_LayerComposite"}) {
        const std::string base = std::string(scene) + "/0/process_time/real_time";
        const std::string rules = std::string(scene) + "/1/process_time/real_time";
        const std::string whole = std::string(scene) + "/2/process_time/real_time";
        double blended = reporter.value(base, "cpu_time");
        double ruled = reporter.value(rules, "cpu_time");
        std::printf("%-20s without %7.3f ms   with %7.3f ms   x%.2f cheaper\n", scene + 3, blended,
                    ruled, SummaryReporter::ratio(blended, ruled));
        if (double drawnWhole = reporter.value(whole, "cpu_time"); drawnWhole > 0.0) {
            std::printf("%-20s (every frame drawn whole: %7.3f ms, x%.2f)\n", "", drawnWhole,
                        SummaryReporter::ratio(blended, drawnWhole));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    SummaryReporter reporter;
    return runWithSummary(argc, argv, reporter, [&] { printSummary(reporter); });
}
