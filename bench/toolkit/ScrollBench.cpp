// A scroll list of 200 items dragged back and forth every frame and drawn with headless GL.
// It reports the heap allocations of a steady frame, which must be zero, and the draw calls
// of the frame, at most 2 when the items share a texture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "tests/support/AllocationCounter.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelSprite.h"

namespace {

constexpr int kItems = 200;
// In design units. The texture is 64 pixels wide, so items() scales each sprite by 1.5.
constexpr float kItemSide = 96.0f;
// One sixtieth of a second, rounded to a whole nanosecond.
constexpr int64_t kFrameNanos = 16'666'667;
constexpr int kCountedFrames = 120;
// The finger sweeps this far one way, then back.
constexpr int kSweepFrames = 60;
// Design units per frame: 60 frames of 6 carry the finger 360 one way.
constexpr float kStep = 6.0f;
constexpr int kMaxDrawCalls = 2;

// The caller owns the reference that `new` gives and must release it once the sprites have the
// texture.
engine::Texture2D* sharedTexture() {
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    auto* texture = new engine::Texture2D();
    texture->initWithData(pixels.data(), pixels.size(), 64, 64, true);
    return texture;
}

// All sprites use the one texture, which is what lets the renderer batch them into few draw calls.
// Each item is made 104 wide, 8 more than its sprite, to leave a gap.
QelScrollLayer::Items items(engine::Texture2D* texture) {
    QelScrollLayer::Items made;
    for (int i = 0; i < kItems; ++i) {
        QelSprite* sprite = QelSprite::createWithTexture(texture, "bench-item");
        sprite->setScale(kItemSide / 64.0f);
        sprite->setPositionY(600.0f);
        made.emplace_back(QelScrollItem::create(sprite, kItemSide + 8.0f, kItemSide));
    }
    return made;
}

class ScrollingFrame {
public:
    // Installs the manual clock before the director is first asked for, so the engine runs on
    // simulated time from the start. Returns false without a GL context; frame() and drawCalls()
    // may be used only after true.
    bool setUp() {
        engine::Clock::install(&_clock);
        _view = engine::HeadlessGLView::create(540, 960);
        if (_view == nullptr) return false;
        _director = engine::Director::getInstance();
        _director->setOpenGLView(_view);
        _view->setDesignResolutionSize(768.0f, 1363.0f, engine::ResolutionPolicy::NO_BORDER);
        engine::Texture2D* texture = sharedTexture();
        engine::Scene* scene = engine::Scene::create();
        QelHScrollLayer* list = QelHScrollLayer::create(
            items(texture), {84.0f, 540.0f, 600.0f, 120.0f}, std::nullopt, false, 255,
            engine::Color3B::WHITE, false, false, true, 0.0f, 0.0f);
        // Drops the reference from sharedTexture() now that the list has been built from it.
        texture->release();
        scene->addChild(list);
        _list = list;
        _director->runWithScene(scene);
        engine::AutoreleasePool::getInstance().clear();
        // The scene enters on its first frame; only then does the list take the finger.
        _clock.advanceNanos(kFrameNanos);
        _director->mainLoop();
        _view->injectTouch(engine::GLView::TouchPhase::Began, 1, _finger);
        // Warm up: the render queues reach their steady size.
        for (int i = 0; i < 2 * kSweepFrames; ++i) frame();
        return true;
    }

    // Lifts the finger while the director still exists, and uninstalls the clock last, because
    // `_clock` is a member and is gone once this destructor ends. The view is null if setUp()
    // failed.
    ~ScrollingFrame() {
        if (_view != nullptr) _view->injectTouch(engine::GLView::TouchPhase::Ended, 1, _finger);
        engine::Director::destroyInstance();
        engine::Clock::install(nullptr);
    }

    void frame() {
        // Frames 0 to 59 move the finger left from 600 to 240, frames 60 to 119 bring it back, and
        // so on.
        const bool back = (_frame / kSweepFrames) % 2 == 1;
        _finger.x += back ? kStep : -kStep;
        ++_frame;
        // Sent before the clock and the main loop advance, so this very frame handles the move.
        _view->injectTouch(engine::GLView::TouchPhase::Moved, 1, _finger);
        _clock.advanceNanos(kFrameNanos);
        _director->mainLoop();
        // Adds absolute distances, so the way back does not cancel the way out. The first call
        // also adds the list's starting position, as `_lastX` begins at 0; compare two readings of
        // travel() instead of using one.
        _travel += std::fabs(_list->getPositionX() - _lastX);
        _lastX = _list->getPositionX();
    }

    // How far the list has moved so far, along the row.
    float travel() const { return _travel; }

    int drawCalls() const { return _director->getRenderer()->getDrawCalls(); }

private:
    engine::ManualClock _clock;
    engine::HeadlessGLView* _view = nullptr;
    engine::Director* _director = nullptr;
    QelHScrollLayer* _list = nullptr;
    float _lastX = 0.0f;
    float _travel = 0.0f;
    engine::Vec2 _finger{600.0f, 600.0f};
    int _frame = 0;
};

void BM_DragScrollListOf200(benchmark::State& state) {
    ScrollingFrame scrolling;
    if (!scrolling.setUp()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) scrolling.frame();
    const float travelBefore = scrolling.travel();
    const size_t before = AllocationCounter::count();
    // A separate pass after the timed loop, so its length is fixed. 120 frames are one full sweep
    // out and back, wherever in a sweep the timed loop stopped.
    for (int i = 0; i < kCountedFrames; ++i) scrolling.frame();
    const double perFrame =
        static_cast<double>(AllocationCounter::count() - before) / kCountedFrames;
    // The figure of the last frame alone, not a mean.
    const int drawCalls = scrolling.drawCalls();
    state.counters["draw_calls"] = drawCalls;
    state.SetItemsProcessed(state.iterations() * kItems);
    if (AllocationCounter::isCounting()) {
        state.counters["allocations_per_frame"] = perFrame;
        std::printf("scroll list: heap allocations per frame %.2f, draw calls %d\n", perFrame,
                    drawCalls);
        if (perFrame > 0.0) state.SkipWithError("a scrolled frame allocates");
    }
    // Guards against good figures from a list that stood still. Following the finger exactly would
    // give 120 x 6 = 720; less than half of that, 360, counts as an error.
    if (scrolling.travel() - travelBefore < kCountedFrames * kStep / 2) {
        state.SkipWithError("the list did not follow the finger");
    }
    if (drawCalls > kMaxDrawCalls) state.SkipWithError("the items take more than 2 draw calls");
}
BENCHMARK(BM_DragScrollListOf200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
