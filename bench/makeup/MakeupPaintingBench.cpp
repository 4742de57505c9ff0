// The makeup scene while a finger paints with a lipstick, frame by frame on the harness's
// simulated clock at 60 frames a second. Counters: the frames drawn per simulated second,
// the most and the mean draw calls of a painting frame, and the frame's wall time on this
// machine's GL (with a software GL that is the renderer's cost, not a device's).
//   VANTELLE_ASSETS=build/assets build/bin/makeup_bench
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "app/GameScenes.h"
#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "game/makeover/P004.h"
#include "platform/QelUtils.h"
#include "tests/support/EngineHarness.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// At 60 simulated frames a second, a stroke lasts one simulated second.
constexpr int kFramesPerStroke = 60;

// The middle of the node's own rectangle, turned into world coordinates, where the harness places
// its touches: a node of 100 x 40 gives its local point (50, 20).
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void BM_MakeupPaintingFrame(benchmark::State& state) {
    const char* assets = std::getenv("VANTELLE_ASSETS");
    EngineHarness::Options options;
    options.gl = true;
    std::optional<EngineHarness> harness(std::in_place, options);
    if (!harness->hasGL() || assets == nullptr) {
        state.SkipWithError("needs a GL context and VANTELLE_ASSETS");
        return;
    }
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    enableResourceDecryption(GameSettings::kResourceKey);
    engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
    // These maps and globals are static and outlive a scene, so they are reset before the scene is
    // created; otherwise choices from an earlier run could change what is drawn.
    QelUtils::s_canClickLastTimeMap.clear();
    clearMakeupGlobals();
    clearOutfitGlobals();
    registerGameScenes();

    engine::Scene* scene = engine::Scene::create();
    auto* makeup = dynamic_cast<P004*>(P004::createSceneNode(nullptr));
    if (makeup == nullptr || makeup->getFaceModel() == nullptr) {
        state.SkipWithError("no makeup scene");
        return;
    }
    scene->addChild(makeup);
    harness->runScene(scene);
    // Gives the scene 3.5 simulated seconds to start up before its menu is used.
    harness->step(3.5);
    makeup->getMenu()->showPage(7, true, false);
    harness->stepFrames(2);
    // The item is looked up on page 7, the page just shown, after two frames have let the menu
    // settle.
    QelSprite* lipstick = makeup->getScrollItemByKey(7, "blusherBlink_04");
    if (lipstick == nullptr) {
        state.SkipWithError("no lipstick");
        return;
    }
    QelLayerJson* girl = makeup->getFaceModel()->getFaceDocument();
    // Read once, before any touch: every stroke presses at this same point, so the lipstick must
    // be back there whenever a new stroke begins.
    const engine::Vec2 home = centreOf(lipstick);
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();

    double seconds = 0;
    double simulatedSeconds = 0;
    long frames = 0;
    long drawCalls = 0;
    int mostDrawCalls = 0;
    for (auto _ : state) {
        harness->touchDown(0, home);
        // Picking up the lipstick takes 0.3 simulated seconds, which stay out of the counters
        // because both clocks are read only afterwards.
        harness->step(0.3);
        const auto start = std::chrono::steady_clock::now();
        const int64_t simulatedStart = harness->clock().nowNanos();
        for (int frame = 0; frame < kFramesPerStroke; ++frame) {
            // Sweeps from 300 towards 460 in steps of about 2.67; the last frame reaches 300 + 160
            // * 59 / 60, about 457.3, and the finger lifts at 460.
            const float x = 300.0f + 160.0f * static_cast<float>(frame) / kFramesPerStroke;
            // The path is given in the face document's coordinates and converted anew for each
            // frame, so the stroke keeps its place on the face even if the document moves.
            harness->touchMove(0, girl->convertToWorldSpace({x, 340}));
            harness->stepFrames(1);
            // Read after the step, so the number belongs to the frame just drawn.
            drawCalls += renderer->getDrawCalls();
            mostDrawCalls = std::max(mostDrawCalls, renderer->getDrawCalls());
        }
        // GL may still have commands queued; waiting for them before the wall clock is read makes
        // their cost part of the stroke's time.
        glFinish();
        simulatedSeconds += static_cast<double>(harness->clock().nowNanos() - simulatedStart) / 1e9;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += kFramesPerStroke;
        harness->touchUp(0, girl->convertToWorldSpace({460, 340}));
        // Half a second for the release to play out, outside the measured span, before the next
        // stroke presses again.
        harness->step(0.5);
    }
    const double frameSeconds = seconds / static_cast<double>(frames);
    state.counters["frame_ms"] = frameSeconds * 1000;
    // This rate comes from wall time on this machine, while simulated_fps divides the same frames
    // by the harness clock's time and so does not depend on the machine's speed.
    state.counters["frames_per_second"] = 1.0 / frameSeconds;
    state.counters["simulated_fps"] = static_cast<double>(frames) / simulatedSeconds;
    state.counters["draw_calls_max"] = mostDrawCalls;
    state.counters["draw_calls_mean"] =
        static_cast<double>(drawCalls) / static_cast<double>(frames);
    // The makeup scene is taken down before the globals are cleared, so its teardown still finds
    // the values it ran with.
    scene->removeAllChildren();
    clearMakeupGlobals();
    clearOutfitGlobals();
}
// The count is fixed, so the means always cover 3 * 60 = 180 painting frames.
BENCHMARK(BM_MakeupPaintingFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
