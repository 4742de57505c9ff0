#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace {

// The paths of tests/content/shared-files.txt, comments and blank lines left out.
std::vector<std::string> sharedFiles() {
    const char* source = std::getenv("VANTELLE_SOURCE");
    std::ifstream list(std::string(source ? source : ".") + "/tests/content/shared-files.txt");
    std::vector<std::string> files;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#') files.push_back(line);
    }
    return files;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class SharedContentThroughEngine : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("VANTELLE_ASSETS");
        ASSERT_NE(assets, nullptr);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
        engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
        files = sharedFiles();
        ASSERT_GT(files.size(), 100u);
    }
    void TearDown() override { engine::EngineContext::reset(); }
    std::vector<std::string> files;
};

}  // namespace

TEST_F(SharedContentThroughEngine, PicturesDecodeWithTheEngineImage) {
    int pictures = 0;
    for (const std::string& file : files) {
        if (!endsWith(file, ".png")) continue;
        ++pictures;
        engine::Image* image = new engine::Image();
        EXPECT_TRUE(image->initWithImageFile(file)) << file;
        EXPECT_GT(image->getWidth(), 0) << file;
        image->release();
    }
    EXPECT_GT(pictures, 30);
}

TEST_F(SharedContentThroughEngine, SoundsHaveALengthForTheAudioEngine) {
    int sounds = 0;
    for (const std::string& file : files) {
        if (!endsWith(file, ".mp3") && !endsWith(file, ".ogg") && !endsWith(file, ".wav")) continue;
        ++sounds;
        EXPECT_GT(engine::AudioEngine::getDuration(file), 0.05f) << file;
    }
    EXPECT_GT(sounds, 100);
}

TEST_F(SharedContentThroughEngine, ParticleFilesBuildParticleSystems) {
    int effects = 0;
    for (const std::string& file : files) {
        if (!endsWith(file, ".plist") || file.rfind("particles/", 0) != 0) continue;
        ++effects;
        engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
        ASSERT_NE(particles, nullptr) << file;
        EXPECT_GT(particles->getTotalParticles(), 0) << file;
        EXPECT_NE(particles->getTexture(), nullptr) << file;
    }
    EXPECT_GT(effects, 10);
}
