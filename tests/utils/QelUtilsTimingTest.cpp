/*
 * Checks click debouncing and delayed calls against a clock that moves only when told to, so no
 * test really waits. The fixture installs the clock globally, and frame advances it by a sixtieth
 * of a second before running the director's main loop.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "platform/QelUtils.h"

namespace {

class QelUtilsTiming : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::install(&clock);
        // The click times are static, so keys from an earlier test would otherwise still be
        // waiting.
        QelUtils::s_canClickLastTimeMap.clear();
    }
    void TearDown() override {
        // The director goes first, while the clock it runs on is still installed.
        engine::Director::destroyInstance();
        engine::Clock::install(nullptr);
    }
    void frame() {
        clock.advanceSeconds(1.0 / 60.0);
        engine::Director::getInstance()->mainLoop();
    }
    engine::ManualClock clock{5'000'000'000};
};

}  // namespace

TEST_F(QelUtilsTiming, CanClickDebouncesPerKey) {
    EXPECT_TRUE(QelUtils::canClick("close", 500));
    clock.advanceMillis(500);
    // Exactly 500 ms is still too early; the wait must be exceeded.
    EXPECT_FALSE(QelUtils::canClick("close", 500));
    EXPECT_TRUE(QelUtils::canClick("other", 500));
    clock.advanceMillis(1);
    EXPECT_TRUE(QelUtils::canClick("close", 500)) << "501 ms after the first";
    EXPECT_FALSE(QelUtils::canClick("close", 500)) << "the accepted call restarted the wait";
}

TEST_F(QelUtilsTiming, DelayedCallsRunOnceAfterTheirDelay) {
    engine::Director::getInstance()->mainLoop();
    int64_t start = QelUtils::millisecond();
    std::vector<int64_t> calls;
    QelUtils::delayExecute(0.5f, [&](float) { calls.push_back(QelUtils::millisecond() - start); });
    // Pushes a negative time to mark which call ran. It is scheduled second but due first, so it
    // must land in calls[0].
    QelUtils::delayExecute(0.25f,
                           [&](float) { calls.push_back(-(QelUtils::millisecond() - start)); });
    // Runs two seconds, long enough for a repeated call to show up as a third entry.
    for (int i = 0; i < 120; ++i) frame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_LE(calls[0], -250);
    // A call can run up to one frame late, about 16.7 ms, hence 267 here and 517 below.
    EXPECT_GE(calls[0], -267);
    EXPECT_GE(calls[1], 500);
    EXPECT_LE(calls[1], 517);
}
