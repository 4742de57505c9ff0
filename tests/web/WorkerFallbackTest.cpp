/*
 * Loads a texture and a skeleton asynchronously, once with workers allowed and once without, and
 * checks which thread did the reading and which one got the answer. SetUp writes small fixtures to
 * a temporary folder and wraps the current file reader in one that notes the reading thread. A
 * test starts a load, steps frames until the callback has run, and then asks the reader about the
 * file. The reader, the worker setting and the texture cache are shared by the process, so
 * TearDown puts them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/RefPtr.h"
#include "engine/base/Threading.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/toolkit/SettledFrames.h"
#include "toolkit/documents/QelLayerJsonPreload.h"
#include "toolkit/skeleton/QelSkeletonData.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Notes which thread read each file, then reads it as the game's reader would.
class ThreadRecordingReader : public FileReader {
public:
    explicit ThreadRecordingReader(std::shared_ptr<FileReader> inner) : _inner(std::move(inner)) {}

    std::optional<Data> read(const std::string& fullPath) override {
        {
            // Loads may come from a worker while the test thread asks readerOf, so the map needs
            // the lock. The block ends before the real read, which keeps slow file access outside
            // it.
            std::lock_guard lock(_mutex);
            // The key is the bare file name, so "/tmp/a/girl.json" is noted as "girl.json". A
            // second read of that name replaces the first thread.
            _readers[fs::path(fullPath).filename().string()] = std::this_thread::get_id();
        }
        return _inner->read(fullPath);
    }
    std::optional<std::thread::id> readerOf(const std::string& name) {
        std::lock_guard lock(_mutex);
        auto found = _readers.find(name);
        if (found == _readers.end()) return std::nullopt;
        return found->second;
    }

private:
    std::shared_ptr<FileReader> _inner;
    std::mutex _mutex;
    std::map<std::string, std::thread::id> _readers;
};

// Each case runs with workers allowed and without: loads must read on a worker only when
// workers are allowed, and answer on the main thread either way.
class WorkerFallback : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The skip leaves SetUp at once but TearDown still runs, with `folder` empty and
        // `previousReader` null.
        if (!harness.hasGL()) GTEST_SKIP() << "no surfaceless EGL context";
        // The process id keeps test programs running side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("web_workers_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        writePicture("girl.png");
        writePicture("picture.png");
        for (const char* name : {"girl.json", "girl.atlas"}) {
            fs::copy_file(fs::path(SKELETON_FIXTURES) / name, folder / name);
        }
        FileUtils* files = FileUtils::getInstance();
        previousReader = files->getFileReader();
        reader = std::make_shared<ThreadRecordingReader>(previousReader);
        files->setFileReader(reader);
        Threading::setWorkersAllowed(workersAllowed());
    }
    void TearDown() override {
        // The setting is not tied to the fixture, so later tests would otherwise run without
        // workers.
        Threading::setWorkersAllowed(true);
        if (previousReader) FileUtils::getInstance()->setFileReader(previousReader);
        // The picture has the same path in both runs; a texture kept from the first could be
        // answered without any read in the second.
        TextureCache::destroyInstance();
        if (!folder.empty()) fs::remove_all(folder);
    }
    bool workersAllowed() const { return GetParam(); }
    void writePicture(const std::string& name) {
        // Four bytes per pixel: 8 * 8 * 4 = 256 bytes, all 180.
        Data pixels(8 * 8 * 4, 180);
        RefPtr<Image> image(new Image());
        // The RefPtr holds its own reference, so the one from `new` is given back here.
        image->release();
        image->initWithRawData(pixels.data(), 8, 8, false);
        ASSERT_TRUE(image->saveToFile((folder / name).string(), false));
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    void expectReadOnWorkerOnlyWhenAllowed(const std::string& name) {
        std::optional<std::thread::id> readBy = reader->readerOf(name);
        // Checked before the comparison because dereferencing an empty optional is undefined.
        ASSERT_TRUE(readBy.has_value()) << name << " was never read";
        if (workersAllowed()) {
            EXPECT_NE(*readBy, mainThread) << name << " should be read on a worker";
        } else {
            EXPECT_EQ(*readBy, mainThread) << name << " must be read on the main thread";
        }
    }

    EngineHarness harness{EngineHarness::Options{.gl = true}};
    // Taken while the fixture is built, on the thread that also runs the test body.
    const std::thread::id mainThread = std::this_thread::get_id();
    fs::path folder;
    std::shared_ptr<FileReader> previousReader;
    std::shared_ptr<ThreadRecordingReader> reader;
};

TEST_P(WorkerFallback, TexturesLoadInTheBackgroundAndAnswerOnTheNextFrames) {
    bool done = false;
    std::thread::id answeredOn;
    TextureCache::getInstance()->addImageAsync(
        path("picture.png"),
        [&](Texture2D*) {
            answeredOn = std::this_thread::get_id();
            done = true;
        },
        [&](const std::string&) { done = true; });
    // A failed load sets `done` too, so this holds for both callbacks. After a failure
    // `answeredOn` stays a default id, and the thread check below fails.
    EXPECT_FALSE(done) << "never answers from inside the call";
    // Waiting finishes the decoding only; the callback still needs the frames stepped next.
    TextureCache::getInstance()->waitForPendingDecodes();
    harness.stepFrames(2);
    ASSERT_TRUE(done);
    EXPECT_EQ(answeredOn, mainThread);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey(path("picture.png")), nullptr);
    expectReadOnWorkerOnlyWhenAllowed("picture.png");
}

TEST_P(WorkerFallback, SkeletonsAreReadInTheBackgroundAndFinishedOnTheMainThread) {
    int answers = 0;
    std::thread::id answeredOn;
    QelSkeletonDataCache::getInstance()->addSkeletonDataAsync(
        path("girl.json").c_str(), path("girl.atlas").c_str(), nullptr,
        [&](const std::string&, const std::string&, void*) {
            answeredOn = std::this_thread::get_id();
            // Counted rather than flagged, so a second answer would show.
            ++answers;
        });
    runSettledUntil(
        harness, [&] { return answers != 0; }, 120);
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(answeredOn, mainThread);
    EXPECT_NE(QelSkeletonDataCache::getInstance()->getSkeletonData(path("girl.json").c_str()),
              nullptr)
        << "the skeleton was not read";
    // The next run uses the same path, so the skeleton must not stay cached and spare it the read.
    QelSkeletonDataCache::getInstance()->removeAllSkeletonData();
    expectReadOnWorkerOnlyWhenAllowed("girl.json");
}

INSTANTIATE_TEST_SUITE_P(Workers, WorkerFallback, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Allowed" : "Off"; });

}  // namespace
