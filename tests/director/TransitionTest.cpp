/*
 * Steps a fade between two scenes frame by frame and checks when each scene enters, exits, is
 * shown and is cleaned up. Most tests use scenes that log their life-cycle calls with the frame
 * number, so a whole hand-over can be compared as one list; the drawing test reads pixels from a
 * GL context instead. The first scene enters on frame 1, so a fade requested right after that
 * starts on frame 2, and the frame numbers below follow from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/2d/LayerColor.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "tests/director/RecordingScene.h"
#include "tests/support/EngineHarness.h"

using engine::RefPtr;
using engine::TransitionFade;
using Log = std::vector<std::string>;

namespace {

// 1/64 s is exact in binary, so the frames on which the halves end are exact too.
constexpr int kFps = 64;

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = RecordingScene::create("A", &log);
        // B is only created here and held by its RefPtr; it enters when a test brings it in.
        b = RecordingScene::create("B", &log);
        harness.runScene(a.get());
    }

    void frames(int count) { harness.stepFrames(count, kFps); }

    // Declared first: the scenes write into it until the harness goes.
    Log log;
    EngineHarness harness;
    engine::Director* director = harness.director();
    // These references keep both scenes readable after the director has let go of them. The one on
    // A is the single count left once a fade has ended.
    RefPtr<RecordingScene> a;
    RefPtr<RecordingScene> b;
};

TEST_F(TransitionTest, FadeHandsTheLifeCycleOverAtTheStartTheMiddleAndTheEnd) {
    director->replaceScene(TransitionFade::create(1.0f, b.get(), engine::Color3B::RED));
    frames(80);
    // Frame 2 starts the fade; 32 frames of 1/64 s reach the middle, 32 more the end, and
    // the frame after that puts the incoming scene in place.
    EXPECT_EQ(log, (Log{"A.onEnter@1", "A.onEnterTransitionDidFinish@1",
                        "A.onExitTransitionDidStart@2", "A.onExit@33", "B.onEnter@33",
                        "B.onEnterTransitionDidFinish@66", "A.cleanup@66"}));
    EXPECT_EQ(director->getRunningScene(), b.get());
    EXPECT_TRUE(b->isVisible());
    // The transition is gone, and with it its hold on the outgoing scene.
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST_F(TransitionTest, OnlyOneSceneIsShownAtATime) {
    director->replaceScene(TransitionFade::create(1.0f, b.get(), engine::Color3B::RED));
    // Frame 17 lies in the first half, which ends on frame 33. The 32 frames after it lead to
    // frame 49, in the second half.
    frames(16);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    frames(32);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
}

TEST_F(TransitionTest, APushedFadeKeepsTheOutgoingSceneForAPop) {
    director->pushScene(TransitionFade::create(0.5f, b.get(), engine::Color3B::BLACK));
    // Each half takes 16 frames, so this fade is over by frame 34 and B runs by itself. A still
    // lies below it on the stack, which is why no cleanup may appear in the log.
    frames(60);
    EXPECT_EQ(director->getRunningScene(), b.get());
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) {
        return line.starts_with("A.cleanup");
    }));
    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(a->isVisible());
}

TEST_F(TransitionTest, NewTouchesAreSwallowedWhileTheFadeRuns) {
    int began = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The comma operator counts the touch first and then returns true to claim it.
    listener->onTouchBegan = [&began](engine::Touch*, engine::Event*) { return ++began, true; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    director->replaceScene(TransitionFade::create(1.0f, b.get(), engine::Color3B::RED));
    // Ten frames in, the fade has not yet reached its middle. The 70 frames further down go past
    // its end on frame 66.
    frames(10);
    harness.tap(100, 100);
    EXPECT_EQ(began, 0);
    frames(70);
    harness.tap(100, 100);
    EXPECT_EQ(began, 1);
}

TEST_F(TransitionTest, AReplacementDuringTheFadeTakesBothScenesAway) {
    RefPtr<RecordingScene> c = RecordingScene::create("C", &log);
    director->replaceScene(TransitionFade::create(1.0f, b.get(), engine::Color3B::RED));
    frames(10);
    // Drops the lines so far, among them A.onExitTransitionDidStart from frame 2, so that the list
    // below holds only what the replacement causes.
    log.clear();
    director->replaceScene(c.get());
    frames(1);
    EXPECT_EQ(director->getRunningScene(), c.get());
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    // B is cleaned up without an onExit, because it would have entered only at the middle of the
    // fade, on frame 33.
    EXPECT_EQ(log, (Log{"A.onExit@12", "A.cleanup@12", "B.cleanup@12", "C.onEnter@12",
                        "C.onEnterTransitionDidFinish@12"}));
}

TEST_F(TransitionTest, AFadeOfNoLengthStillGoesThroughEveryStep) {
    // Both halves are zero long, so the middle falls on the starting frame 2, while the end still
    // takes a frame of its own.
    director->replaceScene(TransitionFade::create(0.0f, b.get(), engine::Color3B::RED));
    frames(3);
    EXPECT_EQ(director->getRunningScene(), b.get());
    EXPECT_EQ(log,
              (Log{"A.onEnter@1", "A.onEnterTransitionDidFinish@1", "A.onExitTransitionDidStart@2",
                   "A.onExit@2", "B.onEnter@2", "B.onEnterTransitionDidFinish@3", "A.cleanup@3"}));
}

TEST_F(TransitionTest, CreateRefusesAMissingOrRunningScene) {
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr, engine::Color3B::RED), nullptr);
    EXPECT_EQ(TransitionFade::create(1.0f, a.get(), engine::Color3B::RED), nullptr);
}

class TransitionDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no pixel is read without a
        // context.
        if (!harness.hasGL()) GTEST_SKIP() << "no headless GL context on this machine";
    }

    // A scene filled with one colour.
    static engine::Scene* filledScene(const engine::Color4B& color) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(color));
        return scene;
    }

    EngineHarness harness{EngineHarness::Options{.gl = true, .frameSize = {108, 192}}};
};

TEST_F(TransitionDrawingTest, TheFadePassesThroughTheColour) {
    harness.runScene(filledScene(engine::Color4B::BLUE));
    harness.director()->replaceScene(
        TransitionFade::create(1.0f, filledScene(engine::Color4B::GREEN), engine::Color3B::RED));
    harness.stepFrames(16, kFps);
    // Sixteen of the 32 frames of the first half mix blue and red about evenly, near 127 each. The
    // bound of 100 leaves room for rounding, and neither colour contains any green.
    const engine::Color4B quarter = harness.pixelAt(54, 96);
    EXPECT_GT(quarter.r, 100);
    EXPECT_GT(quarter.b, 100);
    EXPECT_EQ(quarter.g, 0);
    // This reaches the middle, where the fade colour covers everything and the pixel has to be
    // pure red.
    harness.stepFrames(16, kFps);
    EXPECT_EQ(harness.pixelAt(54, 96), (engine::Color4B{255, 0, 0, 255}));
    // That makes 72 frames in all, more than the 65 the fade needs, so only the incoming scene is
    // left.
    harness.stepFrames(40, kFps);
    EXPECT_EQ(harness.pixelAt(54, 96), (engine::Color4B{0, 255, 0, 255}));
}

}  // namespace
