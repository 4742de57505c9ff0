/*
 * Plays the fixture skeleton's "idle" and "wave" animations on a node in a stepped scene and
 * compares names, times, speeds and events with known values. Nodes made from files share their
 * data through the singleton cache, and reference counts show who holds it. The play tests start
 * an entry, step the harness by seconds and read the entry or the node back. The node answers two
 * questions about a track: what is on it now, and what was last started there.
 */
#include <string>
#include <vector>

#include "spine/Animation.h"
#include "spine/AnimationStateData.h"
#include "spine/EventTimeline.h"
#include "tests/skeleton/SkeletonNodeTest.h"
#include "tests/support/LogCapture.h"

using skeleton_test::kGirlAtlas;
using skeleton_test::kGirlJson;

namespace {

class QelSkeletonCreation : public SkeletonNodeTest {};

TEST_F(QelSkeletonCreation, NodesOfOneFileShareTheCacheEntryUntilAPurgeAfterTheyGo) {
    QelSkeletonAnimation* first = addGirl();
    QelSkeletonAnimation* second = addGirl();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    QelSkeletonData* shared = first->getQelSkeletonData();
    EXPECT_EQ(second->getQelSkeletonData(), shared);
    EXPECT_EQ(QelSkeletonDataCache::getInstance()->getSkeletonData(kGirlJson.c_str()), shared);
    // One reference is the cache's and each node holds one. The purge that follows drops only
    // entries the cache alone still holds, so at 3 this one stays.
    EXPECT_EQ(shared->getReferenceCount(), 3u);

    QelSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    EXPECT_EQ(QelSkeletonDataCache::getInstance()->getSkeletonDataCount(), 1u);

    scene->removeAllChildren();
    harness.stepFrames(1);
    // Back at 1, only the cache holds the entry. The next purge takes that last reference, so
    // `shared` must not be read after it.
    EXPECT_EQ(shared->getReferenceCount(), 1u);
    QelSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    EXPECT_EQ(QelSkeletonDataCache::getInstance()->getSkeletonDataCount(), 0u);

    ASSERT_NE(addGirl(), nullptr);
    EXPECT_NE(QelSkeletonDataCache::getInstance()->getSkeletonData(kGirlJson.c_str()), nullptr);
}

TEST_F(QelSkeletonCreation, FileFormsRecordTheirFileNames) {
    std::string base = std::string(SKELETON_FIXTURES) + "/girl";
    // A single path without an extension stands for both files: the skeleton and atlas names are
    // derived from it. The data comes from the cache, so the node does not own it.
    QelSkeletonAnimation* girl = QelSkeletonAnimation::createWithFile(base.c_str());
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->getSkeletonDataFile(), kGirlJson);
    EXPECT_EQ(girl->getAtlasFile(), kGirlAtlas);
    EXPECT_FALSE(girl->isOwnsSkeletonData());
    EXPECT_EQ(girl->getQelInstanceType(), QelBase::kInstanceSkeletonAnimation);
    EXPECT_EQ(QelBase::convertToQelBase(girl), static_cast<QelBase*>(girl));
    EXPECT_TRUE(girl->isCascadeOpacityEnabled());
    EXPECT_TRUE(girl->isCascadeColorEnabled());
}

TEST_F(QelSkeletonCreation, FailuresGiveNoNode) {
    LogCapture log;
    EXPECT_EQ(QelSkeletonAnimation::createWithFile("nobody.json", "nobody.atlas"), nullptr);
    EXPECT_EQ(QelSkeletonAnimation::createWithFile(nullptr, nullptr), nullptr);
    // The casts pick one of the two pointer overloads; a bare nullptr would be ambiguous.
    EXPECT_EQ(QelSkeletonAnimation::createWithData(static_cast<QelSkeletonData*>(nullptr)),
              nullptr);
    EXPECT_EQ(QelSkeletonAnimation::createWithData(static_cast<spine::SkeletonData*>(nullptr)),
              nullptr);
    EXPECT_EQ(log.count("create spine atlas failed: nobody.json, nobody.atlas"), 1u);
}

