/*
 * Runs the toolkit's actions on nodes in a test scene and checks their effect after stepping the
 * harness by frames or seconds. Starting an action changes nothing by itself in these tests: the
 * harness has to step before the result is read. Instant actions are checked through node state
 * such as visibility, order, tag or enabled flag, and random delays through the harness clock or
 * their duration. The stop-effect fixture builds on the same scene and adds an audio backend and a
 * sound file on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/scene/Scene.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WavFixture.h"
#include "tests/support/toolkit/ToolkitScene.h"
#include "toolkit/actions/QelActionDelayTimeRandom.h"
#include "toolkit/actions/QelActionHide.h"
#include "toolkit/actions/QelActionSetEnabled.h"
#include "toolkit/actions/QelActionSetUserTag.h"
#include "toolkit/actions/QelActionSetZOrder.h"
#include "toolkit/actions/QelActionShow.h"
#include "toolkit/actions/QelActionStopEffect.h"

using engine::Vec2;

namespace {

const Vec2 kCentre{384.0f, 680.0f};

class QelActions : public ToolkitScene {
protected:
    // The division drops the fraction of a millisecond, so sixty frames read as exactly 1000 even
    // if the frame length in nanoseconds is rounded.
    int64_t nowMillis() { return harness.clock().nowNanos() / 1'000'000; }
};

}  // namespace

TEST_F(QelActions, SetEnabledFramesAMoveDuringWhichNothingIsTouchable) {
    TestQelNode* item = addNode({200.0f, 680.0f});
    TestQelNode* child = addNode({50.0f, 50.0f}, item, {20.0f, 20.0f});
    item->runAction(engine::Sequence::create(QelActionSetEnabled::create(false, true),
                                             engine::MoveTo::create(0.3f, kCentre),
                                             QelActionSetEnabled::create(true, true)));
    harness.stepFrames(1);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(child->isEnabled());
    harness.step(0.2);
    EXPECT_FALSE(item->isEnabled()) << "still moving";
    harness.step(0.1);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(child->isEnabled());
    EXPECT_FLOAT_EQ(item->getPositionX(), kCentre.x);
}

// The move starts and ends at the same point, so both taps hit the node and only its enabled state
// can tell them apart. While disabled it is not even asked through touchAble.
TEST_F(QelActions, ADisabledTravellerRefusesTapsUntilItArrives) {
    TestQelNode* item = addNode(kCentre);
    log.listenForClicks(item);
    item->runAction(engine::Sequence::create(QelActionSetEnabled::create(false, true),
                                             engine::MoveTo::create(0.3f, kCentre),
                                             QelActionSetEnabled::create(true, true)));
    harness.stepFrames(1);
    harness.tap(kCentre);
    EXPECT_EQ(log.count("touchAble"), 0);
    harness.step(0.3);
    harness.tap(kCentre);
    EXPECT_EQ(log.count("click"), 1);
}

// The runner only supplies the time. It is checked after each action as well, so an action that
// changed its runner along with the given node would fail.
TEST_F(QelActions, ShowAndHideActOnTheNodeGivenNotOnTheRunner) {
    engine::Node* runner = engine::Node::create();
    engine::Node* other = engine::Node::create();
    scene->addChild(runner);
    scene->addChild(other);
    other->setVisible(false);
    runner->runAction(QelActionShow::create(other));
    harness.stepFrames(1);
    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(runner->isVisible());
    runner->runAction(QelActionHide::create(other));
    harness.stepFrames(1);
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(runner->isVisible());
}

// Removing the node gives up the scene's reference before the action has had a frame to run, so
// the pending action has to hold one of its own. The count of zero shows that the action also
// finished.
TEST_F(QelActions, ShowKeepsItsNodeAliveUntilItRuns) {
    engine::Node* runner = engine::Node::create();
    scene->addChild(runner);
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    runner->runAction(QelActionShow::create(other));
    other->removeFromParent();
    harness.stepFrames(2);  // under the address sanitizer a dangling node would show here
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
}

// The runner is hidden first, so an action that fell back to its runner when given null would make
// it visible and fail the check.
TEST_F(QelActions, ShowWithoutANodeDoesNothing) {
    engine::Node* runner = engine::Node::create();
    scene->addChild(runner);
    runner->setVisible(false);
    runner->runAction(QelActionShow::create(nullptr));
    harness.stepFrames(1);
    EXPECT_FALSE(runner->isVisible());
}

// Both nodes start with the same order, and the second was added later. With -5 it must come
// before the first; the explicit sort makes the check independent of when the scene sorts by
// itself.
TEST_F(QelActions, SetZOrderTakesANegativeOrderAsGivenAndReordersTheParent) {
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    scene->addChild(first);
    scene->addChild(second);
    second->runAction(QelActionSetZOrder::create(-5));
    harness.stepFrames(1);
    EXPECT_EQ(second->getLocalZOrder(), -5);
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildren().front(), second);
}

// A plain node has no mixin to receive the value. The action must still complete there, or it
// would stay on the node and hold up a sequence it is part of.
TEST_F(QelActions, SetUserTagReachesTheMixinAndSkipsPlainNodes) {
    TestQelNode* node = addNode(kCentre);
    node->runAction(QelActionSetUserTag::create(2.5f));
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    plain->runAction(QelActionSetUserTag::create(2.5f));
    plain->runAction(QelActionSetEnabled::create(false, true));
    harness.stepFrames(1);
    EXPECT_FLOAT_EQ(node->getUserTag(), 2.5f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u) << "done without a toolkit node";
}

// Both calls return null for these six instants, so code that copies or reverses a sequence has to
// expect null from them.
TEST_F(QelActions, InstantsCannotBeCopiedOrReversed) {
    std::vector<engine::ActionInstant*> instants = {
        QelActionShow::create(scene),      QelActionHide::create(scene),
        QelActionSetZOrder::create(1),     QelActionSetEnabled::create(true, false),
        QelActionSetUserTag::create(1.0f), QelActionStopEffect::create(1)};
    for (engine::ActionInstant* action : instants) {
        EXPECT_EQ(action->clone(), nullptr);
        EXPECT_EQ(action->reverse(), nullptr);
    }
}

// With equal bounds there is nothing to draw. After 59 frames about 983 ms have passed and the
// callback is still waiting; the sixtieth frame reaches the full second.
TEST_F(QelActions, ARandomDelayWithoutRangeWaitsExactlyItsMinimum) {
    engine::Node* runner = engine::Node::create();
    scene->addChild(runner);
    int64_t calledAt = -1;
    const int64_t start = nowMillis();
    runner->runAction(
        engine::Sequence::create(QelActionDelayTimeRandom::create(1.0f, 1.0f),
                                 engine::CallFunc::create([&] { calledAt = nowMillis(); })));
    harness.stepFrames(59);
    EXPECT_EQ(calledAt, -1);
    harness.stepFrames(1);
    EXPECT_EQ(calledAt - start, 1000);
}

TEST_F(QelActions, TheDurationIsMinPlusAWholeNumberOfTenThousandths) {
    srand48(42);
    const long expectedSteps = lrand48() % 10000;
    srand48(42);
    QelActionDelayTimeRandom* delay = QelActionDelayTimeRandom::create(0.5f, 1.5f);
    EXPECT_FLOAT_EQ(delay->getDuration(), 0.5f + static_cast<float>(expectedSteps) / 10000.0f);
}

// The second range is only 0.00005 s wide, half of one step, so no whole step fits and the minimum
// is used just as for reversed bounds.
TEST_F(QelActions, ABackwardsRangeWaitsItsMinimum) {
    EXPECT_FLOAT_EQ(QelActionDelayTimeRandom::create(2.0f, 1.0f)->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(QelActionDelayTimeRandom::create(1.0f, 1.00005f)->getDuration(), 1.0f);
}

// Three waits of at most 1.5 s need 4.5 s, so 5 s of stepping covers every pass. The waits are
// measured from callback to callback, and the 17 ms allowance is one frame rounded up. After
// sorting, the first and last differ as soon as any two waits do. The fixed seed makes the outcome
// repeatable.
TEST_F(QelActions, EveryPassOfARepeatWaitsItsOwnDraw) {
    srand48(7);
    engine::Node* runner = engine::Node::create();
    scene->addChild(runner);
    std::vector<int64_t> calls;
    const int64_t start = nowMillis();
    runner->runAction(engine::Repeat::create(
        engine::Sequence::create(QelActionDelayTimeRandom::create(0.5f, 1.5f),
                                 engine::CallFunc::create([&] { calls.push_back(nowMillis()); })),
        3));
    harness.step(5.0);
    ASSERT_EQ(calls.size(), 3u);
    std::vector<int64_t> waits = {calls[0] - start, calls[1] - calls[0], calls[2] - calls[1]};
    for (int64_t wait : waits) {
        EXPECT_GE(wait, 500);
        EXPECT_LT(wait, 1500 + 17) << "a frame of rounding at most";
    }
    std::sort(waits.begin(), waits.end());
    EXPECT_NE(waits.front(), waits.back()) << "three separate draws";
}

// Cloning freezes the random part: the copy is an ordinary DelayTime holding the duration drawn so
// far, and it no longer has the type that draws again. The reversed action keeps that duration
// too.
TEST_F(QelActions, ACopyIsAPlainDelayOfTheLastDraw) {
    QelActionDelayTimeRandom* delay = QelActionDelayTimeRandom::create(0.5f, 1.5f);
    engine::DelayTime* copy = delay->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<QelActionDelayTimeRandom*>(copy), nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), delay->getDuration());
    EXPECT_FLOAT_EQ(delay->reverse()->getDuration(), delay->getDuration());
}

class QelActionStopEffectTest : public QelActions {
protected:
    // The scene is set up first. The backend is installed before the test body plays a sound, and
    // the one-second file has to exist by then as well.
    void SetUp() override {
        QelActions::SetUp();
        engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
        writeWav((dir / "loop.wav").string(), 1.0);
    }
    void TearDown() override { QelActions::TearDown(); }
    // The engine's list of ids is the only evidence used here that an effect is still active.
    bool isKnown(int id) const {
        const std::vector<int> ids = engine::AudioEngine::getAudioIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // Declared before dir because members are initialised in declaration order and dir takes its
    // path from this folder.
    TemporaryFolder temporary;
    std::filesystem::path dir = temporary.dir();
};

// Both effects play the same looping file, so the id is all that separates them, and neither can
// drop out of the list by reaching its end. The assertion on the first id matters for the cast
// below: a negative id would turn into a large unsigned number.
TEST_F(QelActionStopEffectTest, StopsTheEffectItWasGivenOnly) {
    const int stopped = engine::AudioEngine::play2d((dir / "loop.wav").string(), true);
    const int kept = engine::AudioEngine::play2d((dir / "loop.wav").string(), true);
    ASSERT_GE(stopped, 0);
    harness.stepFrames(1);
    scene->runAction(QelActionStopEffect::create(static_cast<unsigned int>(stopped)));
    harness.stepFrames(1);
    EXPECT_FALSE(isKnown(stopped));
    EXPECT_TRUE(isKnown(kept));
}
