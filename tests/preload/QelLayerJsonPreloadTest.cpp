/*
 * Drives the pre-loader from request to completion and checks what the caches hold at that moment.
 * A test writes documents through the fixture, calls asyncPreload, steps settled frames until
 * enough complete events have been counted, then looks at textures, skeletons and the task count.
 * Some tests set the frame budget to zero, which spreads a batch over many frames and makes the
 * states in between visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/preload/PreloadFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/toolkit/SettledFrames.h"
#include "toolkit/documents/QelLayerJsonPreload.h"
#include "toolkit/skeleton/QelSkeletonData.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

namespace {

// Adds to the fixture the pre-loader itself, writers for larger documents, and a note of how many
// textures were cached when the callback ran.
class QelLayerJsonPreloadTest : public PreloadFixture {
protected:
    QelLayerJsonPreload* preload = QelLayerJsonPreload::getInstance();

    // The girl skeleton of the skeleton fixtures, copied with a real page picture.
    std::string writeGirl(const std::string& name) {
        const std::string fixtures = SKELETON_FIXTURES;
        folder.write(name + ".json", TemporaryFolder::read(fixtures + "/girl.json"));
        folder.write(name + ".atlas", TemporaryFolder::read(fixtures + "/girl.atlas"));
        // The atlas text is copied unchanged, so its page does not follow `name`; the picture is
        // written under one fixed name.
        writePicture("girl.png", 32, 32);
        return name + ".json";
    }

    // A document showing `count` pictures of its own.
    std::string writeDocumentWithPictures(const std::string& name, int count) {
        std::string children;
        for (int i = 0; i < count; ++i) {
            if (!children.empty()) children += ",";
            // Each picture has its own name and so its own cache entry: "many" with a count of 4
            // gives many0.png to many3.png, 4 to 7 pixels wide.
            children += spriteNode(writePicture(name + std::to_string(i) + ".png", 4 + i, 4));
        }
        return writeDocument(name + ".json", children);
    }

    // One piece of main-thread work a frame, however cheap.
    void allowOnePieceAFrame() { harness.director()->getScheduler()->getFrameBudget().setNanos(0); }

    // Static, so that a settle condition without captures can call it.
    static size_t texturesCached() {
        return engine::TextureCache::getInstance()->getTextureCount();
    }

    // Pre-loads `doc`; its callback notes how many textures are cached by then.
    void preloadNotingCachedPictures(const std::string& doc) {
        // The count is taken inside the callback, because a look after settle() could not tell
        // whether the pictures came before or after completion.
        preload->asyncPreload(doc, nullptr, [this](const std::string&, void*) {
            cachedWhenComplete = texturesCached();
        });
    }

    size_t cachedWhenComplete = 0;
};

TEST_F(QelLayerJsonPreloadTest, PicturesOfADocumentAreDecodedIntoTheCacheBeforeItCompletes) {
    writePicture("a.png", 8, 8);
    writePicture("b.png", 6, 4);
    // missing.png is not written: a picture that cannot be found must not keep the document from
    // completing.
    const std::string doc =
        writeDocument("one.json", spriteNode("a.png") + "," + spriteNode("b.png") + "," +
                                      spriteNode("missing.png"));
    std::string calledWith;
    int token = 0;
    preload->asyncPreload(doc, &token, [&](const std::string& file, void* user) {
        calledWith = file;
        EXPECT_EQ(user, &token);
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("a.png"), nullptr);
    });
    // No frame has run yet, so the start event must have been sent from within asyncPreload
    // itself.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(preload->getTaskCount(), 1);
    ASSERT_TRUE(settle([this] { return completed == 1; }));
    EXPECT_EQ(calledWith, doc);
    EXPECT_EQ(completedUserData, std::vector<void*>{&token});
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(preload->getTaskCount(), 0);
}

TEST_F(QelLayerJsonPreloadTest, ADocumentWithoutPicturesAndABrokenPictureStillComplete) {
    folder.write("broken.png", "not a picture");
    const std::string empty = writeDocument("empty.json", "");
    const std::string broken = writeDocument("broken.json", spriteNode("broken.png"));
    // Three requests with nothing usable to decode and no callback: no pictures, a file that is
    // not a picture, and a document that does not exist. Each must still send its complete event,
    // or whoever counts open documents would wait without end.
    preload->asyncPreload(empty, nullptr, nullptr);
    preload->asyncPreload(broken, nullptr, nullptr);
    preload->asyncPreload("no-such-document.json", nullptr, nullptr);
    EXPECT_TRUE(settle([this] { return completed == 3; }));
    EXPECT_TRUE(idle());
}

TEST_F(QelLayerJsonPreloadTest, NestedDocumentsAreAnnouncedWhileTheOuterOneIsOpen) {
    writePicture("inner.png", 4, 4);
    writeDocument("inner1.json", spriteNode("inner.png"));
    writeDocument("inner2.json", "");
    const std::string outer = writeDocument(
        "outer.json", documentNode("inner1.json") + "," + documentNode("inner2.json"));
    int token = 0;
    preload->asyncPreload(outer, &token, nullptr);
    // Three completions: the outer document and the two nested in it, each announced by events of
    // its own.
    ASSERT_TRUE(settle([this] { return completed == 3; }));
    EXPECT_EQ(started, 3);
    EXPECT_GE(lowestOpenBeforeEnd, 1) << "the open count never fell to zero early";
    // Only the outer document carries the caller's pointer; the two nested ones report null.
    EXPECT_EQ(std::count(completedUserData.begin(), completedUserData.end(), nullptr), 2);
    EXPECT_EQ(std::count(completedUserData.begin(), completedUserData.end(), &token), 1);
}

TEST_F(QelLayerJsonPreloadTest, SkeletonsOfADocumentAreInTheCacheWhenItCompletes) {
    const std::string girl = writeGirl("girl");
    const std::string doc = writeDocument("with-girl.json", skeletonNode(girl));
    bool found = false;
    preload->asyncPreload(doc, nullptr, [&](const std::string&, void*) {
        // Looked up inside the callback, so the skeleton has to be cached by the time completion
        // is reported.
        found = QelSkeletonDataCache::getInstance()->getSkeletonData(girl.c_str()) != nullptr;
    });
    ASSERT_TRUE(settle([this] { return completed == 1; }));
    EXPECT_TRUE(found);
    QelSkeletonData* data = QelSkeletonDataCache::getInstance()->getSkeletonData(girl.c_str());
    ASSERT_NE(data, nullptr);
    // Nothing shows the skeleton, so the one reference left is the cache's own: the pre-load has
    // let go of its share.
    EXPECT_EQ(data->getReferenceCount(), 1u);
}

TEST_F(QelLayerJsonPreloadTest, ManyDocumentsWithSkeletonsLoadAgainAndAgain) {
    const std::string girl = writeGirl("girl");
    std::vector<std::string> documents;
    for (int i = 0; i < 20; ++i) {
        writePicture("p" + std::to_string(i) + ".png", 4 + i, 4);
        // Every document has a picture of its own but names the same skeleton, so twenty requests
        // ask for it at the same time.
        documents.push_back(
            writeDocument("doc" + std::to_string(i) + ".json",
                          spriteNode("p" + std::to_string(i) + ".png") + "," + skeletonNode(girl)));
    }
    for (int round = 0; round < 100; ++round) {
        // `completed` grows over the whole test, so each round waits for twenty more than it
        // started with.
        const int before = completed;
        for (const std::string& doc : documents) preload->asyncPreload(doc, nullptr, nullptr);
        ASSERT_TRUE(settle([&] { return completed == before + 20; })) << "round " << round;
        // Twenty requests for one skeleton must end in a single cache entry, not one for each
        // document.
        ASSERT_EQ(QelSkeletonDataCache::getInstance()->getSkeletonDataCount(), 1u);
        // After rounds 0, 10 and so on up to 90 unused entries are dropped, so the next round has
        // to load them again, while the other rounds find them cached.
        if (round % 10 == 0) {
            QelSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
            engine::TextureCache::getInstance()->removeUnusedTextures();
        }
    }
    EXPECT_TRUE(idle());
}

TEST_F(QelLayerJsonPreloadTest, ABatchLargerThanTheFrameBudgetCompletesOverSeveralFrames) {
    allowOnePieceAFrame();
    preloadNotingCachedPictures(writeDocumentWithPictures("many", 4));
    std::vector<size_t> cachedPerFrame;
    // The condition doubles as a probe: each time settle() evaluates it, it records how many
    // textures are cached.
    ASSERT_TRUE(settle([&] {
        cachedPerFrame.push_back(texturesCached());
        return completed == 1;
    }));
    EXPECT_EQ(cachedWhenComplete, 4u);
    // One frame to take the result, four for the pictures and one to end the batch make six.
    EXPECT_GE(cachedPerFrame.size(), 6u) << "taking the result, four answers, the batch end";
    for (size_t frame = 1; frame < cachedPerFrame.size(); ++frame) {
        // At most one new texture between two samples. The counts are unsigned, so a drop would
        // wrap to a huge value and fail as well.
        EXPECT_LE(cachedPerFrame[frame] - cachedPerFrame[frame - 1], 1u) << "frame " << frame;
    }
}

TEST_F(QelLayerJsonPreloadTest, APurgeDuringABatchDropsNoneOfItsPictures) {
    allowOnePieceAFrame();
    preloadNotingCachedPictures(writeDocumentWithPictures("purged", 4));
    // With one piece of work a frame the count rises in steps of one, so it cannot jump past 2.
    ASSERT_TRUE(settle([] { return texturesCached() == 2; }));
    // A scene change frees what nobody uses while the batch is half answered.
    harness.director()->purgeCachedData();
    ASSERT_TRUE(settle([this] { return completed == 1; }));
    // No node uses the pictures yet, so the two already cached survive the purge only if the batch
    // itself holds on to them.
    EXPECT_EQ(cachedWhenComplete, 4u);
    EXPECT_EQ(texturesCached(), 4u);
}

TEST_F(QelLayerJsonPreloadTest, ADocumentWithoutPicturesCompletesTheFrameAfterItsResultIsTaken) {
    preload->asyncPreload(writeDocument("bare.json", ""), nullptr, nullptr);
    // Stops on the frame that takes the result: the task count is already zero, but the complete
    // event is still to come.
    ASSERT_TRUE(settle([this] { return preload->getTaskCount() == 0; }));
    EXPECT_EQ(completed, 0);
    runSettledFrame(harness);
    EXPECT_EQ(completed, 1);
}

}  // namespace
