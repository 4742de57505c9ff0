#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/EngineHarness.h"

namespace engine {
class Scene;
}

// A running scene on the generated content, with stored settings in a file of the test's own
// and a silent audio backend.
class FrameworkScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path settingsFile;
    std::unique_ptr<EngineHarness> harness;
    engine::Scene* scene = nullptr;
};
