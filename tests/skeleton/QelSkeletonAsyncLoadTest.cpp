/*
 * Loads skeletons through the cache's asynchronous call and checks when and how often the callback
 * comes. Each request returns before its answer; the test then runs frames until the expected
 * number of answers has been recorded, and only after that looks at the cache. The preloader
 * counts the outstanding tasks and sends the start and complete events. Cache and preloader are
 * singletons, so work left over from one test could reach the next.
 */
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/renderer/TextureCache.h"
#include "tests/skeleton/SkeletonNodeTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/toolkit/SettledFrames.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

using skeleton_test::kGirlAtlas;
using skeleton_test::kGirlJson;

namespace {

class QelSkeletonAsyncLoad : public SkeletonNodeTest {
protected:
    // The callbacks write into this fixture through `this`, so pending tasks must finish before it
    // is taken down, even when a test stopped early.
    void TearDown() override {
        settle([this] { return preload->getTaskCount() == 0; });
        SkeletonNodeTest::TearDown();
    }
    // Makes a callback that writes down both file names and whether the user pointer came back as
    // the address of `token`; a null pointer is noted as "other".
    QelSkeletonDataCache::AsyncCallback record() {
        return [this](const std::string& skeleton, const std::string& atlas, void* user) {
            calls.push_back(skeleton + " | " + atlas + " | " +
                            (user == &token ? "token" : "other"));
        };
    }
    bool settle(const std::function<bool()>& done) { return runSettledUntil(harness, done, 300); }

    QelSkeletonDataCache* cache = QelSkeletonDataCache::getInstance();
    QelLayerJsonPreload* preload = QelLayerJsonPreload::getInstance();
    std::vector<std::string> calls;
    int token = 0;
};

TEST_F(QelSkeletonAsyncLoad, CallbackComesLaterOnTheMainThreadWithTheEntryInPlace) {
    int started = 0;
    int completed = 0;
    auto* events = harness.director()->getEventDispatcher();
    auto* onStart = events->addCustomEventListener(QelLayerJsonPreload::kStartEvent,
                                                   [&](engine::EventCustom*) { ++started; });
    auto* onComplete = events->addCustomEventListener(QelLayerJsonPreload::kCompleteEvent,
                                                      [&](engine::EventCustom*) { ++completed; });
    cache->addSkeletonDataAsync(kGirlJson.c_str(), kGirlAtlas.c_str(), &token, record());
    // The start event is sent inside the call itself, but the answer has to wait for a later
    // frame.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(settle([this] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{kGirlJson + " | " + kGirlAtlas + " | token"});
    EXPECT_EQ(completed, 1);
    QelSkeletonData* data = cache->getSkeletonData(kGirlJson.c_str());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getReferenceCount(), 1u);
    EXPECT_NE(QelSkeletonAnimation::createWithData(data), nullptr);
    // The listeners count into locals of this test, so they must go before it returns; TearDown
    // may still run frames.
    events->removeEventListener(onStart);
    events->removeEventListener(onComplete);
}

TEST_F(QelSkeletonAsyncLoad, ACachedSkeletonIsAnsweredWithoutLoadingAgain) {
    QelSkeletonData* data = cache->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str());
    cache->addSkeletonDataAsync(kGirlJson.c_str(), kGirlAtlas.c_str(), &token, record());
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(settle([this] { return !calls.empty(); }));
    EXPECT_EQ(cache->getSkeletonData(kGirlJson.c_str()), data) << "not loaded again";
    // Two more frames would bring out a second delivery of the same answer.
    harness.stepFrames(2);
    EXPECT_EQ(calls.size(), 1u) << "delivered once";
}

TEST_F(QelSkeletonAsyncLoad, FailuresAreLoggedAndStillAnswered) {
    std::string broken = std::string(SKELETON_FIXTURES) + "/broken.json";
    LogCapture log;
    cache->addSkeletonDataAsync("nobody.json", "nobody.atlas", &token, record());
    // This request has a good atlas and fails at the skeleton, the one above already at the atlas.
    // Both must still call back, or a caller waiting for its answer would wait forever.
    cache->addSkeletonDataAsync(broken.c_str(), kGirlAtlas.c_str(), &token, record());
    ASSERT_TRUE(settle([this] { return calls.size() == 2; }));
    EXPECT_EQ(log.count("create spine atlas failed: nobody.json, nobody.atlas"), 1u);
    EXPECT_EQ(log.count("create spine data failed: " + broken), 1u);
    EXPECT_EQ(cache->getSkeletonDataCount(), 0u);
}

// The second request is made before the first has been answered, so the cache cannot answer it
// yet. Both are called back, yet one entry with one reference remains.
TEST_F(QelSkeletonAsyncLoad, TwoLoadsOfOneFileLeaveOneEntry) {
    cache->addSkeletonDataAsync(kGirlJson.c_str(), kGirlAtlas.c_str(), &token, record());
    cache->addSkeletonDataAsync(kGirlJson.c_str(), kGirlAtlas.c_str(), nullptr, record());
    ASSERT_TRUE(settle([this] { return calls.size() == 2; }));
    EXPECT_EQ(cache->getSkeletonDataCount(), 1u);
    EXPECT_EQ(cache->getSkeletonData(kGirlJson.c_str())->getReferenceCount(), 1u);
}

}  // namespace
