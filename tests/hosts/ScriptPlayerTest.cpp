/*
 * Plays short scripts against a running scene and compares what the listeners received. play()
 * parses the text, tells the player the time before each frame and then steps the engine once; the
 * listeners from SetUp turn touches and keys into strings in events. Tests add their nodes before
 * calling play(), then compare events, the move count or the returned number of failures. A second
 * play() in one test counts frames from 0 again but keeps the old events, so they are cleared
 * before being compared again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "hosts/common/ScriptPlayer.h"
#include "tests/support/EngineHarness.h"

using engine::Vec2;

namespace {

// Plays a script against a harness scene and writes down what reached the game.
class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.runScene(scene);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            // The comma operator records the touch and then returns true, which claims it; without
            // the claim the moved and ended callbacks would not be called.
            return note("down", touch), true;
        };
        // Moves are only counted, so a drag of many frames still leaves just two entries in
        // events. A test that needs the points sets moved.
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            moves++;
            if (moved) moved(touch->getLocation());
        };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { note("up", touch); };
        auto* keys = engine::EventListenerKeyboard::create();
        // Keys are noted on release, and any key other than back is written as "menu".
        keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
            events.push_back(key == engine::EventKeyboard::KeyCode::KEY_BACK ? "back" : "menu");
        };
        auto* dispatcher = harness.director()->getEventDispatcher();
        dispatcher->addEventListenerWithFixedPriority(touches, 1);
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
    }

    // Writes for example "down 100,200 @30": rounded coordinates, so tiny float errors do not
    // matter, then the frame number.
    void note(const char* what, const engine::Touch* touch) {
        const Vec2 at = touch->getLocation();
        events.push_back(std::string(what) + " " + std::to_string(std::lround(at.x)) + "," +
                         std::to_string(std::lround(at.y)) + " @" + std::to_string(frame));
    }

    // Runs frames at 60 per second until the script is over (or a second has gone).
    int play(const std::string& text, host::ScriptPlayer::ShotHandler shot = {}) {
        std::string error;
        auto script = host::HostScript::parse(text, &error);
        EXPECT_TRUE(script) << error;
        host::ScriptPlayer player(std::move(*script), std::move(shot));
        // The frame limit ends the loop even when a script never finishes.
        for (frame = 0; frame < 120 && !player.isFinished(); ++frame) {
            // The time is worked out from the frame number, so rounding errors do not pile up.
            // Touches sent from here are noted with the number of the frame about to run.
            player.beforeFrame(frame / 60.0);
            harness.stepFrames(1);
        }
        return player.getFailures();
    }

    // Must stay declared before scene: members are initialised in this order, and the harness has
    // to be up before the scene is created.
    EngineHarness harness;
    engine::Scene* scene = engine::Scene::create();
    std::vector<std::string> events;
    int moves = 0;
    std::function<void(const Vec2&)> moved;
    int frame = 0;
};

TEST_F(ScriptPlayerTest, TapsHoldTheFingerForOneFrameAfterTheWait) {
    EXPECT_EQ(play("wait 0.5\ntap 100 200\ntap 300 400\n"), 0);
    // Half a second at 60 frames per second is frame 30. The first finger lifts at 31, and the
    // next tap goes down in that same frame, after the release.
    EXPECT_EQ(events, (std::vector<std::string>{"down 100,200 @30", "up 100,200 @31",
                                                "down 300,400 @31", "up 300,400 @32"}));
}

TEST_F(ScriptPlayerTest, TapNodeTapsTheNodeCentreAndAMissingNodeIsAFailure) {
    engine::Node* button = engine::Node::create();
    button->setName("button");
    button->setContentSize({100.0f, 50.0f});
    button->setPosition(200.0f, 300.0f);
    scene->addChild(button);
    EXPECT_EQ(play("tap-node nowhere\ntap-node button\n"), 1);
    // The centre is 200 + 100 / 2 and 300 + 50 / 2. The missing node counts as one failure but
    // takes no frame, so the tap still starts at 0.
    EXPECT_EQ(events, (std::vector<std::string>{"down 250,325 @0", "up 250,325 @1"}));
}

TEST_F(ScriptPlayerTest, DragsMoveEveryFrameToTheEnd) {
    EXPECT_EQ(play("drag 100 100 400 100 0.25\n"), 0);
    // 0.25 seconds are 15 frames with one move each, and the finger lifts in the frame of the last
    // move.
    EXPECT_EQ(moves, 15);
    EXPECT_EQ(events, (std::vector<std::string>{"down 100,100 @0", "up 400,100 @15"}));
}

TEST_F(ScriptPlayerTest, ADragThroughPointsGivesEachLegAnEqualShare) {
    std::vector<Vec2> points;
    moved = [&points](const Vec2& at) { points.push_back(at); };
    EXPECT_EQ(play("drag 0 0 300 0 300 300 0.5\n"), 0);
    // Half a second gives 30 moves, 15 for each leg. Index 14 is therefore the corner, 6 lies on
    // the first leg and 21 on the second.
    ASSERT_EQ(points.size(), 30u);
    EXPECT_LT(points[14].distance({300, 0}), 0.01f) << "half the time, the corner";
    EXPECT_NEAR(points[6].y, 0.0f, 0.01f);
    EXPECT_NEAR(points[21].x, 300.0f, 0.01f);
    EXPECT_LT(points.back().distance({300, 300}), 0.01f);
}

TEST_F(ScriptPlayerTest, TapNodeTapsTheNodeOfThatNameThatIsShown) {
    struct Case {
        const char* name;
        Vec2 position;
        bool visible;
    };
    // Tree order: the hidden one, the one off the screen, then the shown one.
    engine::Node* hiddenParent = engine::Node::create();
    hiddenParent->setVisible(false);
    scene->addChild(hiddenParent);
    engine::Node* parent = scene;
    // All three nodes are called "tool"; the name here only picks the parent. The first is itself
    // visible but sits under a hidden parent, so a check of the node's own flag would not be
    // enough.
    for (const Case& c : {Case{"inside", {10, 10}, true}, Case{"off", {-500, 10}, true},
                          Case{"shown", {40, 60}, true}}) {
        engine::Node* tool = engine::Node::create();
        tool->setName("tool");
        tool->setContentSize({20.0f, 20.0f});
        tool->setPosition(c.position);
        (std::string(c.name) == "inside" ? hiddenParent : parent)->addChild(tool);
    }
    EXPECT_EQ(play("tap-node tool\n"), 0);
    // The shown node's centre is 40 + 20 / 2 and 60 + 20 / 2.
    EXPECT_EQ(events, (std::vector<std::string>{"down 50,70 @0", "up 50,70 @1"}));
    hiddenParent->removeFromParent();
    EXPECT_EQ(play("tap-node nowhere\n"), 1);
}

TEST_F(ScriptPlayerTest, WaitNodeWaitsUntilTheNodeIsShownOrFailsAtItsLimit) {
    engine::Node* button = engine::Node::create();
    button->setName("button");
    button->setContentSize({20.0f, 20.0f});
    button->setPosition(100.0f, 100.0f);
    button->setVisible(false);
    scene->addChild(button);
    button->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create()));
    // The button shows after 0.5 seconds, well inside the limit of 1, so the wait ends without a
    // failure.
    EXPECT_EQ(play("wait-node button 1\ntap 1 2\n"), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"down 1,2 @30", "up 1,2 @31"}))
        << "the tap follows the node's showing, half a second in";
    events.clear();
    EXPECT_EQ(play("wait-node nowhere 0.25\ntap 1 2\n"), 1);
    // 0.25 seconds end at frame 15, and the tap starts in the same frame in which the wait gives
    // up.
    EXPECT_EQ(events, (std::vector<std::string>{"down 1,2 @15", "up 1,2 @16"}))
        << "a quarter of a second, then the script goes on";
}

TEST_F(ScriptPlayerTest, KeysAndShotsRunInOrder) {
    std::vector<std::string> shots;
    const int failures =
        play("key back\nshot a.png\nkey menu\nshot b.png\n", [&shots](const std::string& file) {
            shots.push_back(file);
            // The handler reports b.png as not saved, which accounts for the one failure expected
            // below.
            return file == "a.png";
        });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"back", "menu"}));
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
}

}  // namespace
