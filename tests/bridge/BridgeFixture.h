#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/NativeBridge.h"
#include "tests/bridge/RecordingHost.h"
#include "tests/support/EngineHarness.h"

// A fresh director on a manual clock, and a recording host behind the bridge.
class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NativeBridge::reset();
        NativeBridge::setHost(host);
    }
    void TearDown() override { NativeBridge::reset(); }

    // One frame, in which queued answers are delivered.
    void frame() { harness.step(1.0 / 60.0); }

    EngineHarness harness;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};
