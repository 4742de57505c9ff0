#include <string>
#include <vector>

#include "tests/skeleton/SkeletonNodeTest.h"
#include "tests/support/LogCapture.h"

using skeleton_test::kGirlAtlas;
using skeleton_test::kGirlJson;

namespace {

class QelSkeletonAsyncLoad : public SkeletonNodeTest {
protected:
    void TearDown() override {
        cache->finishAsyncLoads();
        SkeletonNodeTest::TearDown();
    }
    QelSkeletonAsyncLoader::Callback record() {
        return [this](const std::string& skeleton, const std::string& atlas, void* user) {
            calls.push_back(skeleton + " | " + atlas + " | " +
                            (user == &token ? "token" : "other"));
        };
    }

    QelSkeletonDataCache* cache = QelSkeletonDataCache::getInstance();
    std::vector<std::string> calls;
    int token = 0;
};

TEST_F(QelSkeletonAsyncLoad, CallbackComesLaterOnTheMainThreadWithTheEntryInPlace) {
    cache->addSkeletonDataAsync(kGirlJson.c_str(), kGirlAtlas.c_str(), &token, record());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(cache->hasAsyncLoads());
    cache->finishAsyncLoads();
    EXPECT_EQ(calls, std::vector<std::string>{kGirlJson + " | " + kGirlAtlas + " | token"});
    EXPECT_FALSE(cache->hasAsyncLoads());
    QelSkeletonData* data = cache->getSkeletonData(kGirlJson.c_str());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getReferenceCount(), 1u);
    EXPECT_NE(QelSkeletonAnimation::createWithData(data), nullptr);
}

TEST_F(QelSkeletonAsyncLoad, CachedSkeletonIsAnsweredByTheNextFrame) {
    QelSkeletonData* data = cache->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str());
    cache->addSkeletonDataAsync(kGirlJson.c_str(), kGirlAtlas.c_str(), &token, record());
    EXPECT_TRUE(calls.empty());
    harness.stepFrames(1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(cache->getSkeletonData(kGirlJson.c_str()), data) << "not loaded again";
    harness.stepFrames(2);
    EXPECT_EQ(calls.size(), 1u) << "delivered once";
}

TEST_F(QelSkeletonAsyncLoad, FailuresAreLoggedAndStillAnswered) {
    std::string broken = std::string(SKELETON_FIXTURES) + "/broken.json";
    LogCapture log;
    cache->addSkeletonDataAsync("nobody.json", "nobody.atlas", &token, record());
    cache->addSkeletonDataAsync(broken.c_str(), kGirlAtlas.c_str(), &token, record());
    EXPECT_EQ(log.count("create spine atlas failed: nobody.json, nobody.atlas"), 1u)
        << "the atlas is read at once";
    cache->finishAsyncLoads();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(log.count("create spine data failed: " + broken), 1u);
    EXPECT_EQ(cache->getSkeletonDataCount(), 0u);
}

TEST_F(QelSkeletonAsyncLoad, TwoLoadsOfOneFileLeaveOneEntry) {
    cache->addSkeletonDataAsync(kGirlJson.c_str(), kGirlAtlas.c_str(), &token, record());
    cache->addSkeletonDataAsync(kGirlJson.c_str(), kGirlAtlas.c_str(), nullptr, record());
    cache->finishAsyncLoads();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(cache->getSkeletonDataCount(), 1u);
    EXPECT_EQ(cache->getSkeletonData(kGirlJson.c_str())->getReferenceCount(), 1u);
}

}  // namespace
