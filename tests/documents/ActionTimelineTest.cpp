// The editor timeline action on plain engine nodes, at fixed frames of simulated time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/ColorFrame.h"
#include "engine/timeline/EventFrame.h"
#include "engine/timeline/IntFrame.h"
#include "engine/timeline/PointFrame.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/VisibleFrame.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

using engine::Color3B;
using engine::Node;
using engine::Vec2;
using namespace engine::timeline;

namespace {

// Ties timelines to nodes: a timeline acts on the node whose user value equals its action tag.
constexpr int kTag = 7;

// One key frame: index, tween switch and tween type, and the frame made ready.
struct Key {
    int index;
    // Tween and type apply to the stretch from this key to the next. With tween off, the value
    // holds until the next key is reached.
    bool tween;
    int tweenType;
    Frame* frame;
};

Frame* point(PointFrame::Property property, float x, float y) {
    PointFrame* frame = PointFrame::create(property);
    frame->setValue({x, y});
    return frame;
}

Frame* integer(IntFrame::Property property, int value) {
    IntFrame* frame = IntFrame::create(property);
    frame->setValue(value);
    return frame;
}

Frame* colour(uint8_t r, uint8_t g, uint8_t b) {
    ColorFrame* frame = ColorFrame::create();
    frame->setColor({r, g, b});
    return frame;
}

Frame* visible(bool value) {
    VisibleFrame* frame = VisibleFrame::create();
    frame->setVisible(value);
    return frame;
}

Frame* event(const std::string& name) {
    EventFrame* frame = EventFrame::create();
    frame->setEvent(name);
    return frame;
}

Timeline* timelineOf(const std::vector<Key>& keys) {
    Timeline* timeline = Timeline::create();
    timeline->setActionTag(kTag);
    // Index, tween and type are set before the frame is added, so the timeline receives each frame
    // complete.
    for (const Key& key : keys) {
        key.frame->setFrameIndex(key.index);
        key.frame->setTween(key.tween);
        key.frame->setTweenType(key.tweenType);
        timeline->addFrame(key.frame);
    }
    return timeline;
}

class ActionTimelineTest : public ::testing::Test {
protected:
    // Builds scene, root and two children under root. Only animated carries the tag; bystander has
    // none and serves to show that untagged nodes are left alone.
    ActionTimelineTest() {
        scene = engine::Scene::create();
        root = Node::create();
        animated = Node::create();
        animated->setUserValue(kTag);
        bystander = Node::create();
        root->addChild(animated);
        root->addChild(bystander);
        scene->addChild(root);
        harness.runScene(scene);
    }

    // The action runs on root although its timelines change animated, so it has to find its target
    // by tag among the nodes below root.
    ActionTimeline* run(ActionTimeline* action) {
        root->runAction(action);
        return action;
    }

    // Each inner list becomes one timeline. The action is started last, when its duration and all
    // its timelines are in place, and running it is what ties the timelines to their nodes.
    ActionTimeline* withTimelines(const std::vector<std::vector<Key>>& timelines, int duration) {
        ActionTimeline* action = ActionTimeline::create();
        action->setDuration(duration);
        for (const auto& keys : timelines) action->addTimeline(timelineOf(keys));
        return run(action);
    }

