#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/PBase.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TemporaryFolder.h"

class QelSkeletonAnimation;

namespace engine {
class Scene;
}

namespace dressup_test {

// The picture a slot shows: the page name of its attachment's region ("" for none).
std::string slotPicture(QelSkeletonAnimation* model, const char* slot);

// A scene that holds the heroine's model document alone, as the show scene does.
class ModelScene : public PBase {
public:
    static ModelScene* create();
    GameNumber getGameNumber() const override { return GameShow; }
    bool init() override;
    QelSkeletonAnimation* getModel() const;
};

}  // namespace dressup_test

// The built content on the search path, quiet sound, settings in a temporary file, a fresh
// look; the lines the game logs are kept so missing files show up.
class DressUpFixture : public ::testing::Test {
protected:
    explicit DressUpFixture(const EngineHarness::Options& options = {}) : harness(options) {}
    void SetUp() override;
    void TearDown() override;

    // Runs `node` as the running scene's only child.
    engine::Scene* runInScene(engine::Node* node);
    // A model scene run as the only child, `frames` frames on; null (a failure) without one.
    dressup_test::ModelScene* runModelScene(int frames = 0);
    // The log lines that name a file that was not found.
    std::vector<std::string> missingFiles() const;

    EngineHarness harness;
    std::filesystem::path settings;
    // Pictures the scenes write (the captured face) stay apart from other tests running at once.
    TemporaryFolder writable;
    std::vector<std::string> lines;
};
