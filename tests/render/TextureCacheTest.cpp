/*
 * Tests loading pictures into the texture cache, at once and in the background, and when textures
 * leave it again. Pictures are written to a temporary folder that is put on the search path, so
 * tests name them by file name alone. A background load is decoded first, and its answer is then
 * delivered by the scheduler's update on the main thread, so tests wait for the decodes and pump
 * frames before they look at the results. A second fixture replaces the clock, so that the time an
 * answer costs, and with it the number of answers per frame, is exact.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/2d/sprites/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Threading.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TemporaryFolder.h"

using namespace engine;

namespace {

// Gives each test a folder with one readable picture, good.png, and one that cannot be decoded,
// corrupt.png.
class TextureCacheTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        writePicture("good.png", 6, 4);
        // The file starts with the genuine PNG signature and then breaks off into text, so it is
        // recognised as a PNG and fails only in decoding.
        std::ofstream(_folder / "corrupt.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
        FileUtils::getInstance()->addSearchPath(_folder.string(), true);
    }
    void TearDown() override { RenderFixture::TearDown(); }
    // Fills every byte with 200, alpha included, so the picture is partly transparent and
    // premultiplied colours differ from straight ones. Four bytes a pixel makes 6 x 4 a buffer of
    // 96. A failed ASSERT leaves only this helper, not the test that called it.
    void writePicture(const std::string& name, int width, int height) {
        Data pixels(static_cast<size_t>(width * height * 4), 200);
        auto image = makeRef<Image>();
        image->initWithRawData(pixels.data(), width, height, false);
        ASSERT_TRUE(image->saveToFile((_folder / name).string(), false));
    }
    // Runs main-loop updates until `done` or the frame budget is spent.
    static void pumpUntil(const bool& done, int frames = 20) {
        // The flag is taken by reference because a callback sets it during update; a copy would
        // never change and all frames would be spent.
        for (int i = 0; i < frames && !done; ++i) {
            Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
        }
    }

    static Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
    // Frames until every request has answered (at most `frames`); how many answered in each.
    static std::vector<size_t> answersPerFrame(const std::vector<std::string>& answered,
                                               size_t expected, int frames = 20) {
        // Gives one entry per update, 0 for a frame without answers, and stops as soon as the
        // expected number is reached. Seven answers at three a frame give 3, 3, 1.
        std::vector<size_t> perFrame;
        for (int i = 0; i < frames && answered.size() < expected; ++i) {
            const size_t before = answered.size();
            scheduler()->update(1.0f / 60.0f);
            perFrame.push_back(answered.size() - before);
        }
        return perFrame;
    }

    // Must stay declared above _folder: members are initialised in order of declaration, and
    // _folder reads its path from this one.
    TemporaryFolder temporary;
    std::filesystem::path _folder = temporary.dir();
};

// Answers whose callbacks cost simulated time, against the scheduler's frame budget.
class TextureCacheBudgetTest : public TextureCacheTest {
protected:
    void SetUp() override {
        TextureCacheTest::SetUp();
        Clock::install(&clock);
    }
    // Workers are allowed again because a test may have turned them off for the whole process. The
    // clock is uninstalled before this object, which owns it, goes away.
    void TearDown() override {
        Threading::setWorkersAllowed(true);
        Clock::install(nullptr);
        TextureCacheTest::TearDown();
    }
    // Queues a load of each file; its answer records the file and costs `millis`.
    void loadAll(const std::vector<std::string>& files, std::vector<std::string>& answered,
                 int millis) {
        // Both callbacks write to the caller's vector by reference, so it must live until the
        // answers have come or been dropped. The file name is copied into them, since they run
        // after this loop has ended.
        for (const std::string& file : files) {
            TextureCache::getInstance()->addImageAsync(
                file,
                [&answered, this, file, millis](Texture2D* texture) {
                    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(file), texture)
                        << file << " is cached when it answers";
                    answered.push_back(file);
                    // Time moves only when an answer advances it, so the scheduler sees exactly
                    // this cost. A failed load is recorded but costs nothing.
                    clock.advanceMillis(millis);
                },
                [&answered, file](const std::string&) { answered.push_back("failed " + file); });
        }
    }

    // Stands still until advanced by hand, which keeps the budget tests independent of the
    // machine's speed.
    ManualClock clock;
};

TEST_F(TextureCacheTest, BackgroundLoadsAnswerOnTheMainThread) {
    struct Case {
        const char* file;
        bool succeeds;
    };
    // Taken before any load, to compare with the thread on which each callback runs.
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const Case& c :
         {Case{"good.png", true}, Case{"missing.png", false}, Case{"corrupt.png", false}}) {
        bool done = false;
        int successes = 0, failures = 0;
        std::thread::id calledOn;
        std::string failedPath;
        TextureCache::getInstance()->addImageAsync(
            c.file,
            [&](Texture2D* texture) {
                ++successes;
                calledOn = std::this_thread::get_id();
                EXPECT_EQ(texture->getPixelsWide(), 6);
                EXPECT_EQ(texture->getPixelsHigh(), 4);
                done = true;
            },
            [&](const std::string& path) {
                ++failures;
                calledOn = std::this_thread::get_id();
                failedPath = path;
                done = true;
            });
        EXPECT_FALSE(done) << "never answers from inside the call";
        // After this the decoding is over, but the answer still waits for a scheduler update,
        // which pumpUntil supplies.
        TextureCache::getInstance()->waitForPendingDecodes();
        pumpUntil(done);
        ASSERT_TRUE(done) << c.file;
        EXPECT_EQ(calledOn, mainThread) << c.file;
        // Counting both callbacks shows that exactly one of them ran, and ran once.
        EXPECT_EQ(successes, c.succeeds ? 1 : 0) << c.file;
        EXPECT_EQ(failures, c.succeeds ? 0 : 1) << c.file;
        if (!c.succeeds) {
            // The failure callback receives the name as it was requested, not a resolved path.
            EXPECT_EQ(failedPath, c.file);
        }
    }
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("good.png"), nullptr);
}

TEST_F(TextureCacheTest, UnboundCallbacksAreNotCalled) {
    bool called = false;
    TextureCache::getInstance()->addImageAsync(
        "good.png", [&](Texture2D*) { called = true; }, [&](const std::string&) { called = true; });
    // Unbinding comes before the wait and the pumping, so the load may finish decoding but has no
    // callback left to run.
    TextureCache::getInstance()->unbindAllImageAsync();
    TextureCache::getInstance()->waitForPendingDecodes();
    // Stops early if a callback does run; otherwise five frames pass in which it had the chance.
    pumpUntil(called, 5);
    EXPECT_FALSE(called);
}

// A scene change may be decoding pictures when the program ends: the director's scheduler,
// to which a decode hands its picture, must outlive every decode.
TEST_F(TextureCacheTest, NoBackgroundLoadOutlivesTheDirector) {
    // A larger picture takes longer to decode, so that loads are still pending when the director
    // is destroyed.
    writePicture("large.png", 512, 512);
    int answers = 0;
    for (int i = 0; i < 40; ++i) {
        TextureCache::getInstance()->addImageAsync(
            "large.png", [&](Texture2D*) { ++answers; }, [&](const std::string&) { ++answers; });
    }
    // Makes sure the case is really being tested: with nothing pending, the checks below would
    // pass without proving anything.
    ASSERT_GT(TextureCache::getInstance()->getPendingLoadCount(), 0u);
    Director::destroyInstance();
    EXPECT_EQ(TextureCache::getInstance()->getPendingLoadCount(), 0u);
    // Stays false, so all five frames run. pumpUntil asks for the director again, so these updates
    // go to a new one.
    bool never = false;
    pumpUntil(never, 5);
    EXPECT_EQ(answers, 0) << "loads of the director that went are not answered in the next";
}

TEST_F(TextureCacheTest, SynchronousLoadsAreCachedAndDropped) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("good.png");
    ASSERT_NE(texture, nullptr);
    // The second request returns the same texture object instead of loading the file again.
    EXPECT_EQ(cache->addImage("good.png"), texture);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    // The alpha choice is part of what is cached: the straight version is a separate texture
    // beside the premultiplied one, though both come from the same file.
    Texture2D* straight = cache->addImage("good.png", Image::AlphaOnLoad::Straight);
    ASSERT_NE(straight, nullptr);
    EXPECT_NE(straight, texture);
    EXPECT_FALSE(straight->hasPremultipliedAlpha());
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("corrupt.png"), nullptr);

    // The sprite keeps the premultiplied texture in use. Nobody holds the straight one, so the
    // next sweep takes that one alone and the count falls from 2 to 1.
    RefPtr<Sprite> user(Sprite::create("good.png"));
    ASSERT_TRUE(user);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("good.png"), texture) << "held by the sprite";
    EXPECT_EQ(cache->getTextureCount(), 1u) << "the straight one was unused";
    user.reset();
    // Dropping our reference is not enough: the sprite came from create and is still held by the
    // autorelease pool. Until the pool is cleared the texture counts as used.
    AutoreleasePool::getInstance().clear();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("good.png"), nullptr);
}

TEST_F(TextureCacheTest, PurgeDropsUnusedTextures) {
    TextureCache* cache = TextureCache::getInstance();
    // The result is not kept, so the cache is the only holder and the purge may drop the texture.
    ASSERT_NE(cache->addImage("good.png"), nullptr);
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ImagesUnderKeysAndRemovalByKey) {
    TextureCache* cache = TextureCache::getInstance();
    auto image = makeRef<Image>();
    Data pixels(8 * 8 * 4, 255);
    image->initWithRawData(pixels.data(), 8, 8, true);
    // The key need not name a file; it is the name under which the texture is found and removed
    // again.
    Texture2D* texture = cache->addImage(image.get(), "made-in-memory");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->getTextureForKey("made-in-memory"), texture);
    cache->removeTextureForKey("made-in-memory");
    EXPECT_EQ(cache->getTextureForKey("made-in-memory"), nullptr);
}

// Seven loads must be answered in the order they were requested, whichever decode finishes first,
// and spread over frames by the time their answers cost.
TEST_F(TextureCacheBudgetTest, ABatchLargerThanTheFrameBudgetAnswersOverSeveralFramesInOrder) {
    // The large picture first: with several decoders the small ones are ready before it.
    writePicture("large.png", 512, 512);
    std::vector<std::string> files{"large.png"};
    for (int i = 0; i < 6; ++i) {
        files.push_back("small" + std::to_string(i) + ".png");
        writePicture(files.back(), 2 + i, 3);
    }
    // 10,000,000 ns are the 10 ms a frame used below.
    scheduler()->getFrameBudget().setNanos(10'000'000);
    // The order and the spread have to be the same with background decoders and with everything
    // done on the main thread.
    for (const bool workers : {true, false}) {
        Threading::setWorkersAllowed(workers);
        // Empties the cache so that the second round loads the files again instead of finding them
        // there.
        TextureCache::getInstance()->removeAllTextures();
        std::vector<std::string> answered;
        // 4 ms an answer against 10 ms a frame: three answers a frame.
        loadAll(files, answered, 4);
        TextureCache::getInstance()->waitForPendingDecodes();
        // After two answers 8 ms are spent, still under 10, so a third starts and brings the frame
        // to 12. Seven answers therefore take frames of 3, 3 and 1.
        EXPECT_EQ(answersPerFrame(answered, files.size()), (std::vector<size_t>{3, 3, 1}))
            << (workers ? "decoders" : "main thread");
        EXPECT_EQ(answered, files) << (workers ? "decoders" : "main thread");
    }
}

TEST_F(TextureCacheBudgetTest, APurgeWhileAnswersWaitLosesNoAnswerAndNoTexture) {
    TextureCache* cache = TextureCache::getInstance();
    writePicture("other.png", 3, 3);
    // Cached before the request and held by nobody but the waiting answer.
    ASSERT_NE(cache->addImage("good.png"), nullptr);
    // Even with no budget at all one answer is delivered per frame, so waiting loads always move
    // forward. It also lets the test stop between two answers.
    scheduler()->getFrameBudget().setNanos(0);
    std::vector<std::string> answered;
    loadAll({"good.png", "other.png", "missing.png"}, answered, 0);
    cache->waitForPendingDecodes();
    // All three answers are waiting here; good.png must survive because its answer still needs the
    // texture.
    Director::getInstance()->purgeCachedData();
    EXPECT_NE(cache->getTextureForKey("good.png"), nullptr);
    EXPECT_EQ(answersPerFrame(answered, 1), (std::vector<size_t>{1}));
    // The second purge falls between answers: good.png has been answered, while other.png is
    // decoded and still waits.
    Director::getInstance()->purgeCachedData();
    // The vector already holds one answer, so reaching 3 takes two more frames, one for each
    // remaining file.
    EXPECT_EQ(answersPerFrame(answered, 3), (std::vector<size_t>{1, 1}));
    // The failed load keeps its place in the queue and is neither lost nor answered early.
    EXPECT_EQ(answered, (std::vector<std::string>{"good.png", "other.png", "failed missing.png"}));
    EXPECT_NE(cache->getTextureForKey("other.png"), nullptr);
}

TEST_F(TextureCacheBudgetTest, DestroyingTheCacheWithLoadsUnderWayCallsNothingLater) {
    std::vector<std::string> answered;
    std::vector<std::string> files;
    for (int i = 0; i < 8; ++i) {
        files.push_back("p" + std::to_string(i) + ".png");
        writePicture(files.back(), 64, 64);
    }
    loadAll(files, answered, 0);
    // Some pictures are still decoding, others wait for their answer.
    TextureCache::destroyInstance();
    // The expected count is never reached when the loads are dropped, so the limit of 3 frames
    // ends the loop. Only the vector matters here, not the returned counts.
    answersPerFrame(answered, files.size(), 3);
    EXPECT_TRUE(answered.empty());

    std::vector<std::string> afterwards;
    // Asking for the instance again creates a new cache, which must not be affected by the loads
    // abandoned with the old one.
    loadAll({"good.png"}, afterwards, 0);
    TextureCache::getInstance()->waitForPendingDecodes();
    answersPerFrame(afterwards, 1);
    EXPECT_EQ(afterwards, std::vector<std::string>{"good.png"}) << "a new cache loads again";
}

}  // namespace
