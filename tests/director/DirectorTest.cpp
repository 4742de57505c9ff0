/*
 * Drives the director frame by frame under a test clock and checks scene switching, ending,
 * timing, pausing, purging and coordinates, then real drawing where a GL context exists.
 * RecordingScene writes its lifecycle calls into a shared log as "name.call@number", and the
 * number goes up by one with each frame stepped. Scene changes are requested first and carried out
 * by the next frame, so the tests look at the state both before and after stepFrames. Reference
 * counts show whether the director has let go of a scene.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Image.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/director/RecordingScene.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

using engine::RefPtr;
using engine::Vec2;
using Log = std::vector<std::string>;

namespace {

// Counts the scheduler's per-frame calls on a key of its own.
struct FrameCounter {
    explicit FrameCounter(engine::Scheduler* scheduler) {
        // The callback holds a pointer to this object, so a copy of the counter would not be
        // updated. The interval of 0 asks for a call on every frame.
        scheduler->schedule([this](float dt) { ++calls, lastDelta = dt; }, this, 0.0f, false,
                            "count");
    }
    int calls = 0;
    // Starts at a value no frame delivers, so a later 0 proves that a call with a zero delta took
    // place.
    float lastDelta = -1.0f;
};

class DirectorTest : public ::testing::Test {
protected:
    // Returns a counted reference, so the test can still inspect the scene after the director has
    // dropped it; a count of 1 then means the test is the last holder.
    RefPtr<RecordingScene> runRecording(const std::string& name) {
        RefPtr<RecordingScene> scene = RecordingScene::create(name, &log);
        harness.runScene(scene.get());
        return scene;
    }

    // Declared first: the scenes write into it until the harness goes.
    Log log;
    EngineHarness harness;
    // Initialised after harness because members are set up in declaration order. It is a plain
    // pointer, so it must be fetched again once a test destroys the director.
    engine::Director* director = harness.director();
};

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheStartOfTheNextFrame) {
    RefPtr<RecordingScene> a = runRecording("A");
    EXPECT_EQ(log, (Log{"A.onEnter@1", "A.onEnterTransitionDidFinish@1"}));
    log.clear();

    RefPtr<RecordingScene> b = RecordingScene::create("B", &log);
    director->replaceScene(b.get());
    // The request alone changes nothing: the old scene keeps running and no lifecycle call is made
    // until the next frame.
    EXPECT_EQ(director->getRunningScene(), a.get());
    EXPECT_TRUE(log.empty());

    harness.stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), b.get());
    // The old scene leaves completely, cleanup included, before the new one enters.
    EXPECT_EQ(log, (Log{"A.onExitTransitionDidStart@2", "A.onExit@2", "A.cleanup@2", "B.onEnter@2",
                        "B.onEnterTransitionDidFinish@2"}));
    // The director holds nothing of the old scene any more.
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST_F(DirectorTest, ASecondReplaceBeforeTheSwitchWins) {
    RefPtr<RecordingScene> a = runRecording("A");
    RefPtr<RecordingScene> b = RecordingScene::create("B", &log);
    RefPtr<RecordingScene> c = RecordingScene::create("C", &log);
    log.clear();
    director->replaceScene(b.get());
    director->replaceScene(c.get());
    harness.stepFrames(1);
    // The scene asked for first is dropped without ever entering, and the director keeps no
    // reference to it.
    EXPECT_EQ(director->getRunningScene(), c.get());
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheCoveredSceneAndPopReturnsToIt) {
    RefPtr<RecordingScene> a = runRecording("A");
    RefPtr<RecordingScene> b = RecordingScene::create("B", &log);
    log.clear();
    director->pushScene(b.get());
    harness.stepFrames(1);
    // There is no A.cleanup here: a covered scene exits but stays on the stack, ready to enter
    // again.
    EXPECT_EQ(log, (Log{"A.onExitTransitionDidStart@2", "A.onExit@2", "B.onEnter@2",
                        "B.onEnterTransitionDidFinish@2"}));
    log.clear();
    director->popScene();
    harness.stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), a.get());
    // The popped scene does get its cleanup, unlike the covered one, and the scene below enters a
    // second time.
    EXPECT_EQ(log, (Log{"B.onExitTransitionDidStart@3", "B.onExit@3", "B.cleanup@3", "A.onEnter@3",
                        "A.onEnterTransitionDidFinish@3"}));
}

TEST_F(DirectorTest, APushAndPopWithinOneFrameLeaveTheSceneAlone) {
    RefPtr<RecordingScene> a = runRecording("A");
    RefPtr<RecordingScene> b = RecordingScene::create("B", &log);
    log.clear();
    director->pushScene(b.get());
    director->popScene();
    // After the push and pop the running scene is on top again, so this replaces it with itself.
    // That must cause neither an exit nor an enter.
    director->replaceScene(a.get());
    harness.stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), a.get());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheGame) {
    RefPtr<RecordingScene> a = runRecording("A");
    log.clear();
    director->popScene();
    // The ending flag is set at once, while the scene itself leaves in the next frame.
    EXPECT_TRUE(director->isEnding());
    harness.stepFrames(1);
    EXPECT_EQ(log, (Log{"A.onExitTransitionDidStart@2", "A.onExit@2", "A.cleanup@2"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, EndReleasesTheSceneClosesTheViewAndStopsTheLoop) {
    RefPtr<RecordingScene> a = runRecording("A");
    log.clear();
    director->end();
    // end() is only a request too, so the scene is still running until the frame below carries it
    // out.
    EXPECT_TRUE(a->isRunning());
    harness.stepFrames(1);
    EXPECT_EQ(log, (Log{"A.onExitTransitionDidStart@2", "A.onExit@2", "A.cleanup@2"}));
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_TRUE(harness.view()->windowShouldClose());
    const unsigned frames = director->getTotalFrames();
    harness.stepFrames(5);
    // Once ended, further steps no longer count as frames.
    EXPECT_EQ(director->getTotalFrames(), frames);
}

TEST_F(DirectorTest, DestroyInstanceExitsTheRunningSceneAndStartsAfresh) {
    RefPtr<RecordingScene> a = runRecording("A");
    log.clear();
    engine::Director::destroyInstance();
    // The exit calls are made inside destroyInstance itself, as no frame is stepped here.
    EXPECT_EQ(log, (Log{"A.onExitTransitionDidStart@2", "A.onExit@2", "A.cleanup@2"}));
    EXPECT_EQ(a->getReferenceCount(), 1u);
    engine::Director* fresh = engine::Director::getInstance();
    EXPECT_EQ(fresh->getRunningScene(), nullptr);
    EXPECT_EQ(fresh->getOpenGLView(), nullptr);
    EXPECT_EQ(fresh->getTotalFrames(), 0u);
}

TEST_F(DirectorTest, NullScenesAreRefusedWithALogLine) {
    // Hides the fixture's log of scene calls, which this test does not need.
    LogCapture log;
    director->runWithScene(nullptr);
    director->replaceScene(nullptr);
    director->pushScene(nullptr);
    // One error for each of the three refused calls.
    EXPECT_EQ(log.errors().size(), 3u);
    harness.stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, FirstFrameHasNoDeltaAndAStallCountsAsOneInterval) {
    // A fresh director has no previous frame to measure from, so its first delta must be 0. It has
    // no view either, and mainLoop still keeps time.
    engine::Director::destroyInstance();
    director = engine::Director::getInstance();
    director->mainLoop();
    EXPECT_EQ(director->getDeltaTime(), 0.0f);

    harness.clock().advanceMillis(20);
    director->mainLoop();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.020f);

    // A gap of 500 ms still counts in full, while the 501 ms further down is taken for a stall.
    harness.clock().advanceMillis(500);
    director->mainLoop();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.5f);

    // Set away from the default of 1/60 to show that a stall is replaced by the interval in force:
    // 501 ms is reported as 1/30 s.
    director->setAnimationInterval(1.0f / 30.0f);
    harness.clock().advanceMillis(501);
    director->mainLoop();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 30.0f);
}

TEST_F(DirectorTest, AnimationIntervalMustBePositive) {
    director->setAnimationInterval(0.0f);
    director->setAnimationInterval(-1.0f);
    // Both calls are refused, so the default interval remains.
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60.0f);
}

TEST_F(DirectorTest, AStoppedLoopDoesNothingAndRestartingSkipsTheGap) {
    RefPtr<RecordingScene> a = runRecording("A");
    FrameCounter counter(director->getScheduler());
    harness.stepFrames(1);
    ASSERT_EQ(counter.calls, 1);

    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    const unsigned frames = director->getTotalFrames();
    // Ten seconds pass on the clock while the loop is stopped, with neither a frame nor a
    // scheduled call.
    harness.step(10.0);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(director->getTotalFrames(), frames);

    director->startAnimation();
    harness.stepFrames(1);
    EXPECT_EQ(counter.calls, 2);
    // The restart forgets the old time stamp. Otherwise this call would see the ten-second gap.
    EXPECT_EQ(counter.lastDelta, 0.0f);
    // The second argument is the frame rate: 50 frames a second give a delta of 1/50 = 0.02 s.
    harness.stepFrames(1, 50);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f);
}

TEST_F(DirectorTest, PauseStopsActionsAndSchedulesUntilResume) {
    RefPtr<RecordingScene> a = runRecording("A");
    FrameCounter counter(director->getScheduler());
    engine::Node* mover = engine::Node::create();
    a->addChild(mover);
    mover->runAction(engine::MoveBy::create(1.0f, Vec2{100.0f, 0.0f}));

    director->pause();
    const unsigned frames = director->getTotalFrames();
    harness.step(0.5);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(mover->getPositionX(), 0.0f);
    // Frames go on being counted during a pause: 0.5 s at 60 frames a second makes 30. Only the
    // scheduled work and the actions stand still.
    EXPECT_EQ(director->getTotalFrames(), frames + 30);

    director->resume();
    harness.step(2.0);
    // The one-second move gets two seconds, so it ends exactly at its target. The counter runs for
    // the whole time: 2 s at 60 frames a second makes 120 calls.
    EXPECT_FLOAT_EQ(mover->getPositionX(), 100.0f);
    EXPECT_EQ(counter.calls, 120);
}

TEST_F(DirectorTest, PurgeCallsEveryListenerInOrder) {
    std::vector<int> calls;
    director->addPurgeListener([&calls] { calls.push_back(1); });
    // An empty listener must be ignored; calling it would throw.
    director->addPurgeListener({});
    director->addPurgeListener([&calls, this] {
        calls.push_back(2);
        // Adds a listener while the list is being walked. It must not upset the running purge and
        // takes part from the next one on.
        director->addPurgeListener([&calls] { calls.push_back(3); });
    });
    director->purgeCachedData();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    director->purgeCachedData();
    // The second purge adds 1, 2 and the late 3. The second listener also registers another copy
    // of the late one each time it runs.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST_F(DirectorTest, SizesAndConversionsComeFromTheView) {
    // The harness frame is 1080 x 1920 under fill and crop.
    EXPECT_EQ(director->getWinSize(), (engine::Size{768, 1363}));
    EXPECT_EQ(director->getFrameSize(), (engine::Size{1080, 1920}));
    // Fill and crop takes the larger of 1080 / 768 = 1.40625 and 1920 / 1363 = 1.408657. The
    // visible width is then 1080 / 1.408657 = 766.6875, and half of the missing 1.3125 is cut on
    // each side, which gives the origin 0.65625.
    EXPECT_NEAR(director->getVisibleSize().width, 766.6875f, 1e-3f);
    EXPECT_NEAR(director->getVisibleOrigin().x, 0.65625f, 1e-4f);
    // The middle of the screen must land on the middle of the design area, 768 / 2 and 1363 / 2.
    const Vec2 world = director->convertToGL({540, 960});
    EXPECT_NEAR(world.x, 384.0f, 1e-3f);
    EXPECT_NEAR(world.y, 681.5f, 1e-3f);
    const Vec2 screen = director->convertToUI(world);
    EXPECT_NEAR(screen.x, 540.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 960.0f, 1e-3f);
    // Maps the design area onto clip space.
    const engine::Vec2 corner = director->getProjection().transformPoint(Vec2{768, 1363});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
}

// Needs real pixels, so its tests are skipped on machines where no headless GL context can be
// made.
class DirectorDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!harness.hasGL()) GTEST_SKIP() << "no headless GL context on this machine";
    }
    EngineHarness harness{EngineHarness::Options{.gl = true, .frameSize = {108, 192}}};
};

TEST_F(DirectorDrawingTest, EveryFrameIsClearedToTheClearColourAndShown) {
    auto* view = static_cast<engine::HeadlessGLView*>(harness.view());
    harness.runScene(engine::Scene::create());
    harness.director()->setClearColor({1.0f, 0.0f, 0.0f, 1.0f});
    // Read after runScene, so that swaps made while starting the scene are not counted.
    const unsigned swaps = view->getSwapCount();
    harness.stepFrames(2);
    EXPECT_EQ(view->getSwapCount(), swaps + 2);
    // The middle of the 108 x 192 frame. The scene is empty, so the pixel shows the clear colour
    // alone.
    EXPECT_EQ(harness.pixelAt(54, 96), (engine::Color4B{255, 0, 0, 255}));

    // A paused director still draws.
    harness.director()->pause();
    harness.director()->setClearColor({0.0f, 0.0f, 1.0f, 1.0f});
    harness.stepFrames(1);
    EXPECT_EQ(harness.pixelAt(0, 0), (engine::Color4B{0, 0, 255, 255}));
}

TEST_F(DirectorDrawingTest, ScreenshotsHoldTheLastFrame) {
    harness.runScene(engine::Scene::create());
    harness.director()->setClearColor({0.0f, 1.0f, 0.0f, 1.0f});
    harness.stepFrames(1);
    const std::string file = ::testing::TempDir() + "director-screenshot.png";
    ASSERT_TRUE(harness.screenshot(file));
    auto image = engine::makeRef<engine::Image>();
    ASSERT_TRUE(image->initWithImageFile(file));
    EXPECT_EQ(image->getWidth(), 108);
    EXPECT_EQ(image->getHeight(), 192);
    // The second byte of the first pixel is its green channel, the one the clear colour fills.
    EXPECT_EQ(image->getData()[1], 255);
    std::remove(file.c_str());
}

}  // namespace
