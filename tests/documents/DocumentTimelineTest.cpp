// Playing a generation-2 document's animations: clones of the master timeline, ranges,
// trimming, targets, relative moves and nested documents.
#include <string>
#include <vector>

#include "engine/timeline/EventFrame.h"
#include "tests/documents/DocumentFixture.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson.h"

using engine::Vec2;

namespace {

// The sprites are saved away from their first key frames, "mover" at (50, 50) with a frame 0 at
// (0, 0), so a test can tell a saved place from an animated one. The two ranges do not touch: key
// frames of "mover" lie in aniIn and those of "closer" in aniClose. There are four timelines in
// all, and "still" has none.
const char* kAnimated =
    "document game/json/anim.json size=768,1363 duration=60\n"
    "  animation aniIn 0 20\n"
    "  animation aniClose 30 50\n"
    "  sprite mover file=pic/a.png pos=50,50\n"
    "    timeline Position\n"
    "      frame 0 x=0 y=0\n"
    "      frame 20 x=200 y=0\n"
    "  sprite closer file=pic/b.png pos=5,5\n"
    "    timeline Alpha\n"
    "      frame 30 value=255\n"
    "      frame 50 value=0\n"
    "    timeline FrameEvent\n"
    "      frame 40 value=closing\n"
    "    timeline ZOrder\n"
    "      frame 30 value=5 tween=false\n"
    "  sprite still file=pic/c.png pos=9,9\n";

class DocumentTimelineTest : public DocumentFixture {
protected:
    QelLayerJson* layer = nullptr;
    engine::Node* mover = nullptr;
    engine::Node* closer = nullptr;

    // The test framework runs this before each test, so the layer is fresh. The pointers are
    // borrowed from the scene and are not to be released here.
    void SetUp() override {
        layer = build(kAnimated);
        mover = layer->getSubNode("mover");
        closer = layer->getSubNode("closer");
    }
};

TEST_F(DocumentTimelineTest, BuildingShowsFrameZeroAndKeepsTheDocumentPlaces) {
    EXPECT_EQ(mover->getPosition(), Vec2(0, 0));
    EXPECT_EQ(layer->getSubNode("still")->getPosition(), Vec2(9, 9));
    // Frame 0 shows each timeline's first key frame, even one that starts later; the saved
    // z-order keeps the document order.
    EXPECT_EQ(closer->getLocalZOrder(), 5);
    // "closer" is the second of the three sprites and has a saved order of 20. The value 5 from
    // its ZOrder timeline changes the local order but not the saved one.
    EXPECT_EQ(layer->getSubBase("closer")->getSavedZOrder(), 20);
    QelActionTimeline* master = layer->getActionTimeline();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->getTag(), QelActionTimeline::kTag);
    EXPECT_EQ(master->getDuration(), 60);
    // The master is a template: its timelines have no node, and it is the clones that are tied to
    // nodes when they are played.
    for (const auto& timeline : master->getTimelines()) EXPECT_EQ(timeline->getNode(), nullptr);
}

TEST_F(DocumentTimelineTest, ANamedAnimationRunsOnACloneAndEndsOnItsLastFrame) {
    QelActionTimeline* played = layer->playAnimation("aniIn", true, false, nullptr, nullptr);
    ASSERT_NE(played, nullptr);
    EXPECT_NE(played, layer->getActionTimeline());
    EXPECT_EQ(played->getTag(), QelActionTimeline::kTag);
    EXPECT_EQ(layer->getActionByTag(QelActionTimeline::kTag), played);
    // The mover covers 200 in 20 frames, which is 10 a frame, so ten steps bring it to 100.
    harness.stepFrames(10);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 100.0f);
    // These steps make 21 in all, one past the last frame. The extra one lets the clone finish and
    // leave the layer, while the mover stays where frame 20 put it. The master is still at frame 0
    // because it did not run itself.
    harness.stepFrames(11);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 200.0f);
    EXPECT_EQ(layer->getActionByTag(QelActionTimeline::kTag), nullptr);
    harness.stepFrames(5);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 200.0f);
    EXPECT_EQ(layer->getActionTimeline()->getCurrentFrame(), 0);
}

