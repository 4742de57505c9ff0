// Frames under load: a large animated scene updated and visited without GL, and the demo
// scene drawn with headless GL. Each reports the heap allocations of a steady frame, which
// must be zero.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "hosts/common/DemoApplication.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kGroups = 100;
constexpr int kNodesPerGroup = 100;
constexpr int64_t kFrameNanos = 16'666'667;
// Two seconds of frames: every repeat restarts its inner actions at least once in them.
constexpr int kCountedFrames = 120;

// 100 groups of 100 nodes, each node turning and swaying for ever.
engine::Scene* animatedScene() {
    engine::Scene* scene = engine::Scene::create();
    for (int g = 0; g < kGroups; ++g) {
        engine::Node* group = engine::Node::create();
        group->setPosition(7.0f * g, 13.0f * g);
        for (int n = 0; n < kNodesPerGroup; ++n) {
            engine::Node* node = engine::Node::create();
            node->setContentSize({20.0f, 20.0f});
            node->setPosition(3.0f * n, 5.0f * n);
            node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
            auto* sway = engine::MoveBy::create(0.5f, {10.0f, 0.0f});
            node->runAction(engine::RepeatForever::create(
                engine::Sequence::create(sway, engine::MoveBy::create(0.5f, {-10.0f, 0.0f}))));
            group->addChild(node);
        }
        scene->addChild(group);
    }
    return scene;
}

class AnimatedFrame {
public:
    AnimatedFrame() {
        engine::Clock::install(&_clock);
        _director = engine::Director::getInstance();
        _scene = animatedScene();
        _director->runWithScene(_scene);
        // Warm up: the scene enters, actions start, containers reach their steady size.
        for (int i = 0; i < 10; ++i) frame();
    }
    ~AnimatedFrame() {
        engine::Director::destroyInstance();
        engine::Clock::install(nullptr);
    }

    void frame() {
        _clock.advanceNanos(kFrameNanos);
        _director->mainLoop();
        _scene->visit(_director->getRenderer(), engine::Mat4::identity(), 0);
    }

private:
    engine::ManualClock _clock;
    engine::Director* _director = nullptr;
    engine::Scene* _scene = nullptr;
};

void BM_UpdateAndVisitTenThousandNodes(benchmark::State& state) {
    const size_t atStart = AllocationCounter::count();
    AnimatedFrame scene;
    if (AllocationCounter::isCounting() && AllocationCounter::count() == atStart) {
        state.SkipWithError("the allocation counter sees no allocations: not linked in");
        return;
    }
    for (auto _ : state) scene.frame();
    const size_t before = AllocationCounter::count();
    for (int i = 0; i < kCountedFrames; ++i) scene.frame();
    const double perFrame =
        static_cast<double>(AllocationCounter::count() - before) / kCountedFrames;
    state.SetItemsProcessed(state.iterations() * kGroups * kNodesPerGroup);
    if (AllocationCounter::isCounting()) {
        state.counters["allocations_per_frame"] = perFrame;
        std::printf("heap allocations per steady frame: %.2f\n", perFrame);
    }
}
BENCHMARK(BM_UpdateAndVisitTenThousandNodes)->Unit(benchmark::kMillisecond);

// The demo scene drawn with headless GL: every kind of visual node, a particle fountain and
// a canvas painted each frame. Its allocation count shows which drawing code allocates.
void BM_DrawDemoScene(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Clock::install(&clock);
    engine::HeadlessGLView* view = engine::HeadlessGLView::create(540, 960);
    if (view == nullptr) {
        engine::Clock::install(nullptr);
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    host::DemoApplication app;
    app.launch();
    auto frame = [&] {
        clock.advanceNanos(kFrameNanos);
        director->mainLoop();
    };
    for (int i = 0; i < 120; ++i) frame();
    for (auto _ : state) frame();
    size_t before = AllocationCounter::count();
    for (int i = 0; i < kCountedFrames; ++i) frame();
    const double perFrame =
        static_cast<double>(AllocationCounter::count() - before) / kCountedFrames;
    // The same with a finger moving across the screen, as when painting.
    view->injectTouch(engine::GLView::TouchPhase::Began, 1, {100.0f, 500.0f});
    before = AllocationCounter::count();
    for (int i = 0; i < kCountedFrames; ++i) {
        view->injectTouch(engine::GLView::TouchPhase::Moved, 1, {100.0f + i, 500.0f});
        frame();
    }
    const double perDragFrame =
        static_cast<double>(AllocationCounter::count() - before) / kCountedFrames;
    view->injectTouch(engine::GLView::TouchPhase::Ended, 1, {220.0f, 500.0f});
    state.counters["draw_calls"] = director->getRenderer()->getDrawCalls();
    if (AllocationCounter::isCounting()) {
        state.counters["allocations_per_frame"] = perFrame;
        state.counters["allocations_per_drag_frame"] = perDragFrame;
        std::printf("demo scene: heap allocations per frame %.2f, with a moving finger %.2f\n",
                    perFrame, perDragFrame);
    }
    engine::Director::destroyInstance();
    engine::Clock::install(nullptr);
}
BENCHMARK(BM_DrawDemoScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
