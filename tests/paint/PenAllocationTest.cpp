// Counts heap allocations while a pen paints strokes it has painted before: after warm-up
// the stamp sprites and curve buffers must be reused. Its own program, because it replaces
// the global allocation functions.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <ostream>

#include "engine/2d/RenderTexture.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "tests/paint/PaintFixture.h"
#include "toolkit/paint/QelPen.h"
#include "toolkit/paint/QelRenderQueueMode.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// The sanitizer runtime owns the allocation functions, so under it nothing is counted.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCountAllocations = false;
#else
constexpr bool kCountAllocations = true;

namespace {
void* countedAllocation(std::size_t size) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* throwingAllocation(std::size_t size) {
    void* p = countedAllocation(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    return throwingAllocation(size);
}
void* operator new[](std::size_t size) {
    return throwingAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif

namespace {

struct AllocationCase {
    const char* name;
    bool queued;
};
void PrintTo(const AllocationCase& test, std::ostream* out) {
    *out << test.name;
}

class PenAllocation : public PaintFixture, public ::testing::WithParamInterface<AllocationCase> {};

TEST_P(PenAllocation, RepeatedStrokesAllocateNothing) {
    if (!kCountAllocations) GTEST_SKIP() << "allocations are not counted under ASan";
    const bool queued = GetParam().queued;
    QelRenderQueueMode::setEnabled(queued);
    engine::RefPtr<QelPen> pen = QelPen::create(makeBrush("brush", 8, 8, {255, 255, 255, 200}));
    ASSERT_TRUE(pen);
    pen->setPenColorArray({{255, 0, 0}, {0, 0, 255}, {0, 255, 0}});
    pen->setSmoothPenColorEveryPoint(true, 6);
    pen->setRandomPenRotate(true, 45);
    pen->setRandomPenSize(0.5f, 1.5f);
    engine::RenderTexture* target = makeTarget(128, 128);
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    const std::vector<engine::Vec2> curve = {{10, 10}, {40, 90}, {80, 20}, {120, 100}};

    // One drag: many moves, each drawn and rendered at once, then a smoothed redraw.
    auto stroke = [&] {
        pen->beginDrawContinuousLine();
        for (int move = 1; move < 30; ++move) {
            paintInto(target, !queued, [&] {
                pen->drawLine({4.0f * float(move - 1), 64}, {4.0f * float(move), 70});
            });
            if (queued) renderer->render();
            pen->resetBatchIndex();
        }
        paintInto(target, !queued, [&] { pen->drawSmoothLine(curve, 0.0f); });
        if (queued) renderer->render();
        pen->resetBatchIndex();
        pen->endDrawContinuousLine();
    };
    stroke();
    stroke();
    g_allocations = 0;
    g_counting = true;
    stroke();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(litCount(*readTarget(target)), 100) << "the strokes were painted";
}

INSTANTIATE_TEST_SUITE_P(Modes, PenAllocation,
                         ::testing::Values(AllocationCase{"queued", true},
                                           AllocationCase{"immediate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