    EngineHarness harness;
    engine::Scene* scene = nullptr;
    Node* root = nullptr;
    Node* animated = nullptr;
    Node* bystander = nullptr;
};

TEST_F(ActionTimelineTest, TweensEachPropertyAtFixedFrames) {
    using P = PointFrame::Property;
    using I = IntFrame::Property;
    // Tween type of the eased cases. Halfway through the time the value has covered only a quarter
    // of the way: 0.5 * 0.5 = 0.25.
    const int quadIn = 4;
    struct Case {
        const char* what;
        // A function rather than a finished list, so a case makes its key frames just before it
        // runs and not while the table is built.
        std::function<std::vector<Key>()> keys;
        int frame;
        std::function<void(Node*)> check;
    };
    const Case cases[] = {
        {"linear position",
         [] {
             return std::vector<Key>{{0, true, 0, point(P::Position, 0, 0)},
                                     {10, true, 0, point(P::Position, 100, 50)}};
         },
         5, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50, 25)); }},
        {"eased position",
         [&] {
             // The type on the first key shapes the whole stretch; the 0 on the second key has no
             // effect here. A quarter of (100, 40) is (25, 10).
             return std::vector<Key>{{0, true, quadIn, point(P::Position, 0, 0)},
                                     {10, true, 0, point(P::Position, 100, 40)}};
         },
         5, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(25, 10)); }},
        {"stepped position",
         [] {
             // One frame before the next key the value has not moved at all, although that next
             // key has tween switched on.
             return std::vector<Key>{{0, false, 0, point(P::Position, 7, 7)},
                                     {10, true, 0, point(P::Position, 100, 50)}};
         },
         9, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, 7)); }},
        {"stepped position arrives",
         [] {
             // Same keys one frame later: the value jumps to the second key exactly on its index.
             return std::vector<Key>{{0, false, 0, point(P::Position, 7, 7)},
                                     {10, true, 0, point(P::Position, 100, 50)}};
         },
         10, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); }},
        {"scale",
         [] {
             // The two axes are tweened separately: halfway from 1 to 3 is 2, and halfway from 1
             // to 2 is 1.5.
             return std::vector<Key>{{0, true, 0, point(P::Scale, 1, 1)},
                                     {10, true, 0, point(P::Scale, 3, 2)}};
         },
         5,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 1.5f);
         }},
        {"rotation skew",
         [] {
             return std::vector<Key>{{0, true, 0, point(P::RotationSkew, 0, 0)},
                                     {10, true, 0, point(P::RotationSkew, 90, 45)}};
         },
         5,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getRotationSkewX(), 45.0f);
             EXPECT_FLOAT_EQ(n->getRotationSkewY(), 22.5f);
         }},
        {"anchor point",
         [] {
             return std::vector<Key>{{0, true, 0, point(P::AnchorPoint, 0, 0)},
                                     {10, true, 0, point(P::AnchorPoint, 1, 0.5f)}};
         },
         5, [](Node* n) { EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 0.25f)); }},
        {"colour",
         [] {
             return std::vector<Key>{{0, true, 0, colour(0, 0, 0)},
                                     {10, true, 0, colour(200, 100, 50)}};
         },
         5, [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(100, 50, 25)); }},
        {"eased colour",
         [&] {
             // Easing works on each channel: a quarter of 200, 100 and 40 is 50, 25 and 10.
             return std::vector<Key>{{0, true, quadIn, colour(0, 0, 0)},
                                     {10, true, 0, colour(200, 100, 40)}};
         },
         5, [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(50, 25, 10)); }},
        {"alpha",
         [] {
             return std::vector<Key>{{0, true, 0, integer(I::Alpha, 0)},
                                     {10, true, 0, integer(I::Alpha, 200)}};
         },
         5, [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"stepped alpha",
         [] {
             return std::vector<Key>{{0, false, 0, integer(I::Alpha, 30)},
                                     {10, true, 0, integer(I::Alpha, 200)}};
         },
         5, [](Node* n) { EXPECT_EQ(n->getOpacity(), 30); }},
        {"z-order",
         [] {
             // Whole numbers are tweened too: 4 of 10 frames gives order 4.
             return std::vector<Key>{{0, true, 0, integer(I::ZOrder, 0)},
                                     {10, true, 0, integer(I::ZOrder, 10)}};
         },
         4, [](Node* n) { EXPECT_EQ(n->getLocalZOrder(), 4); }},
        {"visibility before",
         [] {
             // There is nothing between true and false, so the node stays visible up to the second
             // key even with tween on.
             return std::vector<Key>{{0, true, 0, visible(true)}, {5, true, 0, visible(false)}};
         },
         4, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"visibility after",
         [] {
             return std::vector<Key>{{0, true, 0, visible(true)}, {5, true, 0, visible(false)}};
         },
         5, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"first key frame later",
         [] {
             // Progress is measured between the surrounding keys, not from frame 0: frame 6 is
             // halfway from 4 to 8, so x is halfway from 10 to 50.
             return std::vector<Key>{{4, true, 0, point(P::Position, 10, 10)},
                                     {8, true, 0, point(P::Position, 50, 10)}};
         },
         6, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, 10)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the action of the case before, which would otherwise go on writing to the same
        // node.
        animated->stopAllActions();
        root->stopAllActions();
        // A position that no key uses, so a timeline that does nothing cannot pass a position
        // check. Other properties keep what the previous case left in them.
        animated->setPosition(-1, -1);
        ActionTimeline* action = withTimelines({c.keys()}, 20);
        // The range ends at 20, beyond the last key of every case, so the action is still playing
        // when the check comes.
        action->gotoFrameAndPlay(0, 20, false);
        harness.stepFrames(c.frame);
        // Harness frames and timeline frames advance one for one here; without that the expected
        // values would mean nothing.
        ASSERT_EQ(action->getCurrentFrame(), c.frame);
        c.check(animated);
        EXPECT_EQ(bystander->getPosition(), Vec2(0, 0));
    }
}