TEST_F(DocumentTimelineTest, DurationsComeFromRangesAndSpeed) {
    // Durations are in seconds at 60 frames a second, so 20 frames take a third of a second. A
    // name the document does not have gives 0.
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("aniIn"), 20.0f / 60.0f);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration(""), 1.0f);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("aniNone"), 0.0f);
    QelLayerJson* fast = build(
        "document game/json/fast.json duration=40 speed=2\n"
        "  animation aniRun 0 30\n"
        "  sprite s file=pic/a.png\n");
    // 30 frames at double speed: 30 / 60 / 2 = 0.25 seconds.
    EXPECT_FLOAT_EQ(fast->getAnimationDuration("aniRun"), 0.25f);
    QelLayerJson* even = build(
        "document game/json/even.json duration=40\n"
        "  animation aniRun 0 30\n"
        "  sprite s file=pic/a.png\n");
    // Without a speed setting the same 30 frames take 30 / 60 = 0.5 seconds.
    EXPECT_FLOAT_EQ(even->getAnimationDuration("aniRun"), 0.5f);
}

TEST_F(DocumentTimelineTest, PlayingOnlyOneAnimationLeavesOtherNodesAlone) {
    // The mover is set by hand to a place no key frame holds, so any timeline that touched it
    // would show.
    mover->setPosition(77, 77);
    layer->playAnimationOnly("aniClose", true, false, nullptr, nullptr);
    harness.stepFrames(10);
    EXPECT_EQ(mover->getPosition(), Vec2(77, 77));
    // Ten steps from frame 30 are halfway to frame 50. Half of 255 is 127.5, which is rounded up
    // to 128.
    EXPECT_EQ(closer->getOpacity(), 128);
    // The full timeline at that range does move the mover to where its timeline ends.
    layer->playAnimation("aniClose", true, false, nullptr, nullptr);
    // One step is enough: the mover's last key frame is at 20, before this range starts, so its
    // value holds from the first frame played.
    harness.stepFrames(1);
    EXPECT_EQ(mover->getPosition(), Vec2(200, 0));
}

TEST_F(DocumentTimelineTest, FramesOnlyDropsKeyFramesOutsideTheRange) {
    QelActionTimeline* played =
        layer->playAnimationFramesOnly("aniIn", true, false, nullptr, nullptr);
    ASSERT_NE(played, nullptr);
    // The key frames of "closer" are at 30, 40 and 50, outside the range 0 to 20, so its three
    // timelines are left empty and dropped. The mover's two frames lie on the ends of the range
    // and are kept. The trimming is done on the clone, and the master keeps all four timelines.
    ASSERT_EQ(played->getTimelines().size(), 1u);
    EXPECT_EQ(played->getTimelines()[0]->getFrames().size(), 2u);
    EXPECT_EQ(layer->getActionTimeline()->getTimelines().size(), 4u);
}

TEST_F(DocumentTimelineTest, LoopingAnimationsFireEventsOncePerPassUntilStopped) {
    std::vector<std::string> events;
    QelActionTimeline* played =
        layer->playAnimation("aniClose", true, true, nullptr, [&](QelActionTimeline* timeline) {
            timeline->setFrameEventCallFunc([&](engine::timeline::Frame* frame) {
                // The cast relies on event timelines holding EventFrame objects; the document has
                // one such timeline, with one frame.
                events.push_back(static_cast<engine::timeline::EventFrame*>(frame)->getEvent());
            });
        });
    ASSERT_NE(played, nullptr);
    // One pass from frame 30 to 50 takes 20 steps, and the event at frame 40 comes 10 steps into
    // it. It therefore fires at steps 10, 30 and 50, which makes three.
    harness.stepFrames(50);
    EXPECT_EQ(events, std::vector<std::string>(3, "closing"));
    layer->stopAllAnimation();
    // Forty more steps would cover two further passes, so an unchanged count shows that the loop
    // has really stopped.
    harness.stepFrames(40);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(layer->getActionByTag(QelActionTimeline::kTag), nullptr);
}