// Given a ready atlas, the node makes skeleton data of its own instead of taking the cached entry.
// It therefore has no shared data to name, and the entry whose atlas it borrows stays at one
// reference, the cache's.
TEST_F(QelSkeletonCreation, OverAnAtlasTheNodeOwnsItsData) {
    QelSkeletonData* data =
        QelSkeletonDataCache::getInstance()->addSkeletonData(kGirlJson.c_str(), kGirlAtlas.c_str());
    ASSERT_NE(data, nullptr);
    QelSkeletonAnimation* girl =
        QelSkeletonAnimation::createWithFile(kGirlJson.c_str(), *data->getAtlas(), 1);
    ASSERT_NE(girl, nullptr);
    EXPECT_TRUE(girl->isOwnsSkeletonData());
    EXPECT_EQ(girl->getQelSkeletonData(), nullptr);
    EXPECT_EQ(data->getReferenceCount(), 1u);
}

class QelSkeletonPlay : public SkeletonNodeTest {
protected:
    void SetUp() override {
        SkeletonNodeTest::SetUp();
        girl = addGirl();
        // A fatal failure in SetUp keeps the test body from running, so the tests below use `girl`
        // without checking it.
        ASSERT_NE(girl, nullptr);
    }
    QelSkeletonAnimation* girl = nullptr;
};

TEST_F(QelSkeletonPlay, UnknownNamesGiveNoEntry) {
    EXPECT_EQ(girl->playAnimation("dance", true, 0), nullptr);
    EXPECT_EQ(girl->playAnimation(nullptr, true, 0), nullptr);
    EXPECT_EQ(girl->addAnimation("dance", true, 0, 0), nullptr);
    EXPECT_EQ(girl->playAnimationReverse("dance", false), nullptr);
    EXPECT_EQ(girl->getAnimation("dance"), nullptr);
    EXPECT_EQ(girl->getEvent("wink"), nullptr);
    // The refused calls above must leave no name behind on track 0.
    EXPECT_EQ(girl->getPlayingAnimationName(0), "");
    EXPECT_EQ(girl->getAnimationName(0), "");
}

