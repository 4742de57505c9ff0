#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/EngineHarness.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
class EventListenerCustom;
}

// A folder of small documents and pictures on the search path, the pre-loader's two events
// counted, and frames stepped in a way that does not depend on thread timing.
class PreloadFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A generation-2 document whose root holds `children` (JSON objects, comma separated).
    std::string writeDocument(const std::string& name, const std::string& children);
    std::string writePicture(const std::string& name, int width, int height);
    // Runs frames until `done`; before each, the workers and decoders finish what they hold.
    bool settle(const std::function<bool()>& done, int maxFrames = 600);
    bool idle();

    TemporaryFolder folder;
    EngineHarness harness;
    int started = 0;
    int completed = 0;
    int open = 0;
    int lowestOpenBeforeEnd = 1 << 20;
    std::vector<void*> completedUserData;

private:
    engine::EventListenerCustom* _onStart = nullptr;
    engine::EventListenerCustom* _onComplete = nullptr;
};

// JSON of a sprite showing `picture`.
std::string spriteNode(const std::string& picture);
// JSON of a nested document node.
std::string documentNode(const std::string& file);
// JSON of a skeleton node.
std::string skeletonNode(const std::string& skeletonFile);
