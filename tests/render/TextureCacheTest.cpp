#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/2d/sprites/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TemporaryFolder.h"

using namespace engine;

namespace {

class TextureCacheTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        writePicture("good.png", 6, 4);
        std::ofstream(_folder / "corrupt.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
        FileUtils::getInstance()->addSearchPath(_folder.string(), true);
    }
    void TearDown() override { RenderFixture::TearDown(); }
    void writePicture(const std::string& name, int width, int height) {
        Data pixels(static_cast<size_t>(width * height * 4), 200);
        auto image = makeRef<Image>();
        image->initWithRawData(pixels.data(), width, height, false);
        ASSERT_TRUE(image->saveToFile((_folder / name).string(), false));
    }
    // Runs main-loop updates until `done` or the frame budget is spent.
    static void pumpUntil(const bool& done, int frames = 20) {
        for (int i = 0; i < frames && !done; ++i) {
            Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
        }
    }

    TemporaryFolder temporary;
    std::filesystem::path _folder = temporary.dir();
};

TEST_F(TextureCacheTest, BackgroundLoadsAnswerOnTheMainThread) {
    struct Case {
        const char* file;
        bool succeeds;
    };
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
        TextureCache::getInstance()->waitForPendingDecodes();
        pumpUntil(done);
        ASSERT_TRUE(done) << c.file;
        EXPECT_EQ(calledOn, mainThread) << c.file;
        EXPECT_EQ(successes, c.succeeds ? 1 : 0) << c.file;
        EXPECT_EQ(failures, c.succeeds ? 0 : 1) << c.file;
        if (!c.succeeds) {
            EXPECT_EQ(failedPath, c.file);
        }
    }
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("good.png"), nullptr);
}

TEST_F(TextureCacheTest, UnboundCallbacksAreNotCalled) {
    bool called = false;
    TextureCache::getInstance()->addImageAsync(
        "good.png", [&](Texture2D*) { called = true; }, [&](const std::string&) { called = true; });
    TextureCache::getInstance()->unbindAllImageAsync();
    TextureCache::getInstance()->waitForPendingDecodes();
    pumpUntil(called, 5);
    EXPECT_FALSE(called);
}

// A scene change may be decoding pictures when the program ends: the director's scheduler,
// to which a decode hands its picture, must outlive every decode.
TEST_F(TextureCacheTest, NoBackgroundLoadOutlivesTheDirector) {
    writePicture("large.png", 512, 512);
    int answers = 0;
    for (int i = 0; i < 40; ++i) {
        TextureCache::getInstance()->addImageAsync(
            "large.png", [&](Texture2D*) { ++answers; }, [&](const std::string&) { ++answers; });
    }
    ASSERT_GT(TextureCache::getInstance()->getPendingLoadCount(), 0u);
    Director::destroyInstance();
    EXPECT_EQ(TextureCache::getInstance()->getPendingLoadCount(), 0u);
    bool never = false;
    pumpUntil(never, 5);
    EXPECT_EQ(answers, 0) << "loads of the director that went are not answered in the next";
}

TEST_F(TextureCacheTest, SynchronousLoadsAreCachedAndDropped) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("good.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->addImage("good.png"), texture);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    Texture2D* straight = cache->addImage("good.png", Image::AlphaOnLoad::Straight);
    ASSERT_NE(straight, nullptr);
    EXPECT_NE(straight, texture);
    EXPECT_FALSE(straight->hasPremultipliedAlpha());
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("corrupt.png"), nullptr);

    RefPtr<Sprite> user(Sprite::create("good.png"));
    ASSERT_TRUE(user);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("good.png"), texture) << "held by the sprite";
    EXPECT_EQ(cache->getTextureCount(), 1u) << "the straight one was unused";
    user.reset();
    AutoreleasePool::getInstance().clear();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("good.png"), nullptr);
}

TEST_F(TextureCacheTest, PurgeDropsUnusedTextures) {
    TextureCache* cache = TextureCache::getInstance();
    ASSERT_NE(cache->addImage("good.png"), nullptr);
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ImagesUnderKeysAndRemovalByKey) {
    TextureCache* cache = TextureCache::getInstance();
    auto image = makeRef<Image>();
    Data pixels(8 * 8 * 4, 255);
    image->initWithRawData(pixels.data(), 8, 8, true);
    Texture2D* texture = cache->addImage(image.get(), "made-in-memory");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->getTextureForKey("made-in-memory"), texture);
    cache->removeTextureForKey("made-in-memory");
    EXPECT_EQ(cache->getTextureForKey("made-in-memory"), nullptr);
}

}  // namespace
