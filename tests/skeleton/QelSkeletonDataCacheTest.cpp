/*
 * Exercises the skeleton cache directly, with no nodes: loading, sharing, failing, purging and
 * removing. Entries are found by the skeleton path exactly as given, and the cache holds one
 * reference to each; a test plays the part of a user by calling retain. From there the ways out
 * differ: a purge spares entries with other holders, while removal by path or of everything drops
 * the cache's reference regardless. Failed loads answer null and log a line.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/skeleton/SkeletonTestSupport.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"
#include "toolkit/skeleton/QelSkeletonData.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

using skeleton_test::kGirlAtlas;
using skeleton_test::kGirlJson;

namespace {

class QelSkeletonDataCacheTest : public ::testing::Test {
protected:
    // The atlas page is registered as a texture before any load, so that the atlases can find it
    // without a picture file.
    void SetUp() override { page = skeleton_test::registerPicture("girl.png", 32, 32); }
    void TearDown() override {
        // The cache is a singleton and outlives the fixture; entries left in it would upset the
        // next test's counts.
        cache->removeAllSkeletonData();
        skeleton_test::clearPictures();
    }

    EngineHarness harness;
    // Declared after the harness, so this reference is let go before the engine is taken down.
    engine::RefPtr<engine::Texture2D> page;
    QelSkeletonDataCache* cache = QelSkeletonDataCache::getInstance();
};

TEST_F(QelSkeletonDataCacheTest, LoadsOnceAndSharesTheEntry) {
    QelSkeletonData* first = cache->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getSkeletonData(), nullptr);
    EXPECT_NE(first->getSkeletonData()->findAnimation("idle"), nullptr);
    // A path already in the map is answered before the atlas name matters, so even an atlas that
    // does not exist gives the first entry. The count stays 1 because adding hands out no
    // reference; a caller that keeps the data must retain it.
    EXPECT_EQ(cache->addSkeletonData(kGirlJson.c_str(), "not-read.atlas"), first);
    EXPECT_EQ(cache->getSkeletonData(kGirlJson.c_str()), first);
    EXPECT_EQ(cache->getSkeletonDataCount(), 1u);
    EXPECT_EQ(first->getReferenceCount(), 1u);
}

TEST_F(QelSkeletonDataCacheTest, AnotherSpellingOfThePathIsAnotherEntry) {
    // "/./" leads to the same file, but the path is not normalised before the lookup, so the file
    // is loaded a second time under its own key.
    std::string respelled = std::string(SKELETON_FIXTURES) + "/./girl.json";
    QelSkeletonData* first = cache->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str());
    QelSkeletonData* second = cache->addSkeletonData(respelled.c_str(), kGirlAtlas.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(cache->getSkeletonDataCount(), 2u);
}

TEST_F(QelSkeletonDataCacheTest, GetDoesNotLoad) {
    EXPECT_EQ(cache->getSkeletonData(kGirlJson.c_str()), nullptr);
    EXPECT_EQ(cache->getSkeletonData(nullptr), nullptr);
    EXPECT_EQ(cache->getSkeletonDataCount(), 0u);
}

// One failing load: the test's name suffix, the two paths and the text expected in the log after
// the common prefix.
struct BadLoad {
    const char* name;
    std::string skeletonFile;
    std::string atlasFile;
    std::string expectedLine;
};

class QelSkeletonDataCacheBadLoadTest : public QelSkeletonDataCacheTest,
                                        public ::testing::WithParamInterface<BadLoad> {};

TEST_P(QelSkeletonDataCacheBadLoadTest, AnswersNullWithOneLineAndLeavesTheMapAlone) {
    const BadLoad& bad = GetParam();
    // A good entry goes in first, so a count of 1 at the end shows that the failure neither added
    // nor removed anything. The log capture starts after it and sees only the failing load.
    ASSERT_NE(cache->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str()), nullptr);
    LogCapture log;
    EXPECT_EQ(cache->addSkeletonData(bad.skeletonFile.c_str(), bad.atlasFile.c_str()), nullptr);
    EXPECT_EQ(log.count(std::string("QelUtils: addSkeletonData: ") + bad.expectedLine), 1u)
        << ::testing::PrintToString(log.lines());
    EXPECT_EQ(cache->getSkeletonDataCount(), 1u);
    EXPECT_EQ(cache->getSkeletonData(bad.skeletonFile.c_str()), nullptr);
}

const std::string kFixtures = SKELETON_FIXTURES;

// The cases fail at different steps: opening the atlas, reading the skeleton file, parsing it, and
// having no skeleton name at all. The function at the end turns `name` into the test's suffix, so
// names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, QelSkeletonDataCacheBadLoadTest,
    ::testing::Values(  // the skeleton files are never read when the atlas fails
        BadLoad{"MissingAtlas", kFixtures + "/other.json", kFixtures + "/missing.atlas",
                "create spine atlas failed: " + kFixtures + "/other.json, " + kFixtures +
                    "/missing.atlas"},
        BadLoad{"MissingSkeleton", kFixtures + "/missing.json", kFixtures + "/girl.atlas",
                "create spine read skeleton data file error: skeleton file missing or empty, " +
                    kFixtures + "/missing.json"},
        BadLoad{"MalformedSkeleton", kFixtures + "/broken.json", kFixtures + "/girl.atlas",
                "create spine read skeleton data file error: invalid JSON"},
        BadLoad{"NoSkeletonName", "", kFixtures + "/girl.atlas", "create spine data failed: , "}),
    [](const ::testing::TestParamInfo<BadLoad>& info) { return std::string(info.param.name); });

// A parse error is logged twice: once with its reason, as in the cases above, and once with the
// two paths.
TEST_F(QelSkeletonDataCacheTest, MalformedSkeletonAlsoReportsThatNoDataWasMade) {
    LogCapture log;
    std::string broken = std::string(SKELETON_FIXTURES) + "/broken.json";
    EXPECT_EQ(cache->addSkeletonData(broken.c_str(), kGirlAtlas.c_str()), nullptr);
    EXPECT_EQ(log.count("create spine data failed: " + broken + ", " + kGirlAtlas), 1u);
}

TEST_F(QelSkeletonDataCacheTest, PurgeKeepsEntriesSomeoneStillUses) {
    std::string respelled = std::string(SKELETON_FIXTURES) + "/./girl.json";
    QelSkeletonData* used = cache->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str());
    ASSERT_NE(cache->addSkeletonData(respelled.c_str(), kGirlAtlas.c_str()), nullptr);
    // Now at 2 references while the respelled entry is at 1, so the purge takes only the other.
    // After the release both conditions are equal and the second purge empties the map.
    used->retain();
    cache->removeUnusedSkeletonData();
    EXPECT_EQ(cache->getSkeletonData(kGirlJson.c_str()), used);
    EXPECT_EQ(cache->getSkeletonData(respelled.c_str()), nullptr);
    used->release();
    cache->removeUnusedSkeletonData();
    EXPECT_EQ(cache->getSkeletonDataCount(), 0u);
}

TEST_F(QelSkeletonDataCacheTest, RemovedEntryLivesOnForItsUsers) {
    QelSkeletonData* data = cache->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str());
    data->retain();
    cache->removeSkeletonData(kGirlJson.c_str());
    EXPECT_EQ(cache->getSkeletonData(kGirlJson.c_str()), nullptr);
    // The cache's reference is gone and the test's own is the last, so the data stays readable
    // until the release below, which frees it.
    EXPECT_EQ(data->getReferenceCount(), 1u);
    EXPECT_NE(data->getSkeletonData()->findSlot("head"), nullptr);
    data->release();
}

TEST_F(QelSkeletonDataCacheTest, RemovingUnknownPathsChangesNothing) {
    ASSERT_NE(cache->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str()), nullptr);
    cache->removeSkeletonData("nobody.json");
    cache->removeSkeletonData(nullptr);
    EXPECT_EQ(cache->getSkeletonDataCount(), 1u);
}

// Unlike a purge, this does not look at the reference count: the entry leaves the map at 2, and
// the remaining reference is the test's to release.
TEST_F(QelSkeletonDataCacheTest, RemoveAllEmptiesTheMapEvenForUsedEntries) {
    QelSkeletonData* data = cache->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str());
    data->retain();
    cache->removeAllSkeletonData();
    EXPECT_EQ(cache->getSkeletonDataCount(), 0u);
    EXPECT_EQ(data->getReferenceCount(), 1u);
    data->release();
}

}  // namespace
