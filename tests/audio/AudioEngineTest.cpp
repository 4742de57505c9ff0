/*
 * Drives AudioEngine on a manual clock and a virtual backend, so sounds start, run and finish at
 * exact frames without a device. The fixture writes short WAV files to a temporary folder on the
 * search path; frame() moves the clock by a sixtieth of a second and runs the director's loop,
 * which is what starts sounds and delivers finish callbacks. The last test opens the real SDL
 * backend instead and reads what reached stderr.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WavFixture.h"

using namespace engine;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::install(&clock);
        writeWav((dir / "one.wav").string(), 1.0);
        writeWav((dir / "half.wav").string(), 0.5);
        std::ofstream(dir / "broken.wav") << "RIFF but not really a sound file";
        std::ofstream(dir / "empty.wav");
        FileUtils::getInstance()->addSearchPath(dir.string(), true);
        FileUtils::getInstance()->setFileReader(nullptr);
        AudioEngine::setBackend(std::make_unique<VirtualAudioBackend>());
    }

    void TearDown() override {
        // The engine goes while the manual clock is still installed; the clock is taken out
        // afterwards, before the member is destroyed.
        EngineContext::reset();
        Clock::install(nullptr);
    }

    // One frame at 60 fps, the way the game runs it.
    void frame() {
        clock.advanceSeconds(1.0 / 60.0);
        Director::getInstance()->mainLoop();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    ManualClock clock{1'000'000'000};
    TemporaryFolder temporary;
    std::filesystem::path dir = temporary.dir();
    LogCapture log;
};

}  // namespace

TEST_F(AudioEngineTest, StatesFollowPlayPauseResumeAndStop) {
    EXPECT_EQ(AudioEngine::getState(12345), AudioState::Unknown);
    int id = AudioEngine::play2d("one.wav", false, 0.8f);
    ASSERT_GE(id, 0);
    // A new sound reports Starting until the first frame has run, whereas pause, resume and stop
    // show at once.
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Starting);
    frame();
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused);
    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.8f);
    AudioEngine::setVolume(id, 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.25f);
    AudioEngine::stop(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Unknown);
    EXPECT_NE(AudioEngine::play2d("one.wav"), id) << "ids are never reused";
}

TEST_F(AudioEngineTest, OneSecondSoundFinishesOnFrameSixtyUnlessLooping) {
    EXPECT_NEAR(AudioEngine::getDuration("one.wav"), 1.0f, 1e-4f);
    int once = AudioEngine::play2d("one.wav", false);
    int looped = AudioEngine::play2d("one.wav", true);
    int finishedOnFrame = -1;
    int finishedId = -1;
    std::string finishedPath;
    int frameNumber = 0;
    // The callback captures the locals by reference; frameNumber is the counter of the loop below,
    // which tells it the frame it was called in.
    AudioEngine::setFinishCallback(once, [&](int id, const std::string& path) {
        finishedOnFrame = frameNumber;
        finishedId = id;
        finishedPath = path;
    });
    // A looping sound does not finish, not even in the 300 frames, five seconds, run below.
    AudioEngine::setFinishCallback(looped, [&](int, const std::string&) { FAIL(); });
    for (frameNumber = 1; frameNumber <= 300; ++frameNumber) frame();
    EXPECT_EQ(finishedOnFrame, 60);
    EXPECT_EQ(finishedId, once);
    EXPECT_EQ(finishedPath, "one.wav");
    EXPECT_EQ(AudioEngine::getState(once), AudioState::Unknown);
    EXPECT_EQ(AudioEngine::getState(looped), AudioState::Playing);
}

TEST_F(AudioEngineTest, PauseKeepsTheRemainingTime) {
    int id = AudioEngine::play2d("one.wav");
    bool finished = false;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // 30 frames leave half a second. The 600 paused frames use none of it, so 29 more are one
    // short and the next, the 60th played, ends the sound.
    frames(30);
    AudioEngine::pause(id);
    frames(600);
    EXPECT_FALSE(finished);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused);
    AudioEngine::resume(id);
    frames(29);
    EXPECT_FALSE(finished);
    frame();
    EXPECT_TRUE(finished);
}

TEST_F(AudioEngineTest, StopAllExceptKeepsOnlyTheListedIds) {
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(AudioEngine::play2d("half.wav", true));
    AudioEngine::stopAllExcept({ids[1], ids[3]});
    for (int i = 0; i < 5; ++i) {
        bool kept = i == 1 || i == 3;
        EXPECT_EQ(AudioEngine::getState(ids[i]) != AudioState::Unknown, kept) << i;
    }
    // Here the listed ids are the ones left running, so ids[1] pauses and ids[3] does not.
    AudioEngine::pauseAll({ids[3]});
    EXPECT_EQ(AudioEngine::getState(ids[1]), AudioState::Paused);
    EXPECT_NE(AudioEngine::getState(ids[3]), AudioState::Paused);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0u);
}

TEST_F(AudioEngineTest, MissingOrUndecodableFilesAnswerMinusOneWithOneWarningNamingTheCause) {
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {{"nowhere.wav", "not found"},
                          {"broken.wav", "cannot be decoded"},
                          {"empty.wav", "is empty"}};
    std::vector<std::string> warnings;
    Log::setSink([&](LogLevel level, std::string_view tag, std::string_view message) {
        if (level == LogLevel::Warning)
            warnings.push_back(std::string(tag) + ": " + std::string(message));
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        warnings.clear();
        // Two plays, a preload and a duration query on the same bad file may log one warning
        // between them.
        EXPECT_EQ(AudioEngine::play2d(c.path), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_FALSE(AudioEngine::preload(c.path));
        EXPECT_FLOAT_EQ(AudioEngine::getDuration(c.path), -1.0f);
        EXPECT_EQ(AudioEngine::play2d(c.path), AudioEngine::INVALID_AUDIO_ID);
        ASSERT_EQ(warnings.size(), 1u)
            << "one warning per file per run: " << ::testing::PrintToString(warnings);
        EXPECT_EQ(warnings[0], std::string("Audio: sound file ") + c.logged + ": " + c.path);
    }
}

TEST_F(AudioEngineTest, UncacheStopsItsSoundsAndTheNextPlayLoadsAgain) {
    ASSERT_TRUE(AudioEngine::preload("half.wav"));
    ASSERT_TRUE(AudioEngine::preload("half.wav"));
    EXPECT_EQ(AudioEngine::getCachedFileCount(), 1u) << "decoded once";
    int id = AudioEngine::play2d("half.wav", true);
    AudioEngine::uncache("half.wav");
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Unknown);
    EXPECT_EQ(AudioEngine::getCachedFileCount(), 0u) << "the decoded file goes too";
    // With the file gone, a play could succeed only from a leftover decoded copy; failing shows
    // that uncache() dropped it.
    std::filesystem::remove(dir / "half.wav");
    EXPECT_EQ(AudioEngine::play2d("half.wav"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, FinishCallbackMayStartTheSameFileAgain) {
    int starts = 0;
    // A named std::function, since a lambda held by auto cannot refer to itself. It is captured by
    // reference and has to live until the last callback.
    std::function<void(int, const std::string&)> again = [&](int, const std::string& path) {
        if (++starts < 3) {
            int next = AudioEngine::play2d(path);
            AudioEngine::setFinishCallback(next, again);
        }
    };
    AudioEngine::setFinishCallback(AudioEngine::play2d("half.wav"), again);
    // The first two finishes start another play and the third does not. That takes 90 frames, and
    // the 120 run here would let a fourth play end and be counted.
    frames(30 * 4);
    EXPECT_EQ(starts, 3);
}

namespace {

// Runs `body` with the process's stderr going to a file, and answers what was written.
template <typename Body>
std::string stderrOf(const std::filesystem::path& file, Body body) {
    // Any text buffered earlier is written out first, or it would land in the file.
    std::fflush(stderr);
    // Keeps a second descriptor for the real stderr, the way back after dup2() replaces it.
    const int saved = ::dup(STDERR_FILENO);
    const int target = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(target, STDERR_FILENO);
    body();
    // Flushed before the switch back, so that text from body() goes to the file and not to the
    // real stderr.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(target);
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(AudioEngineTest, OpeningTheDeviceLeavesTheSoundLibrariesQuiet) {
    // With no sink of the test's in place, log lines can reach stderr, where the newline count
    // below sees them.
    Log::setSink({});
    const std::string printed = stderrOf(dir / "stderr.txt", [] {
        // A device that opens is closed again inside the body, so whatever closing prints is
        // captured too.
        std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::open();
    });
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    // With no device our own line is the one that says so.
    EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}
