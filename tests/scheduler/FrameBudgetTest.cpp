/*
 * Exercises the per-frame time budget against a clock that moves only when a test advances it, so
 * every count of pieces is exact. The fixture installs that clock for the whole engine, and the
 * helper keeps asking the budget for permission, charging a fixed cost to the clock after each
 * grant. The last test drives the same budget through a scheduler's updates instead of calling
 * startFrame itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/FrameBudget.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using engine::FrameBudget;

class FrameBudgetTest : public ::testing::Test {
protected:
    // The clock member is already constructed when this body runs, and the destructor's body
    // uninstalls it while it still exists.
    FrameBudgetTest() { engine::Clock::install(&clock); }
    ~FrameBudgetTest() override { engine::Clock::install(nullptr); }

    // Pieces that each cost `millis`, asked for until one is refused; how many ran.
    static int piecesThatRun(FrameBudget& budget, engine::ManualClock& clock, int millis) {
        int ran = 0;
        // The cap of 100 makes a budget that never refuses fail the count instead of hanging the
        // test.
        while (ran < 100 && budget.mayStart()) {
            ++ran;
            clock.advanceMillis(millis);
        }
        return ran;
    }

    engine::ManualClock clock{1'000'000'000};
};

TEST_F(FrameBudgetTest, PiecesRunUntilTheBudgetIsSpentAndTheFirstAlwaysRuns) {
    struct Case {
        int budgetMillis;
        int pieceMillis;
        int expectedPieces;
    };
    // With 10 ms and 4 ms pieces, starts are granted at 0, 4 and 8 ms and refused at 12, so three
    // run. Pieces of 5 ms are refused at exactly 10, so two run. The 30 ms piece and the zero
    // budget show that the first piece runs whatever it costs.
    for (const Case& c :
         {Case{10, 4, 3}, Case{10, 5, 2}, Case{10, 10, 1}, Case{10, 30, 1}, Case{0, 1, 1}}) {
        FrameBudget budget(c.budgetMillis * 1'000'000LL);
        budget.startFrame();
        EXPECT_EQ(piecesThatRun(budget, clock, c.pieceMillis), c.expectedPieces)
            << c.budgetMillis << " ms budget, " << c.pieceMillis << " ms pieces";
    }
}

TEST_F(FrameBudgetTest, TheBudgetStartsWithTheFramesFirstPiece) {
    FrameBudget budget(10'000'000);
    budget.startFrame();
    // Whatever ran in the frame before the first piece is not counted.
    clock.advanceMillis(50);
    EXPECT_EQ(piecesThatRun(budget, clock, 4), 3);
}

TEST_F(FrameBudgetTest, EverySchedulerUpdateStartsAFreshBudget) {
    auto scheduler = engine::makeRef<engine::Scheduler>();
    FrameBudget& budget = scheduler->getFrameBudget();
    budget.setNanos(10'000'000);
    std::vector<int> perFrame;
    int target = 0;
    scheduler->scheduleUpdate([&](float) { perFrame.push_back(piecesThatRun(budget, clock, 4)); },
                              &target, 0, false);
    for (int frame = 0; frame < 3; ++frame) scheduler->update(1.0f / 60.0f);
    EXPECT_EQ(perFrame, (std::vector<int>{3, 3, 3}));
    // The third frame's pieces took 12 ms of the 10, and no update has started a new frame since.
    EXPECT_FALSE(budget.mayStart()) << "spent until the next update";
}

}  // namespace
