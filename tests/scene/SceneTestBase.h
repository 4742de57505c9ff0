#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"

// Each test gets a fresh director; what the test autoreleased goes before the director does.
class SceneTestBase : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance(); }
    void TearDown() override { engine::EngineContext::reset(); }
};
