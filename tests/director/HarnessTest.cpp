/*
 * Checks the test harness against a live engine: simulated taps, drags, pinches and keys have to
 * reach event listeners, nodes have to be found by name, and time has to move in whole frames.
 * Input enters through the harness, passes the view and the event dispatcher, and is caught by
 * listeners registered at a fixed priority. The listeners write what they hear into local records,
 * which the tests then compare with worked-out values. Each test runs a scene before it sends any
 * input. The last two tests look at how the view hands out finger ids and how one stopped event
 * affects the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"

using engine::Vec2;

namespace {

// Remembers every finger change a one-by-one listener hears.
struct TouchRecord {
    std::vector<Vec2> began, moved, ended;
    std::vector<int> ids;

    // The callbacks hold a pointer to this record, so it has to stay at the same address for as
    // long as touches are sent.
    engine::EventListenerTouchOneByOne* listen() {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            began.push_back(touch->getLocation());
            ids.push_back(touch->getId());
            // Claims the finger, which is what lets this listener hear its moves and its end as
            // well.
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            moved.push_back(touch->getLocation());
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            ended.push_back(touch->getLocation());
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            listener, 1);
        return listener;
    }
};

void expectNear(const Vec2& actual, const Vec2& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class HarnessTapTest : public ::testing::TestWithParam<engine::Size> {};

// The tap goes through screen pixels and back, so it lands within a pixel of its point.
TEST_P(HarnessTapTest, TapReachesListenersAtItsWorldPoint) {
    EngineHarness harness(EngineHarness::Options{.frameSize = GetParam()});
    harness.runScene(engine::Scene::create());
    TouchRecord record;
    record.listen();
    harness.tap(100.0f, 1200.0f);
    // ASSERT ends the test when nothing arrived, since the checks below read element 0.
    ASSERT_EQ(record.began.size(), 1u);
    ASSERT_EQ(record.ended.size(), 1u);
    // One screen pixel measured in world units: at a scale of 0.5 the tolerance would be 2 units.
    // It follows the frame size, so a small frame is not held to the precision of a large one.
    const float pixel = 1.0f / harness.view()->getScaleX();
    expectNear(record.began[0], {100.0f, 1200.0f}, pixel);
    expectNear(record.ended[0], {100.0f, 1200.0f}, pixel);
    EXPECT_EQ(harness.view()->getActiveTouchCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Frames, HarnessTapTest,
                         ::testing::Values(engine::Size{1080, 1920}, engine::Size{1536, 2048},
                                           engine::Size{768, 1363}, engine::Size{540, 960}));

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override { harness.runScene(scene); }

    EngineHarness harness;
    // Created after the harness, because members are initialised in the order of their
    // declaration.
    engine::Scene* scene = engine::Scene::create();
};

// Both inner and sibling are called "target", and outer is added first. Going depth first finds
// inner below outer; going level by level would find sibling instead.
TEST_F(HarnessTest, FindNodeSearchesDepthFirst) {
    engine::Node* outer = engine::Node::create();
    engine::Node* inner = engine::Node::create();
    engine::Node* sibling = engine::Node::create();
    outer->setName("outer");
    inner->setName("target");
    sibling->setName("target");
    outer->addChild(inner);
    scene->addChild(outer);
    scene->addChild(sibling);
    EXPECT_EQ(harness.findNode("target"), inner);
    EXPECT_EQ(harness.findNode("outer"), outer);
    EXPECT_EQ(harness.findNode("missing"), nullptr);
}

TEST_F(HarnessTest, TapNodeTapsTheCentreOfTheNodeInTheWorld) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(200.0f, 300.0f);
    // The scale doubles the button's offset as well as its size, so a tap computed in local
    // coordinates would miss: x is 200 + 2 * 10 = 220, plus half of 2 * 50, which gives 270.
    parent->setScale(2.0f);
    engine::Node* button = engine::Node::create();
    button->setName("button");
    button->setContentSize({50.0f, 20.0f});
    button->setPosition(10.0f, 10.0f);
    parent->addChild(button);
    scene->addChild(parent);
    TouchRecord record;
    record.listen();
    ASSERT_TRUE(harness.tapNode("button"));
    ASSERT_EQ(record.began.size(), 1u);
    // Bottom-left (220, 320) in the world, 100 x 40 large.
    expectNear(record.began[0], {270.0f, 340.0f}, 1.0f);
}

TEST_F(HarnessTest, DragMovesOnceAFrameAtEvenSpeedAlongThePath) {
    TouchRecord record;
    record.listen();
    // Half a second at 60 frames a second gives 30 moves of 600 / 30 = 20 units. Index 14 is the
    // 15th move, 15 * 20 = 300 units along, which is the end of the first leg.
    harness.drag({{100, 100}, {400, 100}, {400, 400}}, 0.5);
    ASSERT_EQ(record.moved.size(), 30u);
    // Halfway along the 600-unit path is the corner.
    expectNear(record.moved[14], {400.0f, 100.0f}, 1.0f);
    expectNear(record.moved.back(), {400.0f, 400.0f}, 1.0f);
    expectNear(record.ended[0], {400.0f, 400.0f}, 1.0f);
}

TEST_F(HarnessTest, PinchMovesTwoFingersApart) {
    std::vector<float> distances;
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesMoved = [&distances](const std::vector<engine::Touch*>& touches,
                                            engine::Event*) {
        // Only events carrying both fingers count, so the 15 distances from 0.25 s also show that
        // the two fingers move together, in one event a frame.
        if (touches.size() == 2) {
            distances.push_back(touches[0]->getLocation().distance(touches[1]->getLocation()));
        }
    };
    harness.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    harness.pinch({384, 600}, 100, 300, 0.25);
    ASSERT_EQ(distances.size(), 15u);
    EXPECT_NEAR(distances.back(), 300.0f, 2.0f);
    EXPECT_LT(distances.front(), distances.back());
    EXPECT_EQ(harness.view()->getActiveTouchCount(), 0u);
}

TEST_F(HarnessTest, KeysArePressedAndReleased) {
    std::vector<std::string> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    using Key = engine::EventKeyboard::KeyCode;
    listener->onKeyPressed = [&keys](Key key, engine::Event*) {
        keys.push_back(key == Key::KEY_BACK ? "back down" : "menu down");
    };
    listener->onKeyReleased = [&keys](Key key, engine::Event*) {
        keys.push_back(key == Key::KEY_BACK ? "back up" : "menu up");
    };
    harness.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    harness.keyBack();
    harness.keyMenu();
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "menu down", "menu up"}));
}

TEST_F(HarnessTest, StepAdvancesTheClockByWholeFrames) {
    const int64_t start = harness.clock().nowNanos();
    const unsigned frames = harness.director()->getTotalFrames();
    harness.step(1.0);
    // Compared for equality: sixty frames have to add up to exactly one second, with no
    // nanoseconds lost to rounding.
    EXPECT_EQ(harness.clock().nowNanos() - start, 1'000'000'000);
    EXPECT_EQ(harness.director()->getTotalFrames(), frames + 60);
    // Half a second at 30 frames a second is 15 frames, and 60 + 15 = 75.
    harness.step(0.5, 30);
    EXPECT_EQ(harness.director()->getTotalFrames(), frames + 75);
}

TEST_F(HarnessTest, StepUntilStopsAtTheFirstFrameTheConditionHolds) {
    const unsigned start = harness.director()->getTotalFrames();
    auto frames = [&] { return harness.director()->getTotalFrames() - start; };
    // The limit of one second would allow 60 frames, so ending on 12 shows that the condition did
    // the stopping.
    EXPECT_TRUE(harness.stepUntil([&] { return frames() == 12; }, 1.0));
    EXPECT_EQ(frames(), 12u);
    // A condition that never holds uses up the whole limit, 30 more frames, and 12 + 30 = 42.
    EXPECT_FALSE(harness.stepUntil([] { return false; }, 0.5));
    EXPECT_EQ(frames(), 42u);
}

TEST(GLViewTouchTest, FingersGetSmallIdsThatAreReusedAndExtraFingersAreIgnored) {
    EngineHarness harness;
    harness.runScene(engine::Scene::create());
    TouchRecord record;
    record.listen();
    engine::GLView* view = harness.view();
    // Raw finger numbers run from 100 to 111. MAX_TOUCHES has to stay below 12 for the last of
    // them to count as extra.
    for (int finger = 0; finger < 12; ++finger) harness.touchDown(100 + finger, {10.0f, 10.0f});
    EXPECT_EQ(view->getActiveTouchCount(), engine::GLView::MAX_TOUCHES);
    // A second start of a finger that is down is ignored.
    harness.touchDown(100, {20.0f, 20.0f});
    EXPECT_EQ(record.began.size(), engine::GLView::MAX_TOUCHES);
    // Finger 103 was the fourth one down and so held id 3. Lifting it frees that id, and finger
    // 200 takes it over whatever its own raw number is.
    harness.touchUp(103, {10.0f, 10.0f});
    harness.touchDown(200, {10.0f, 10.0f});
    EXPECT_EQ(record.ids.back(), 3);
    view->cancelAllTouches();
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
    // Moves and ends of unknown fingers go nowhere.
    harness.touchMove(100, {1.0f, 1.0f});
    harness.touchUp(100, {1.0f, 1.0f});
    EXPECT_TRUE(record.moved.empty());
}

TEST(GLViewTouchTest, AStoppedTouchEventDoesNotSilenceTheNextOne) {
    EngineHarness harness;
    harness.runScene(engine::Scene::create());
    // The first listener stops the first finger only; the second hears the rest.
    bool stopNext = true;
    int heard = 0;
    auto* first = engine::EventListenerTouchAllAtOnce::create();
    first->onTouchesBegan = [&stopNext](const std::vector<engine::Touch*>&, engine::Event* event) {
        // The exchange returns the old value and leaves false behind, so only the first touch is
        // stopped.
        if (std::exchange(stopNext, false)) event->stopPropagation();
    };
    auto* second = engine::EventListenerTouchAllAtOnce::create();
    second->onTouchesBegan = [&heard](const std::vector<engine::Touch*>&, engine::Event*) {
        ++heard;
    };
    auto* dispatcher = harness.director()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(first, 1);
    dispatcher->addEventListenerWithFixedPriority(second, 2);
    // The second listener misses this tap and hears the next. A stop that carried over from one
    // event to the other would leave the count at 0.
    harness.tap(10.0f, 10.0f);
    harness.tap(10.0f, 10.0f);
    EXPECT_EQ(heard, 1);
}

}  // namespace
