/*
 * Plays short animations on a two-bone skeleton and checks two results: the arm's pose and the
 * listener calls. The fixture builds the skeleton, the mix table and the state from one loaded
 * JSON document, and its listener appends to a shared list of notes. Tests queue or set
 * animations, advance time by chosen steps, then compare pose and notes. Because the keys run
 * linearly over one second, expected values follow directly from the track time and the mix
 * weight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSkeletons.h"
#include "spine/AnimationState.h"
#include "spine/AnimationStateData.h"
#include "spine/Event.h"
#include "spine/EventData.h"
#include "spine/Skeleton.h"

using namespace spine;
using spine::test::load;

namespace {

// "turn": 0 to 100 degrees over 1 s with a "step" event at 0.5 s. "still": rotation 0 held.
// "right": rotation 90 held. "slide": x 0 to 100 over 1 s. "hat": shows "other" on slot a.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "a", "bone": "root", "attachment": "hat"}],
  "skins": [{"name": "default", "attachments": {
    "a": {"hat": {"path": "hat-red"}, "other": {"path": "hat-blue"}}}}],
  "events": {"step": {"int": 1}},
  "animations": {
    "turn": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}},
             "events": [{"time": 0.5, "name": "step", "string": "mid"}]},
    "still": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}},
    "right": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 90}, {"time": 1, "angle": 90}]}}},
    "slide": {"bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 100}]}}},
    "hat": {"slots": {"a": {"attachment": [{"time": 0, "name": "other"}]}},
            "bones": {"arm": {"rotate": [{"time": 0.5, "angle": 0}]}}}
  }
})";

// One listener call, reduced to values. The names are held as strings, so a note stays readable
// after its entry is disposed, and the defaulted equality lets whole lists be compared for
// content, order and count.
struct Note {
    int track;
    EventType type;
    std::string animation;
    std::string event;
    int loopCount;
    bool operator==(const Note&) const = default;
};

// Lets GoogleTest print notes when a comparison fails, for example "0:complete:turn::1". The name
// table is indexed by the enum's integer value, so its order has to follow EventType.
std::ostream& operator<<(std::ostream& out, const Note& n) {
    static const char* kNames[] = {"start", "interrupt", "end", "complete", "dispose", "event"};
    return out << n.track << ":" << kNames[static_cast<int>(n.type)] << ":" << n.animation << ":"
               << n.event << ":" << n.loopCount;
}

// Each object is built from those declared above it, so destruction in reverse order removes the
// state first and the loaded data last. Keep that order when adding members.
class AnimationStateTest : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so no test runs on null pointers
    // after a failed load.
    void SetUp() override {
        loaded = load(kSkeleton);
        ASSERT_TRUE(loaded.data) << loaded.error;
        skeleton = std::make_unique<Skeleton>(*loaded.data);
        stateData = std::make_unique<AnimationStateData>(*loaded.data);
        state = std::make_unique<AnimationState>(*stateData);
        state->setListener([this](int track, EventType type, TrackEntry* entry, const Event* event,
                                  int loopCount) {
            // Only event calls carry an Event; other types leave the text empty. The key at 0.5 s
            // gives "step=mid", its name joined to the string set on that key.
            notes.push_back({track, type, entry->getAnimation()->getName(),
                             event ? event->data->name + "=" + event->stringValue : "", loopCount});
        });
    }

    // One frame: update moves the track times, then apply writes the pose. The skeleton is not
    // reset in between, so whatever the animations leave untouched carries over to the next step.
    void step(float seconds) {
        state->update(seconds);
        state->apply(*skeleton);
    }
    float armRotation() const { return skeleton->findBone("arm")->pose.rotation; }
    float armX() const { return skeleton->findBone("arm")->pose.x; }
    std::vector<Note> notesOf(EventType type) const {
        std::vector<Note> found;
        for (const Note& n : notes) {
            if (n.type == type) found.push_back(n);
        }
        return found;
    }

    test::Loaded loaded;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationStateData> stateData;
    std::unique_ptr<AnimationState> state;
    std::vector<Note> notes;
};

}  // namespace

TEST_F(AnimationStateTest, EventFiresOncePerLoopAndCompleteCountsLoops) {
    state->setAnimation(0, "turn", true);
    // The steps of 0.25 are exact in binary, so frames land precisely on the event times 0.5 and
    // 1.5 and on the loop ends 1.0 and 2.0. A key on a frame boundary must fire in one of the two
    // neighbouring frames, not both.
    for (int i = 0; i < 8; ++i) step(0.25f);  // two loops in small steps
    using Notes = std::vector<Note>;
    EXPECT_EQ(notesOf(EventType::Event), (Notes{{0, EventType::Event, "turn", "step=mid", 0},
                                                {0, EventType::Event, "turn", "step=mid", 0}}));
    EXPECT_EQ(notesOf(EventType::Complete), (Notes{{0, EventType::Complete, "turn", "", 1},
                                                   {0, EventType::Complete, "turn", "", 2}}));
}

TEST_F(AnimationStateTest, BigStepAcrossALoopBoundaryFiresEachEventOnceInOrder) {
    state->setAnimation(0, "turn", true);
    step(0.6f);  // passes the event
    notes.clear();
    step(0.8f);  // 0.6 -> 1.4: loop boundary, but the event at 0.5 of loop 2 is not reached
    using Notes = std::vector<Note>;
    EXPECT_EQ(notes, (Notes{{0, EventType::Complete, "turn", "", 1}}));
    notes.clear();
    step(2.2f);  // 1.4 -> 3.6: events at 1.5 and 2.5 and 3.5, completes at 2 and 3
    EXPECT_EQ(notes, (Notes{{0, EventType::Event, "turn", "step=mid", 0},
                            {0, EventType::Complete, "turn", "", 2},
                            {0, EventType::Event, "turn", "step=mid", 0},
                            {0, EventType::Complete, "turn", "", 3},
                            {0, EventType::Event, "turn", "step=mid", 0}}));
    // Track time 3.6 is 0.6 s into the fourth loop, hence 60 degrees.
    EXPECT_NEAR(armRotation(), 60, 1e-3);
}

TEST_F(AnimationStateTest, NonLoopingAnimationCompletesOnceAndHoldsItsLastPose) {
    state->setAnimation(0, "turn", false);
    // Track time runs through 0.75, 1.5 and 2.25 s. The first step passes the event, the second
    // the end, and the third shows that neither is reported again.
    step(0.75f);
    step(0.75f);
    step(0.75f);
    EXPECT_EQ(notesOf(EventType::Complete).size(), 1u);
    EXPECT_EQ(notesOf(EventType::Event).size(), 1u);
    EXPECT_NEAR(armRotation(), 100, 1e-3);
    EXPECT_TRUE(state->getCurrent(0)->isComplete());
}

TEST_F(AnimationStateTest, MixCrossfadesOverItsDuration) {
    ASSERT_TRUE(stateData->setMix("still", "right", 0.1f));
    EXPECT_FALSE(stateData->setMix("still", "missing", 0.1f));
    state->setAnimation(0, "still", true);
    step(0.2f);
    TrackEntry* entry = state->setAnimation(0, "right", true);
    EXPECT_FLOAT_EQ(entry->getMixDuration(), 0.1f);
    struct Sample {
        float delta;
        float rotation;
    };
    // The zero step shows weight 0, so the old pose still stands. At half of the 0.1 s mix the arm
    // is at 0.5 * 90 = 45 degrees, and at the full 0.1 s the old entry ends.
    for (const Sample& s : {Sample{0, 0}, Sample{0.05f, 45}, Sample{0.05f, 90}}) {
        step(s.delta);
        EXPECT_NEAR(armRotation(), s.rotation, 1e-3) << "after " << s.delta;
    }
    using Notes = std::vector<Note>;
    EXPECT_EQ(notesOf(EventType::End), (Notes{{0, EventType::End, "still", "", 0}}));
    EXPECT_EQ(state->getCurrent(0)->getMixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, MixFadesPropertiesOnlyTheOldAnimationKeysBackToSetup) {
    stateData->setDefaultMix(0.2f);
    state->setAnimation(0, "turn", false);
    step(1.0f);
    // Slide has no rotation key, so without the fade back to setup the arm would stay at turn's
    // 100 degrees.
    state->setAnimation(0, "slide", false);
    step(0.1f);
    EXPECT_NEAR(armRotation(), 50, 1e-3);  // half way back from 100 to the setup 0
    EXPECT_NEAR(armX(), 5, 1e-3);          // half way in towards slide's 10 at 0.1 s
    step(0.1f);
    EXPECT_NEAR(armRotation(), 0, 1e-3);
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenTheCurrentOneEnds) {
    state->setAnimation(0, "turn", false);
    TrackEntry* queued = state->addAnimation(0, "slide", false, 0);
    // A delay of 0 asks for a start at the end of the entry before it, which for the one-second
    // turn resolves to 1.0.
    EXPECT_FLOAT_EQ(queued->getDelay(), 1.0f);
    step(0.9f);
    EXPECT_EQ(state->getCurrent(0)->getAnimation()->getName(), "turn");
    // The old entry's final pose is shown once before the queued one takes over.
    step(0.2f);
    EXPECT_EQ(state->getCurrent(0)->getAnimation()->getName(), "turn");
    EXPECT_NEAR(armRotation(), 100, 1e-3);
    // The track reaches 1.2 s, which is 0.2 s beyond the queued start. That excess is handed to
    // the new entry as its track time, so no time is lost and x is already 20.
    step(0.1f);
    EXPECT_EQ(state->getCurrent(0), queued);
    EXPECT_NEAR(queued->getTrackTime(), 0.2f, 1e-5);
    EXPECT_NEAR(armX(), 20, 1e-3);
    using Notes = std::vector<Note>;
    EXPECT_EQ(notesOf(EventType::Start),
              (Notes{{0, EventType::Start, "turn", "", 0}, {0, EventType::Start, "slide", "", 0}}));
    // Ending by the queue is no interruption.
    EXPECT_TRUE(notesOf(EventType::Interrupt).empty());
}

TEST_F(AnimationStateTest, QueueDelayAccountsForLoopsAndMixDuration) {
    stateData->setMix("turn", "slide", 0.25f);
    state->setAnimation(0, "turn", true);
    step(1.5f);
    // Looping: after the loop under way (at 2 s), started early by the mix.
    TrackEntry* queued = state->addAnimation(0, "slide", false, 0);
    EXPECT_FLOAT_EQ(queued->getDelay(), 1.75f);
    // A positive delay is kept as given, with no adjustment for loops or mixes.
    TrackEntry* later = state->addAnimation(0, "turn", false, 0.5f);
    EXPECT_FLOAT_EQ(later->getDelay(), 0.5f);
    // At 1.8 s the track is past the 1.75 s start, yet turn stays current for this frame. The next
    // step makes the switch, with the 0.25 s mix still running.
    step(0.3f);
    EXPECT_EQ(state->getCurrent(0)->getAnimation()->getName(), "turn");
    step(0.1f);
    EXPECT_EQ(state->getCurrent(0), queued);
    EXPECT_NE(queued->getMixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, ReversePlayRunsBackwardsAndWrapsWhenLooping) {
    state->setAnimation(0, "slide", true);
    step(0.75f);
    state->setTimeScale(-1);
    // Negative time scale takes the track from 0.75 back to 0.25 s, short of the loop start, so
    // nothing completes yet.
    step(0.5f);
    EXPECT_NEAR(armX(), 25, 1e-3);
    EXPECT_TRUE(notesOf(EventType::Complete).empty());
    step(0.5f);  // through the start: wraps to the end of the previous loop
    // Track time is now -0.25, which wraps to 0.75 s within the loop, and crossing zero counts as
    // one completion.
    EXPECT_NEAR(armX(), 75, 1e-3);
    EXPECT_EQ(notesOf(EventType::Complete).size(), 1u);
}

TEST_F(AnimationStateTest, ReversePlayFiresEventsAndCompletesAtTheStart) {
    TrackEntry* entry = state->setAnimation(0, "turn", false);
    step(0.99f);
    // Drops the start note and the event fired on the way forward, so the counts below belong to
    // reverse play alone.
    notes.clear();
    entry->setTimeScale(-1);
    step(0.3f);
    EXPECT_NEAR(armRotation(), 69, 1e-3);
    EXPECT_EQ(notesOf(EventType::Event).size(), 0u);
    // Goes from 0.69 to 0.39 s and so crosses the event at 0.5 backwards.
    step(0.3f);
    EXPECT_EQ(notesOf(EventType::Event).size(), 1u);
    // Would reach -0.11 s; without looping the pose holds at the first key, and arriving at the
    // start is what completes the entry.
    step(0.5f);
    EXPECT_NEAR(armRotation(), 0, 1e-3);
    EXPECT_EQ(notesOf(EventType::Complete).size(), 1u);
}

TEST_F(AnimationStateTest, ListenersSeeTheLifeCycleInOrder) {
    std::vector<EventType> entryTypes;
    TrackEntry* first = state->setAnimation(1, "turn", false);
    // Attached after setAnimation has already reported the start, which is why entryTypes begins
    // with Interrupt while the state's own listener also sees Start.
    first->setListener([&](int track, EventType type, TrackEntry*, const Event*, int) {
        EXPECT_EQ(track, 1);
        entryTypes.push_back(type);
    });
    step(0.1f);
    state->setAnimation(1, "slide", false);
    step(0.1f);
    // Clearing ends and disposes the entry without an interrupt, unlike replacing it.
    state->clearTrack(1);
    EXPECT_EQ(state->getCurrent(1), nullptr);
    using Types = std::vector<EventType>;
    EXPECT_EQ(entryTypes, (Types{EventType::Interrupt, EventType::End, EventType::Dispose}));
    using Notes = std::vector<Note>;
    EXPECT_EQ(notes, (Notes{{1, EventType::Start, "turn", "", 0},
                            {1, EventType::Interrupt, "turn", "", 0},
                            {1, EventType::End, "turn", "", 0},
                            {1, EventType::Dispose, "turn", "", 0},
                            {1, EventType::Start, "slide", "", 0},
                            {1, EventType::End, "slide", "", 0},
                            {1, EventType::Dispose, "slide", "", 0}}));
}

TEST_F(AnimationStateTest, ListenerMayStartAnotherAnimationOnComplete) {
    state->setListener([this](int track, EventType type, TrackEntry* entry, const Event*, int) {
        // This listener replaces the recording one and changes the track from inside a callback.
        // The name check limits the restart to turn, so slide's own completion would not start it
        // again.
        if (type == EventType::Complete && entry->getAnimation()->getName() == "turn") {
            state->setAnimation(track, "slide", false);
        }
    });
    state->setAnimation(0, "turn", false);
    step(1.0f);
    EXPECT_EQ(state->getCurrent(0)->getAnimation()->getName(), "slide");
    // The x of 50 shows that slide began at time 0 and was not advanced by the step that created
    // it.
    step(0.5f);
    EXPECT_NEAR(armX(), 50, 1e-3);
}

TEST_F(AnimationStateTest, HigherTracksOverrideAndEmptyAnimationFadesOut) {
    state->setAnimation(0, "still", true);
    state->setAnimation(1, "right", true);
    step(0.1f);
    EXPECT_NEAR(armRotation(), 90, 1e-3);
    state->setEmptyAnimation(1, 0.2f);
    // Halfway through the 0.2 s fade, track 1 keeps half its weight: 90 * 0.5 = 45 over track 0's
    // rotation of 0.
    step(0.1f);
    EXPECT_NEAR(armRotation(), 45, 1e-3);
    step(0.1f);
    EXPECT_NEAR(armRotation(), 0, 1e-3);
}

TEST_F(AnimationStateTest, AttachmentKeysOfTheNewAnimationApplyAtOnceWhenMixing) {
    stateData->setDefaultMix(0.5f);
    state->setAnimation(0, "still", true);
    step(0.1f);
    state->setAnimation(0, "hat", false);
    // The mix is at 0.1 of 0.5 s, but a picture cannot be blended, so the new one shows even at
    // this low weight.
    step(0.1f);
    ASSERT_TRUE(skeleton->findSlot("a")->getAttachment());
    EXPECT_EQ(skeleton->findSlot("a")->getAttachment()->getName(), "other");
}

TEST_F(AnimationStateTest, TimeScalesMultiplyAndUnknownNamesGiveNoEntry) {
    EXPECT_EQ(state->setAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(state->addAnimation(0, "missing", false, 0), nullptr);
    TrackEntry* entry = state->setAnimation(0, "slide", false);
    entry->setTimeScale(0.5f);
    state->setTimeScale(2);
    // Both scales apply: 0.3 * 0.5 * 2 = 0.3 s of track time.
    step(0.3f);
    EXPECT_NEAR(entry->getTrackTime(), 0.3f, 1e-5);
    EXPECT_NEAR(armX(), 30, 1e-3);
}

TEST_F(AnimationStateTest, HugeStepsReplayOnlyTheLastLoopsAndKeepTheRightPose) {
    state->setAnimation(0, "turn", true);
    step(0.1f);
    notes.clear();
    // As reverse play starts a looping animation: run it far ahead, then backwards.
    step(10000 - 0.01f - 0.1f);
    // The step spans almost 10000 loops; the bound keeps listeners from being called for each of
    // them, while the last completion still carries the true loop count.
    EXPECT_LE(notesOf(EventType::Event).size(), 5u);
    EXPECT_LE(notesOf(EventType::Complete).size(), 5u);
    EXPECT_EQ(notesOf(EventType::Complete).back().loopCount, 9999);
    state->setTimeScale(-1);
    step(0.49f);
    // Back from 9999.99 to 9999.5 s, the middle of a loop. The tolerance is wide because floats
    // near 10000 lie about 0.001 s apart, which is 0.1 degrees here.
    EXPECT_NEAR(armRotation(), 50, 0.1);
}

TEST_F(AnimationStateTest, ReplacingAMixingEntryEndsTheOneItFadedFrom) {
    stateData->setDefaultMix(0.5f);
    state->setAnimation(0, "still", true);
    step(0.1f);
    state->setAnimation(0, "right", true);
    step(0.1f);
    // Still is only 0.1 s into its 0.5 s fade when right is replaced too. It ends at once, without
    // another step, so an entry fades from one predecessor rather than a growing chain.
    TrackEntry* latest = state->setAnimation(0, "slide", true);
    using Notes = std::vector<Note>;
    EXPECT_EQ(notesOf(EventType::End), (Notes{{0, EventType::End, "still", "", 0}}));
    ASSERT_NE(latest->getMixingFrom(), nullptr);
    EXPECT_EQ(latest->getMixingFrom()->getAnimation()->getName(), "right");
    EXPECT_EQ(latest->getMixingFrom()->getMixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, AnimationAddedToAnEmptyTrackWaitsForItsDelay) {
    TrackEntry* entry = state->addAnimation(0, "slide", false, 0.5f);
    step(0.4f);
    EXPECT_NEAR(armX(), 0, 1e-3);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    // With nothing before it, the entry counts its delay from when it was added: 0.6 s elapsed
    // minus 0.5 leaves 0.1 s of play.
    step(0.2f);
    EXPECT_NEAR(entry->getTrackTime(), 0.1f, 1e-5);
    EXPECT_NEAR(armX(), 10, 1e-3);
}