// Reverse play is a node time scale of -1 with the entry placed just before its end: from 1.99,
// half a second leads to 1.49. A later forward play has to put the scale back to 1, or its new
// entry would run below zero instead of reaching 0.5.
TEST_F(QelSkeletonPlay, ReversePlayRunsBackFromTheEndAndPlayGoesForwardAgain) {
    spine::TrackEntry* entry = girl->playAnimationReverse("wave", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(girl->getTimeScale(), -1.0f);
    EXPECT_NEAR(entry->getTrackTime(), 1.99f, 1e-4f);
    harness.step(0.5);
    EXPECT_NEAR(entry->getTrackTime(), 1.49f, 0.02f);

    spine::TrackEntry* forward = girl->playAnimation("wave", false, 0);
    ASSERT_NE(forward, nullptr);
    EXPECT_FLOAT_EQ(girl->getTimeScale(), 1.0f);
    harness.step(0.5);
    EXPECT_NEAR(forward->getTrackTime(), 0.5f, 0.02f);
}

TEST_F(QelSkeletonPlay, LoopingReversePlayStartsManyLoopsIn) {
    spine::TrackEntry* entry = girl->playAnimationReverse("idle", true);
    ASSERT_NE(entry, nullptr);
    // A looping entry cannot start at the end of its first pass, as it would soon run below zero.
    // Starting above 9000 s leaves more than two hours of backward play at normal speed.
    EXPECT_GT(entry->getTrackTime(), 9000.0f);
    EXPECT_FLOAT_EQ(girl->getTimeScale(), -1.0f);
}

TEST_F(QelSkeletonPlay, NamesOfAnEndedAnimationStayAnswered) {
    girl->playAnimation("idle", false, 0);
    // Long enough for "idle" to end. The finished entry stays on its track and keeps answering
    // until stopAnimation clears it; the last started name outlives even that.
    harness.step(1.5);
    EXPECT_TRUE(girl->isSkeletonAniCompleted(0));
    EXPECT_EQ(girl->getPlayingAnimationName(0), "idle");
    girl->stopAnimation(0);
    EXPECT_EQ(girl->getPlayingAnimationName(0), "");
    EXPECT_EQ(girl->getAnimationName(0), "idle");
}

TEST_F(QelSkeletonPlay, LastStartedAnimationIsKeptPerTrack) {
    girl->playAnimation("idle", true, 0);
    girl->playAnimation("wave", true, 1);
    harness.stepFrames(1);
    EXPECT_EQ(girl->getAnimationName(0), "idle");
    EXPECT_EQ(girl->getAnimationName(1), "wave");
    // Queued behind the looping "idle" with no delay, "wave" takes over when the current pass
    // ends, which happens within 1.1 s. Only then does the recorded name change.
    girl->addAnimation("wave", false, 0, 0);
    harness.step(1.1);
    EXPECT_EQ(girl->getAnimationName(0), "wave");
    girl->stopAllAnimation();
    EXPECT_EQ(girl->getAnimationName(1), "wave");
    EXPECT_EQ(girl->getAnimationName(2), "");
}

TEST_F(QelSkeletonPlay, ListenerHearsNotificationsBeforeTheNodeRecordsThem) {
    std::vector<std::string> heard;
    girl->setListener([&](int track, spine::EventType type, spine::TrackEntry*,
                          const spine::Event* event, int) {
        if (type == spine::EventType::Start) {
            // The name is read inside the callback on purpose. It is still empty there, which
            // gives "start 0 " with its trailing space, because the node records the name after
            // the listener returns.
            heard.push_back("start " + std::to_string(track) + " " + girl->getAnimationName(track));
        }
        if (type == spine::EventType::Event) heard.push_back("event " + event->data->name);
    });
    girl->playAnimation("idle", false, 0);
    // 0.3 s lies past the "step" key at 0.25 and before the first "blink" at 0.5, so exactly one
    // event is heard.
    harness.step(0.3);
    EXPECT_EQ(heard, (std::vector<std::string>{"start 0 ", "event step"}));
    EXPECT_EQ(girl->getAnimationName(0), "idle");
}

TEST_F(QelSkeletonPlay, CompletionAndLoopQueries) {
    EXPECT_TRUE(girl->isSkeletonAniCompleted(0)) << "an empty track counts as completed";
    EXPECT_FALSE(girl->isAnimationLoop(0));
    girl->playAnimation("idle", true, 1);
    EXPECT_TRUE(girl->isAnimationLoop(1));
    EXPECT_FALSE(girl->isAnimationLoop(0));
    // A track that was never used and a negative index both answer false.
    EXPECT_FALSE(girl->isAnimationLoop(2));
    EXPECT_FALSE(girl->isAnimationLoop(-1));
    EXPECT_FALSE(girl->isSkeletonAniCompleted(1));
    harness.step(1.2);
    EXPECT_TRUE(girl->isSkeletonAniCompleted(1)) << "a loop passed its duration once";
}

TEST_F(QelSkeletonPlay, PauseResumeAndSeek) {
    spine::TrackEntry* entry = girl->playAnimation("wave", false, 0);
    girl->pauseAllAnimation();
    harness.step(0.5);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.0f);
    // The node's speed and the entry's multiply. The entry is paused at once, so it stays at 0
    // although the node runs at 2; resumed at 1, it covers 0.5 * 2 * 1 = 1.0 s in half a second.
    girl->resumeAllAnimation(2);
    girl->pauseAnimation(entry);
    harness.step(0.5);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.0f);
    girl->resumeAnimation(entry, 1);
    harness.step(0.5);
    EXPECT_NEAR(entry->getTrackTime(), 1.0f, 0.04f);
    girl->seekAnimation(entry, 0.25f);
    // Seeking takes effect at once, with no frame in between.
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.25f);
}

