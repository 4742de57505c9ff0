// Counts heap allocations while a pen paints strokes it has painted before: after warm-up
// the stamp sprites and curve buffers must be reused. Its own program, because it replaces
// the global allocation functions.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/2d/RenderTexture.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "tests/paint/PaintFixture.h"
#include "tests/support/AllocationCounter.h"
#include "toolkit/paint/QelPen.h"
#include "toolkit/paint/QelRenderQueueMode.h"

namespace {

// One run of the test; the name ends up in the test's full name, and queued picks the painting
// mode.
struct AllocationCase {
    const char* name;
    bool queued;
};
// GoogleTest finds this by argument type and prints the case by name instead of as raw bytes.
void PrintTo(const AllocationCase& test, std::ostream* out) {
    *out << test.name;
}

class PenAllocation : public PaintFixture, public ::testing::WithParamInterface<AllocationCase> {};

TEST_P(PenAllocation, RepeatedStrokesAllocateNothing) {
    if (!AllocationCounter::isCounting())
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    const bool queued = GetParam().queued;
    // Set for the pen's whole life here; the fixture's TearDown goes back to queued mode.
    QelRenderQueueMode::setEnabled(queued);
    engine::RefPtr<QelPen> pen = QelPen::create(makeBrush("brush", 8, 8, {255, 255, 255, 200}));
    ASSERT_TRUE(pen);
    pen->setPenColorArray({{255, 0, 0}, {0, 0, 255}, {0, 255, 0}});
    pen->setSmoothPenColorEveryPoint(true, 6);
    pen->setRandomPenRotate(true, 45);
    pen->setRandomPenSize(0.5f, 1.5f);
    engine::RenderTexture* target = makeTarget(128, 128);
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    // Built once outside the stroke, since filling a vector allocates and would be counted.
    const std::vector<engine::Vec2> curve = {{10, 10}, {40, 90}, {80, 20}, {120, 100}};

    // One drag: many moves, each drawn and rendered at once, then a smoothed redraw.
    auto stroke = [&] {
        pen->beginDrawContinuousLine();
        // 29 moves of 4 points each, from x 0 to 116, which stays inside the 128 wide target.
        for (int move = 1; move < 30; ++move) {
            paintInto(target, !queued, [&] {
                pen->drawLine({4.0f * float(move - 1), 64}, {4.0f * float(move), 70});
            });
            // Queued draws are carried out before the batch index is reset, so none is still
            // waiting when the next move starts over.
            if (queued) renderer->render();
            pen->resetBatchIndex();
        }
        paintInto(target, !queued, [&] { pen->drawSmoothLine(curve, 0.0f); });
        if (queued) renderer->render();
        pen->resetBatchIndex();
        pen->endDrawContinuousLine();
    };
    // Two unmeasured strokes fill the pen's buffers and the renderer's; only the third is counted.
    stroke();
    stroke();
    const size_t before = AllocationCounter::count();
    stroke();
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    // Read back only after the count is taken, because the image allocates. It also proves that
    // the strokes did not stay free of allocations by painting nothing.
    EXPECT_GT(litCount(*readTarget(target)), 100) << "the strokes were painted";
}

// The last argument names the runs queued and immediate; such names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, PenAllocation,
                         ::testing::Values(AllocationCase{"queued", true},
                                           AllocationCase{"immediate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
