/*
 * Checks that an installed manual clock is what Clock::current() returns, and that debug lines
 * reach the log only while debugging is enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

using namespace engine;

TEST(Clock, ManualClockDrivesCurrentUntilUninstalled) {
    ManualClock manual(5'000'000'000);
    Clock::install(&manual);
    EXPECT_EQ(Clock::current().nowMillis(), 5000);
    manual.advanceSeconds(1.0 / 60.0);
    // A sixtieth of a second is 16,666,666.67 ns and is rounded, not cut off.
    EXPECT_EQ(Clock::current().nowNanos(), 5'016'666'667);
    manual.advanceMillis(89'999);
    // The clock now stands at 95,015,666,667 ns, and the part below a millisecond is dropped.
    EXPECT_EQ(Clock::current().nowMillis(), 5000 + 16 + 89'999);
    Clock::install(nullptr);
    EXPECT_NE(&Clock::current(), &manual);
}

TEST(Log, DebugLinesOnlyWhenEnabledAndFormatted) {
    LogCapture log;
    Log::setDebugEnabled(false);
    logDebug("QelUtils", "%s: %s", "fn", "hidden");
    logWarning("Files", "missing %d", 3);
    Log::setDebugEnabled(true);
    logDebug("QelUtils", "%s: %s", "fn", "shown");
    Log::setDebugEnabled(false);
    const std::vector<std::string> lines = log.lines();
    // Warnings ignore the switch: of three calls the hidden debug line alone is missing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Files: missing 3");
    EXPECT_EQ(lines[1], "QelUtils: fn: shown");
}