TEST_F(ActionTimelineTest, CustomEasingFollowsItsCurve) {
    using P = PointFrame::Property;
    Frame* start = point(P::Position, 0, 0);
    // Control points on the diagonal: the curve is linear.
    start->setEasingParams({0, 0, 0.25f, 0.25f, 0.75f, 0.75f, 1, 1});
    ActionTimeline* action = withTimelines(
        {{{0, true, Frame::kCustomEasing, start}, {10, true, 0, point(P::Position, 100, 0)}}}, 10);
    action->gotoFrameAndPlay(0, 10, false);
    harness.stepFrames(5);
    EXPECT_NEAR(animated->getPositionX(), 50.0f, 0.01f);
    // An ease-in shaped curve stays behind the straight line.
    start->setEasingParams({0, 0, 0.9f, 0.0f, 1.0f, 0.1f, 1, 1});
    action->gotoFrameAndPlay(0, 10, false);
    harness.stepFrames(5);
    EXPECT_LT(animated->getPositionX(), 20.0f);
}

class RangeTest : public ActionTimelineTest {
protected:
    // Position x is ten times the frame number, so a check on x tells which frame is shown. The
    // range "mid" covers frames 10 to 20, with "tick" at 12 inside it and "late" at 25 outside.
    ActionTimeline* withRange() {
        using P = PointFrame::Property;
        ActionTimeline* action = withTimelines(
            {{{0, true, 0, point(P::Position, 0, 0)}, {30, true, 0, point(P::Position, 300, 0)}},
             {{12, true, 0, event("tick")}, {25, true, 0, event("late")}}},
            30);
        action->addAnimationInfo({"mid", 10, 20});
        action->setFrameEventCallFunc([this](Frame* frame) {
            // The cast relies on the callback being handed event frames only.
            events.push_back(static_cast<EventFrame*>(frame)->getEvent());
        });
        action->setLastFrameCallFunc([this] { ++lastFrames; });
        return action;
    }

    int count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    std::vector<std::string> events;
    int lastFrames = 0;
};

