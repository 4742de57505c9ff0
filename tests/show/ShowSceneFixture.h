#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hosts/bridge/DesktopBridgeHost.h"
#include "platform/NativeBridgeHost.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TemporaryFolder.h"

class P006;

// The desktop host, with every action the game sends written down on the way.
class RecordingHost : public NativeBridgeHost {
public:
    explicit RecordingHost(std::shared_ptr<DesktopBridgeHost> host) : _host(std::move(host)) {}

    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int kind, int value, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

    int count(int code) const;

    std::vector<int> codes;

private:
    std::shared_ptr<DesktopBridgeHost> _host;
};

// The show scene on the generated content and a drawing GL context, with the desktop host
// saving into a pictures folder of the test's own. Messages are recorded; the grown-up
// check is answered with the right sum.
class ShowScene : public ::testing::Test {
protected:
    void SetUp() override;
    // The screen in pixels; a phone near 9:16 unless a test says otherwise.
    virtual engine::Size frameSize() const { return {1080.0f, 1920.0f}; }
    // Photos need drawing; tests of touches and timing run faster without it.
    virtual bool draws() const { return true; }
    void TearDown() override;

    // Goes to the show scene on `stage` through the loading screen and waits for its entrance.
    P006* enterShow(int stage);
    P006* runningShow() const;
    // Frames until the workers and decoders are done, one frame each.
    void settledFrames(int frames);
    void tapWorld(engine::Node* node);
    std::string albumFolder() const { return pictures + "Vantelle/"; }
    std::vector<std::string> albumFiles() const;
    bool wasShown(const std::string& title) const;

    std::unique_ptr<EngineHarness> harness;
    TemporaryFolder folder;
    std::string pictures;
    std::shared_ptr<DesktopBridgeHost> desktop;
    std::shared_ptr<RecordingHost> host;
    std::vector<DesktopMessage> messages;
};

// The show scene without drawing.
class ShowStage : public ShowScene {
protected:
    bool draws() const override { return false; }
};