TEST_F(DocumentTimelineTest, ATargetTakesEveryTimeline) {
    engine::Node* target = layer->getSubNode("still");
    // Given a target, the clone runs on that node and not on the layer, and the timelines made for
    // other nodes drive it. The movement of "mover" appears on "still", and "mover" stays at frame
    // 0.
    QelActionTimeline* played = layer->playAnimation("aniIn", true, false, target, nullptr);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(target->getActionByTag(QelActionTimeline::kTag), played);
    harness.stepFrames(10);
    EXPECT_FLOAT_EQ(target->getPositionX(), 100.0f);
    EXPECT_EQ(mover->getPosition(), Vec2(0, 0));
}

TEST_F(DocumentTimelineTest, ARelativeAnimationMovesFromWhereTheTargetStands) {
    engine::Node* target = layer->getSubNode("still");
    target->setPosition(100, 100);
    QelActionTimeline* played = layer->playAnimationRelative(target, "aniIn", true, false, nullptr);
    ASSERT_NE(played, nullptr);
    // Just one of the four timelines is played, the Position one that has key frames in aniIn.
    EXPECT_EQ(played->getTimelines().size(), 1u);
    harness.stepFrames(20);
    // The timeline's movement of (200, 0) is added to the start at (100, 100), giving (300, 100).
    // Played normally, it would have ended at (200, 0).
    EXPECT_EQ(target->getPosition(), Vec2(300, 100));
    EXPECT_EQ(target->getOpacity(), 255);
}

TEST_F(DocumentTimelineTest, TextureFramesSwapThePicture) {
    QelLayerJson* doc = build(
        "document game/json/swap.json duration=10\n"
        "  sprite face file=pic/a.png\n"
        "    timeline FileData\n"
        "      frame 0 texture=pic/a.png\n"
        "      frame 5 texture=pic/c.png\n");
    engine::Node* face = doc->getSubNode("face");
    doc->playAllAnimation(true, false, nullptr, nullptr);
    // A picture cannot be blended, so the first stays until the frame of the second. Four steps
    // are still before frame 5, and the fifth reaches it. The content size follows the picture
    // shown, which is how the test can tell.
    harness.stepFrames(4);
    EXPECT_EQ(face->getContentSize(), engine::Size(10, 60));
    harness.stepFrames(1);
    EXPECT_EQ(face->getContentSize(), engine::Size(30, 10));
}

TEST_F(DocumentTimelineTest, ANodeWithoutAnActionTagIsNeverBound) {
    // The document has a timeline with tag 0 and a node with tag 0, which would match if 0 were
    // taken as a real tag. Binding by it would tie such a timeline to untagged nodes.
    const std::string json = R"({"Content": {"Content": {
        "ObjectData": {"ctype": "GameLayerObjectData", "Children": [
            {"ctype": "SpriteObjectData", "Name": "zero", "ActionTag": 0},
            {"ctype": "SpriteObjectData", "Name": "five", "ActionTag": 5}]},
        "Animation": {"Duration": 10, "Timelines": [
            {"ActionTag": 0, "Property": "Position", "Frames": [
                {"FrameIndex": 0, "X": 0, "Y": 0}, {"FrameIndex": 10, "X": 90, "Y": 0}]},
            {"ActionTag": 5, "Property": "Position", "Frames": [
                {"FrameIndex": 0, "X": 0, "Y": 0}, {"FrameIndex": 10, "X": 50, "Y": 0}]}]}}}})";
    QelLayerJson* doc = buildText(json);
    doc->playAllAnimation(true, false, nullptr, nullptr);
    // Ten steps reach the last key frame. Had "zero" been bound, it would stand at 90 here.
    harness.stepFrames(10);
    EXPECT_FLOAT_EQ(doc->getSubNode("zero")->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(doc->getSubNode("five")->getPositionX(), 50.0f);
}