TEST_F(QelSkeletonPlay, MixListSetsEveryOrderedPairOfDistinctNames) {
    // The repeated name and the null are there to be skipped: "idle" listed twice must not give it
    // a mix with itself, so that pair stays at 0.
    const char* names[] = {"idle", "wave", "idle", nullptr};
    girl->setAnimationMix(names, 4, 0.3f, 0);
    const spine::AnimationStateData& mixes = girl->getSkeletonAnimation().getStateData();
    const spine::Animation* idle = girl->getAnimation("idle");
    const spine::Animation* wave = girl->getAnimation("wave");
    EXPECT_FLOAT_EQ(mixes.getMix(idle, wave), 0.3f);
    EXPECT_FLOAT_EQ(mixes.getMix(wave, idle), 0.3f);
    EXPECT_FLOAT_EQ(mixes.getMix(idle, idle), 0.0f);
}

// Index of the first timeline that holds events, or -1 when there is none.
int eventTimelineIndex(const spine::Animation& animation) {
    const auto& timelines = animation.getTimelines();
    for (size_t i = 0; i < timelines.size(); ++i) {
        if (dynamic_cast<const spine::EventTimeline*>(timelines[i].get())) return int(i);
    }
    return -1;
}

// One lookup and its answer in seconds, -1 for not found. A null stringValue accepts any string;
// the two flags limit the search to one timeline, and with neither set all are searched.
struct EventTimeCase {
    const char* eventName;
    const char* stringValue;
    bool onlyEventTimeline;
    bool onlyOtherTimeline;
    float expected;
};

class QelSkeletonEventTime : public QelSkeletonPlay,
                             public ::testing::WithParamInterface<EventTimeCase> {};

TEST_P(QelSkeletonEventTime, FindsTheFirstMatchingKey) {
    const EventTimeCase& test = GetParam();
    const spine::Animation* idle = girl->getAnimation("idle");
    ASSERT_NE(idle, nullptr);
    int events = eventTimelineIndex(*idle);
    ASSERT_GE(events, 0);
    // `1 - events` swaps 0 and 1, so it names the other timeline only while the event timeline of
    // "idle" is one of the first two. -1 asks for all timelines.
    int timeline = test.onlyEventTimeline ? events : test.onlyOtherTimeline ? 1 - events : -1;
    EXPECT_FLOAT_EQ(girl->getAnimationEventTime(idle, test.eventName, test.stringValue, timeline),
                    test.expected);
}

// "blink" has keys at 0.5 and 0.75: without a string the earlier one wins, while "right" passes
// over it to 0.75. "step" is found at 0.25 in the event timeline and gives -1 when only the other
// one is searched.
INSTANTIATE_TEST_SUITE_P(Keys, QelSkeletonEventTime,
                         ::testing::Values(EventTimeCase{"blink", nullptr, false, false, 0.5f},
                                           EventTimeCase{"blink", "right", false, false, 0.75f},
                                           EventTimeCase{"blink", "up", false, false, -1.0f},
                                           EventTimeCase{"step", nullptr, true, false, 0.25f},
                                           EventTimeCase{"step", nullptr, false, true, -1.0f},
                                           EventTimeCase{"wink", nullptr, false, false, -1.0f},
                                           EventTimeCase{nullptr, nullptr, false, false, -1.0f}));

TEST_F(QelSkeletonPlay, EventTimeOfNoAnimationIsMinusOne) {
    EXPECT_FLOAT_EQ(girl->getAnimationEventTime(nullptr, "blink"), -1.0f);
}

}  // namespace
