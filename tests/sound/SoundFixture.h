#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

// A game-shaped sound setup: a resource folder with short sounds under the table's names,
// the virtual audio backend, stored settings in a temporary file, and frames at 60 fps on
// the manual clock.
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a sound of `seconds` at "sound/<name>" below the resource folder.
    void addSound(const std::string& name, double seconds = 0.5);
    void frame();
    void frames(int n);
    double seconds() const { return (clock.nowNanos() - startNanos) / 1e9; }

    engine::ManualClock clock{1'000'000'000};
    int64_t startNanos = 1'000'000'000;
    TemporaryFolder temporary;
    std::filesystem::path dir = temporary.dir();
    LogCapture log;
};