TEST_F(DocumentTimelineTest, ANestedDocumentPlaysItsOwnTimelineInside) {
    // Stored as a file because the outer document includes it by its path when it is built.
    writeDocument(
        "document game/json/spinner.json size=50,50 duration=20\n"
        "  animation spin 0 20\n"
        "  sprite star file=pic/b.png\n"
        "    timeline Position\n"
        "      frame 0 x=0 y=0\n"
        "      frame 20 x=40 y=0\n");
    QelLayerJson* outer = build(
        "document game/json/outer.json duration=40\n"
        "  project badge file=game/json/spinner.json\n"
        "    timeline ActionValue\n"
        "      frame 0 type=loop animation=spin\n");
    QelLayerJson* badge = outer->getSubLayerJson("badge");
    ASSERT_NE(badge, nullptr);
    engine::Node* star = badge->getSubNode("star");
    outer->playAllAnimation(true, false, nullptr, nullptr);
    // The star moves 40 in 20 frames, so 2 a frame. The inner action starts at frame 0, which
    // keeps both timelines in step: ten steps give 20.
    harness.stepFrames(10);
    EXPECT_FLOAT_EQ(star->getPositionX(), 20.0f);
    // 25 steps in all, and 25 - 20 = 5 frames of the second pass at 2 each give 10.
    harness.stepFrames(15);
    // Looping inside: five frames into the second pass.
    EXPECT_FLOAT_EQ(star->getPositionX(), 10.0f);
    // Playing the outer again restarts the nested timeline instead of adding one.
    outer->playAllAnimation(true, false, nullptr, nullptr);
    harness.stepFrames(1);
    // A second clone on the badge would drive the same star as the first, so the old one has to be
    // gone when the new one starts.
    EXPECT_EQ(badge->getNumberOfRunningActions(), 1u);
}

TEST_F(DocumentTimelineTest, InnerActionsHoldOrStopTheNestedTimeline) {
    // The nested star goes from x 0 to x 60 over 60 frames; the outer timeline lasts 30.
    writeDocument(
        "document game/json/long.json duration=60\n"
        "  animation all 0 60\n"
        "  sprite star file=pic/b.png\n"
        "    timeline Position\n"
        "      frame 0 x=0 y=0\n"
        "      frame 60 x=60 y=0\n");
    // The star moves 1 for each frame, so its x can be read as the nested frame number. The last
    // case runs for 80 steps, longer than the 10 + 60 the nested timeline would need to finish, so
    // an x of 20 means it was stopped and is not still on its way.
    const struct {
        const char* frame;
        int steps;
        float expected;
    } cases[] = {
        // Before its frame the inner action has not started.
        {"frame 5 type=single single=10", 4, 0.0f},
        // A single frame holds the nested timeline there.
        {"frame 5 type=single single=10", 24, 10.0f},
        // 30 - 10 frames were left of the outer timeline: the nested one stops at frame 20.
        {"frame 10 type=once animation=all", 80, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // The outer document is built from text and is not saved. The nested one is saved once
        // before the loop, since it is the same for all cases.
        QelLayerJson* outer = build(std::string("document game/json/short.json duration=30\n"
                                                "  project inner file=game/json/long.json\n"
                                                "    timeline ActionValue\n      ") +
                                    c.frame + "\n");
        engine::Node* star = outer->getSubLayerJson("inner")->getSubNode("star");
        outer->playAllAnimation(true, false, nullptr, nullptr);
        harness.stepFrames(c.steps);
        EXPECT_FLOAT_EQ(star->getPositionX(), c.expected);
    }
}

}  // namespace
