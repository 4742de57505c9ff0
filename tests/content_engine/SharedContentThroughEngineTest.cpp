/*
 * Loads the shared files through the engine's own image, audio and particle classes and checks
 * that each gives something usable. Before each test the fixture points FileUtils at the folder in
 * VANTELLE_ASSETS, installs an audio backend and reads the file list; afterwards it resets the
 * engine context. Three tests pick their files from that list by suffix, while the premultiplied
 * alpha test walks the asset folder itself. Each test ends with a count, so that a filter matching
 * nothing cannot pass.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace {

// The paths of tests/content/shared-files.txt, comments and blank lines left out.
std::vector<std::string> sharedFiles() {
    // Without the variable the list is looked for under the current folder. If it cannot be opened
    // the result is empty, and the count in SetUp refuses it.
    const char* source = std::getenv("VANTELLE_SOURCE");
    std::ifstream list(std::string(source ? source : ".") + "/tests/content/shared-files.txt");
    std::vector<std::string> files;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#') files.push_back(line);
    }
    return files;
}

// The length is compared first because the subtraction is unsigned: for a text shorter than the
// suffix it would wrap round to a huge position.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class SharedContentThroughEngine : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("VANTELLE_ASSETS");
        // A fatal failure in SetUp keeps the test body from running, so the bodies may read the
        // same variable without checking it again.
        ASSERT_NE(assets, nullptr);
        // Set before anything is loaded, because the tests pass paths relative to this root.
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
        // Expectations and not assertions, so that a failure still reaches release(), which pairs
        // with the new above.
        EXPECT_TRUE(image->initWithImageFile(file)) << file;
        EXPECT_GT(image->getWidth(), 0) << file;
        image->release();
    }
    EXPECT_GT(pictures, 30);
}

TEST_F(SharedContentThroughEngine, EveryGeneratedPictureLoadsAsValidPremultipliedAlpha) {
    const std::string root = std::getenv("VANTELLE_ASSETS");
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".png") continue;
        // The walk yields paths that include the root, but the engine is given names below its
        // resource root, as in the shared list.
        const std::string file = std::filesystem::relative(entry.path(), root).string();
        ++pictures;
        engine::RefPtr<engine::Image> loaded = engine::makeRef<engine::Image>();
        engine::RefPtr<engine::Image> straight = engine::makeRef<engine::Image>();
        ASSERT_TRUE(loaded->initWithImageFile(file)) << file;
        // The same file without the multiplication serves as the reference for the bytes in
        // loaded.
        ASSERT_TRUE(straight->initWithImageFile(file, engine::Image::AlphaOnLoad::Straight));
        // The loop below uses one index for both buffers, so they must be equally long.
        ASSERT_EQ(loaded->getDataLen(), straight->getDataLen());
        EXPECT_TRUE(loaded->hasPremultipliedAlpha()) << file;
        const std::uint8_t* p = loaded->getData();
        const std::uint8_t* s = straight->getData();
        int bad = 0;
        // Four bytes make a pixel, with alpha at offset 3; the inner loop covers the three colour
        // bytes.
        for (std::size_t i = 0; i < loaded->getDataLen(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest value instead of down: colour 150 at alpha 100
                // is 15000 / 255 = 58.8, and 15127 / 255 gives 59.
                const int expected = (s[i + c] * s[i + 3] + 127) / 255;
                // A premultiplied colour cannot exceed its alpha. The difference of 1 leaves room
                // for another way of rounding. Bad bytes are counted, so a broken picture gives
                // one message and not thousands.
                if (p[i + c] > p[i + 3] || std::abs(p[i + c] - expected) > 1) ++bad;
            }
        }
        EXPECT_EQ(bad, 0) << file;
    }
    EXPECT_GT(pictures, 40);
}

TEST_F(SharedContentThroughEngine, SoundsHaveALengthForTheAudioEngine) {
    int sounds = 0;
    for (const std::string& file : files) {
        if (!endsWith(file, ".mp3") && !endsWith(file, ".ogg") && !endsWith(file, ".wav")) continue;
        ++sounds;
        // A file whose length cannot be told must not slip through, so the limit is above 0: 0.05
        // seconds, the same as in the check with the real decoder.
        EXPECT_GT(engine::AudioEngine::getDuration(file), 0.05f) << file;
    }
    EXPECT_GT(sounds, 100);
}

TEST_F(SharedContentThroughEngine, ParticleFilesBuildParticleSystems) {
    int effects = 0;
    for (const std::string& file : files) {
        // rfind with position 0 looks for the folder at the start of the path only, so plists kept
        // elsewhere are not built as effects.
        if (!endsWith(file, ".plist") || file.rfind("particles/", 0) != 0) continue;
        ++effects;
        engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
        // The next lines use the pointer, so a file that builds nothing has to end the test here.
        ASSERT_NE(particles, nullptr) << file;
        EXPECT_GT(particles->getTotalParticles(), 0) << file;
        EXPECT_NE(particles->getTexture(), nullptr) << file;
    }
    EXPECT_GT(effects, 10);
}