TEST_F(RangeTest, ANamedRangePlaysOnceAndStopsOnItsLastFrame) {
    ActionTimeline* action = withRange();
    action->play("mid", false);
    // Starting a range shows its first frame at once, before any time has passed: frame 10 gives x
    // = 100.
    EXPECT_FLOAT_EQ(animated->getPositionX(), 100.0f);
    harness.stepFrames(5);
    EXPECT_FLOAT_EQ(animated->getPositionX(), 150.0f);
    // Thirty frames in all would lead to frame 40, but the range holds at 20. Frame 25 is
    // therefore never passed and "late" stays silent.
    harness.stepFrames(25);
    EXPECT_FLOAT_EQ(animated->getPositionX(), 200.0f);
    EXPECT_FALSE(action->isPlaying());
    EXPECT_EQ(action->getCurrentFrame(), 20);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(count("tick"), 1);
    EXPECT_EQ(count("late"), 0);
    // The editor's action never finishes on its own.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

TEST_F(RangeTest, ALoopingRangeWrapsAndFiresOncePerPass) {
    ActionTimeline* action = withRange();
    action->play("mid", true);
    harness.stepFrames(15);
    // 10 + 15 frames: one pass done, 5 frames into the second.
    EXPECT_FLOAT_EQ(animated->getPositionX(), 150.0f);
    // After 35 frames the range of 10 has ended three times, at 10, 20 and 30. "tick" comes 2
    // frames into a pass, at 2, 12, 22 and 32, hence four times.
    harness.stepFrames(20);
    EXPECT_TRUE(action->isPlaying());
    EXPECT_EQ(lastFrames, 3);
    EXPECT_EQ(count("tick"), 4);
    EXPECT_EQ(count("late"), 0);
}

TEST_F(RangeTest, ALongStepStillPassesEveryKeyFrame) {
    ActionTimeline* action = withRange();
    action->gotoFrameAndPlay(0, 30, false);
    // Half a second in one frame: 30 timeline frames at once.
    harness.stepFrames(1, 2);
    // The single step lands on 30 without stopping at 12 or 25, yet both events have to fire, once
    // each.
    EXPECT_EQ(action->getCurrentFrame(), 30);
    EXPECT_EQ(count("tick"), 1);
    EXPECT_EQ(count("late"), 1);
    EXPECT_FLOAT_EQ(animated->getPositionX(), 300.0f);
}

TEST_F(RangeTest, AJumpShowsTheFrameWithoutFiringPassedEvents) {
    ActionTimeline* action = withRange();
    // The jump goes past the event on 12 without firing it, and since the action is paused the ten
    // frames below change nothing.
    action->gotoFrameAndPause(15);
    EXPECT_FLOAT_EQ(animated->getPositionX(), 150.0f);
    harness.stepFrames(10);
    EXPECT_FLOAT_EQ(animated->getPositionX(), 150.0f);
    EXPECT_TRUE(events.empty());
    // Landing exactly on an event's frame does fire it, unlike jumping over it.
    action->gotoFrameAndPause(12);
    EXPECT_EQ(count("tick"), 1);
}

TEST_F(RangeTest, SpeedScalesTime) {
    ActionTimeline* action = withRange();
    action->setTimeSpeed(2.0f);
    action->play("mid", false);
    // Five frames at double speed are 10 timeline frames, enough to go from 10 to the end of the
    // range at 20.
    harness.stepFrames(5);
    EXPECT_EQ(action->getCurrentFrame(), 20);
    EXPECT_EQ(lastFrames, 1);
}

TEST_F(RangeTest, AnUnknownNameIsLoggedAndPlaysNothing) {
    // Set up before the action is used, so that it catches the message from play.
    LogCapture log;
    ActionTimeline* action = withRange();
    action->gotoFrameAndPause(5);
    // The failed call leaves the action paused on frame 5 and ignores the request to loop.
    action->play("nope", true);
    harness.stepFrames(10);
    EXPECT_EQ(action->getCurrentFrame(), 5);
    EXPECT_FALSE(action->isPlaying());
    // Has to be an ASSERT, because the next line reads the first entry.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("nope"), std::string::npos);
}

TEST_F(RangeTest, ACloneHasTheContentButNoBindingOrPlayState) {
    ActionTimeline* action = withRange();
    action->play("mid", true);
    // The original is bound and playing at this point, while the copy has not been run on a node.
    // Its empty node and stopped state show that neither is carried over.
    ActionTimeline* copy = action->clone();
    EXPECT_EQ(copy->getDuration(), 30);
    EXPECT_TRUE(copy->isAnimationInfoExists("mid"));
    ASSERT_EQ(copy->getTimelines().size(), 2u);
    EXPECT_EQ(copy->getTimelines()[0]->getFrames().size(), 2u);
    EXPECT_EQ(copy->getTimelines()[0]->getNode(), nullptr);
    EXPECT_FALSE(copy->isPlaying());
    // Frames are copies: editing the clone leaves the original alone.
    static_cast<PointFrame*>(copy->getTimelines()[0]->getFrames()[1].get())->setValue({0, 0});
    EXPECT_EQ(static_cast<PointFrame*>(action->getTimelines()[0]->getFrames()[1].get())->getValue(),
              Vec2(300, 0));
}

TEST_F(RangeTest, StoppingLetsGoOfTheNodes) {
    ActionTimeline* action = withRange();
    // Stopping makes root drop its hold on the action, and the test still reads it afterwards. The
    // release at the end balances this.
    action->retain();
    action->play("mid", true);
    EXPECT_EQ(action->getTimelines()[0]->getNode(), animated);
    // The timeline has to forget its node here, or an action kept by someone else would go on
    // pointing at a node that may be gone.
    root->stopAllActions();
    EXPECT_EQ(action->getTimelines()[0]->getNode(), nullptr);
    action->release();
}

}  // namespace
