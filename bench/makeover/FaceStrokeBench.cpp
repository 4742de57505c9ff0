// A finger painting eye shadow on the 760 x 1150 makeup face at 60 stamps a second (one
// stamp a frame), frame by frame on the harness's simulated clock, next to frames of a plain
// scene with one full-screen sprite. Counters: the face frame's cost as a multiple of the
// plain frame, heap allocations per face frame, and layer composites per 100 ms.
//   VANTELLE_ASSETS=build/assets build/bin/makeover_bench
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/event/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "platform/QelUtils.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineHarness.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/paint/QelCanvas.h"
#include "toolkit/paint/QelPen.h"

namespace {

constexpr int kFramesPerRound = 60;
constexpr float kStampSpacing = 6.0f;

// A template, not a std::function, so that handing over the callback allocates nothing.
template <typename BeforeFrame>
double secondsOfFrames(EngineHarness& harness, int frames, const BeforeFrame& before) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        before(frame);
        harness.stepFrames(1);
    }
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FaceStrokeFrame(benchmark::State& state) {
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
    QelUtils::s_canClickLastTimeMap.clear();
    clearMakeupGlobals();

    // The plain frame: one sprite filling the design area.
    engine::Scene* plain = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::create("game/04_makeUp/01_face/face001.png");
    if (sprite == nullptr) {
        state.SkipWithError("no face picture");
        return;
    }
    sprite->setPosition(384, 681.5f);
    sprite->setScale(768.0f / 760.0f, 1363.0f / 1150.0f);
    plain->addChild(sprite);
    harness->runScene(plain);

    // A scene that leaves is cleaned up, so the plain frames are measured first, once.
    harness->stepFrames(10);
    const double plainSeconds = secondsOfFrames(*harness, 4 * kFramesPerRound, [](int) {});
    const double plainFrame = plainSeconds / (4.0 * kFramesPerRound);
    engine::Scene* painting = engine::Scene::create();
    FaceModel* face =
        FaceModel::create(QelLayerJson::create("game/json/face/makeupGirl.json"), ModelMakeup);
    if (face == nullptr) {
        state.SkipWithError("no face model");
        return;
    }
    painting->addChild(face);
    auto touch = engine::makeRef<engine::Touch>();
    float x = 200;
    const float y = 640;
    auto beginStroke = [&] {
        face->clearRenderData();
        face->setCurRenderType(RenderEyeShadow);
        face->setCurSpriteImage(face->getSpriteCloneByRenderType(RenderEyeShadow));
        face->setCanvasPen("pen/solid_32.png", engine::Vec2::ZERO, 1.8f);
        face->getCanvas()->getPen()->setDrawStep(static_cast<int>(kStampSpacing));
        x = 200;
        touch->setTouchInfo(0, {x, y}, {x, y});
        face->doCanvasTouchBegan(touch.get());
    };
    auto moveFinger = [&](int) {
        x += kStampSpacing;
        touch->setTouchInfo(0, {x, y}, {x, y});
        face->doCanvasTouchMoved(touch.get());
    };

    harness->runScene(painting);
    double faceSeconds = 0;
    size_t allocations = 0;
    size_t composites = 0;
    long faceFrames = 0;
    for (auto _ : state) {
        beginStroke();
        // The first frames warm the render passes and the pen's stamp list.
        secondsOfFrames(*harness, 10, moveFinger);
        const size_t allocationsBefore = AllocationCounter::count();
        const size_t compositesBefore = face->getCompositeCount();
        faceSeconds += secondsOfFrames(*harness, kFramesPerRound - 10, moveFinger);
        allocations += AllocationCounter::count() - allocationsBefore;
        composites += face->getCompositeCount() - compositesBefore;
        faceFrames += kFramesPerRound - 10;
        face->doCanvasTouchEnded(touch.get());
    }
    const double faceFrame = faceSeconds / static_cast<double>(faceFrames);
    state.counters["plain_frame_ms"] = plainFrame * 1000;
    state.counters["face_frame_ms"] = faceFrame * 1000;
    state.counters["cost_vs_plain_frame"] = faceFrame / plainFrame;
    if (AllocationCounter::isCounting()) {
        state.counters["allocations_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(faceFrames);
    }
    const double milliseconds = static_cast<double>(faceFrames) * 1000.0 / 60.0;
    state.counters["composites_per_100ms"] = static_cast<double>(composites) / (milliseconds / 100);
    clearMakeupGlobals();
}
BENCHMARK(BM_FaceStrokeFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
