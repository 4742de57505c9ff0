// Frame-exact timing of interval, instant and composite actions at a fixed 60 fps.
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "tests/actions/ActionTestSupport.h"

namespace engine::testing {
namespace {

using TimingTest = ActionTest;

// A delay that takes its next length from a list each time it starts, like a random delay.
class ListedDelay : public DelayTime {
public:
    // The list must not be empty: front() needs an element and startWithTarget divides by the
    // size. It is stored before front() is read, and the first length serves as the duration until
    // the first start.
    static ListedDelay* create(std::vector<float> lengths) {
        auto* delay = engine::autoreleased(new ListedDelay());
        delay->_lengths = std::move(lengths);
        delay->initWithDuration(delay->_lengths.front());
        return delay;
    }
    // The length is set before the base class starts, so the run is timed by the new value. With
    // three lengths the fourth start takes the first one again.
    void startWithTarget(Node* target) override {
        setDuration(_lengths[_next++ % _lengths.size()]);
        DelayTime::startWithTarget(target);
    }

private:
    std::vector<float> _lengths;
    // Counts starts over the life of the action and is not reset, so a Repeat around it moves on
    // through the list.
    size_t _next = 0;
};

// Records the frame number at which each call happens.
struct FrameLog {
    int frame = 0;
    std::vector<int> calls;
    // The callback holds a pointer to this log and reads frame when it fires. The log must
    // therefore stay in place for as long as the action can still be stepped.
    CallFunc* call() {
        return CallFunc::create([this] { calls.push_back(frame); });
    }
};

void runFrames(TimingTest& test, FrameLog& log, int count) {
    for (int i = 0; i < count; ++i) {
        // Counted before the update, so the first update after run() is frame 1. The count lives
        // in the log, so consecutive calls continue it.
        ++log.frame;
        test.manager().update(kFrame);
    }
}

TEST_F(TimingTest, MoveToArrivesExactlyOnItsLastFrame) {
    node->setPosition(0, 0);
    auto* move = MoveTo::create(0.3f, Vec2{90.0f, 30.0f});
    run(move);
    // 0.3 s at 60 fps is 18 frames, so after 17 the move must still be short of its target.
    frames(17);
    EXPECT_LT(node->getPositionX(), 90.0f);
    EXPECT_FALSE(move->isDone());
    frames(1);
    // Compared without tolerance: the last step has to land on the target itself, not on a rounded
    // interpolation. The manager drops the finished action in the same update.
    EXPECT_EQ(node->getPosition(), (Vec2{90.0f, 30.0f}));
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 0u);
}

TEST_F(TimingTest, FirstStepCountsItsWholeDelta) {
    auto* move = MoveBy::create(1.0f, Vec2{60.0f, 0.0f});
    run(move);
    EXPECT_EQ(node->getPositionX(), 0.0f);  // starting moves nothing
    frames(1);
    // 60 units in one second is one unit per frame. An action that used its first step just to
    // start its clock would still be at 0.
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
}

TEST_F(TimingTest, InstantInSequenceFiresOnTheStepThatCompletesItsPredecessor) {
    FrameLog log;
    run(Sequence::create(DelayTime::create(0.5f), log.call(), DelayTime::create(0.25f),
                         log.call()));
    runFrames(*this, log, 29);
    EXPECT_TRUE(log.calls.empty());
    // Runs on to frame 60, past the second call, to show that nothing fires twice. The calls
    // belong to frame 30 (0.5 s) and frame 45 (0.25 s later), with no extra frame for the
    // instants.
    runFrames(*this, log, 31);
    EXPECT_EQ(log.calls, (std::vector<int>{30, 45}));
}

TEST_F(TimingTest, LeadingCallFuncFiresOnFirstStepNotAtRun) {
    FrameLog log;
    run(Sequence::create(log.call(), log.call(), DelayTime::create(0.1f)));
    EXPECT_TRUE(log.calls.empty());
    runFrames(*this, log, 1);
    // Instants take no time, so both leading calls fire within the same first step.
    EXPECT_EQ(log.calls, (std::vector<int>{1, 1}));
}

TEST_F(TimingTest, LoneInstantRunsOnceOnFirstStep) {
    FrameLog log;
    auto* call = log.call();
    run(call);
    EXPECT_TRUE(log.calls.empty());
    runFrames(*this, log, 3);
    EXPECT_EQ(log.calls, (std::vector<int>{1}));
}

TEST_F(TimingTest, RepeatForeverOfDelayAndCallDoesNotDrift) {
    FrameLog log;
    // What is left of a step at the end of a pass has to count towards the next pass. Losing one
    // frame per pass would give 31, 62, 93 instead of 30, 60, 90.
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), log.call())));
    runFrames(*this, log, 600);
    std::vector<int> expected;
    for (int frame = 30; frame <= 600; frame += 30) expected.push_back(frame);
    EXPECT_EQ(log.calls, expected);
}

TEST_F(TimingTest, RepeatOfSequenceWithInstantFiresOncePerPass) {
    FrameLog log;
    auto* repeat = Repeat::create(Sequence::create(MoveBy::create(0.1f, {10, 0}), log.call()), 3);
    // The instant adds nothing to the length, so three passes of 0.1 s make 0.3 s, or 18 frames.
    // The two extra frames below would reveal a fourth pass.
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.3f);
    run(repeat);
    runFrames(*this, log, 20);
    EXPECT_EQ(log.calls, (std::vector<int>{6, 12, 18}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(TimingTest, RepeatOfInstantRunsEveryPassInOneStep) {
    FrameLog log;
    run(Repeat::create(log.call(), 4));
    runFrames(*this, log, 2);
    // The passes have no length, so the first step has time for all four, and the second frame
    // adds none.
    EXPECT_EQ(log.calls, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(TimingTest, RepeatForeverOfInstantRunsOncePerStep) {
    FrameLog log;
    // Passes without length never use up a step, so an endless repeat has to stop after one pass
    // per step or the step would not return.
    run(RepeatForever::create(log.call()));
    runFrames(*this, log, 3);
    EXPECT_EQ(log.calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimingTest, SpawnLastsAsLongAsItsLongestAction) {
    auto* spawn = Spawn::create(MoveTo::create(0.5f, {50, 0}), FadeTo::create(1.0f, 0));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    run(spawn);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    // Halfway from 255 to 0 is 127.5; the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    frames(29);
    EXPECT_FALSE(spawn->isDone());
    frames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(TimingTest, LeftoverOfAStepCarriesIntoTheNextAction) {
    auto* sequence =
        Sequence::create(MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 100}));
    sequence->startWithTarget(node);
    sequence->step(0.2f);
    EXPECT_NEAR(node->getPositionX(), 80.0f, 1e-3f);
    // At 0.4 s the first move needs just 0.05 s of this step. The remaining 0.15 s goes to the
    // second move: 0.15 / 0.25 of 100 is 60.
    sequence->step(0.2f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3f);
    // The total is now 0.6 s against a length of 0.5 s; the surplus must not carry the node past
    // 100.
    sequence->step(0.2f);
    EXPECT_EQ(node->getPositionY(), 100.0f);
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(TimingTest, ZeroDurationIntervalCompletesOnItsFirstStep) {
    // Starting must neither move the node nor finish the action. With no length to interpolate
    // over, the first step goes straight to the target.
    auto* move = MoveTo::create(0.0f, {7, 8});
    move->startWithTarget(node);
    EXPECT_FALSE(move->isDone());
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    move->step(kFrame);
    EXPECT_EQ(node->getPosition(), (Vec2{7, 8}));
    EXPECT_TRUE(move->isDone());
}

TEST_F(TimingTest, ActionChoosingItsLengthAtStartIsTimedByThatLength) {
    FrameLog log;
    auto* delay = ListedDelay::create({0.5f, 0.25f, 1.0f});
    run(Repeat::create(Sequence::create(delay, log.call()), 3));
    runFrames(*this, log, 120);
    // 0.5 s, 0.25 s and 1 s are 30, 15 and 60 frames, hence 30, 45 and 105. A sequence that kept
    // the length it saw when it was built, 0.5 s, would fire at 30, 60 and 90.
    EXPECT_EQ(log.calls, (std::vector<int>{30, 45, 105}));
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(TimingTest, SpeedScalesTime) {
    auto* speed = Speed::create(MoveBy::create(1.0f, {100, 0}), 2.0f);
    run(speed);
    // 15 frames are 0.25 s, which count as 0.5 s at double speed: half of the one-second move.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    frames(15);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(TimingTest, EasedMoveFollowsTheCurveAndLandsExactly) {
    run(EaseSineOut::create(MoveTo::create(1.0f, {100, 0})));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f * tween::sineOut(0.5f), 1e-2f);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(TimingTest, EaseOfSequenceBendsTheWholeTimeLine) {
    // Quadratic in: at half time the sequence is at a quarter, inside its first move.
    auto* sequence =
        Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100}));
    run(EaseQuadraticActionIn::create(sequence));
    frames(30);
    // A quarter of the one-second sequence is 0.25 s, half of the first move. The second move has
    // not begun, so y is exactly 0.
    EXPECT_NEAR(node->getPositionX(), 50.0f, 0.1f);
    EXPECT_EQ(node->getPositionY(), 0.0f);
    frames(30);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 100}));
}

TEST_F(TimingTest, OvershootingEaseCarriesTheLastActionPastItsEnd) {
    // The sequence sits between the ease and the move and has to pass on progress above 1 to its
    // last child instead of clipping it.
    auto* ease = EaseBackOut::create(
        Sequence::create(DelayTime::create(0.0f), MoveTo::create(1.0f, {100, 0})));
    run(ease);
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // The peak lies somewhere before the end, so it is looked for on each frame. Clipped
        // progress would leave the highest value at 100.
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 105.0f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

// Every named ease follows its curve: the move is where the curve says at a few times.
TEST_F(TimingTest, EaseActionsFollowTheirTweenCurve) {
    // Relies on the enum values running from 0 without gaps and on BounceEaseInOut being the last.
    // A type added after it is not covered until this bound moves.
    for (int type = 0; type <= static_cast<int>(TweenType::BounceEaseInOut); ++type) {
        auto tweenType = static_cast<TweenType>(type);
        node->setPosition(0, 0);
        ActionInterval* eased = createTweenEase(tweenType, MoveBy::create(1.0f, {100, 0}));
        ASSERT_NE(eased, nullptr);
        eased->startWithTarget(node);
        for (int frame = 1; frame <= 60; ++frame) {
            eased->step(kFrame);
            if (frame % 15 != 0) continue;
            // The move starts at 0 and is 100 long, so x is the curve value times 100 at frames
            // 15, 30, 45 and 60.
            float expected = 100.0f * tween::ease(tweenType, frame / 60.0f);
            EXPECT_NEAR(node->getPositionX(), expected, 0.01f)
                << "type " << type << " frame " << frame;
        }
        EXPECT_EQ(node->getPositionX(), 100.0f) << "type " << type;
    }
}

TEST_F(TimingTest, EaseParametersFallBackWhenInvalid) {
    // A negative rate falls back to 1, which is linear; that is why the move is at 50 at half time
    // below. A missing or NaN period becomes 0.3, and easing nothing gives null.
    auto* rate = EaseIn::create(MoveBy::create(1.0f, {100, 0}), -2.0f);
    EXPECT_EQ(rate->getRate(), 1.0f);
    EXPECT_EQ(EaseElasticOut::create(DelayTime::create(1))->getPeriod(), 0.3f);
    EXPECT_EQ(EaseElasticOut::create(DelayTime::create(1), NAN)->getPeriod(), 0.3f);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    run(rate);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
}

TEST_F(TimingTest, BadDurationsAndStepsAreSafe) {
    struct Case {
        float duration;
        float step;
    };
    // Two bad lengths with a normal step, then a normal length with two bad steps.
    for (Case c : {Case{-1.0f, kFrame}, Case{NAN, kFrame}, Case{0.5f, NAN}, Case{0.5f, -3.0f}}) {
        auto* move = MoveTo::create(c.duration, {10, 0});
        move->startWithTarget(node);
        move->step(c.step);
        float x = node->getPositionX();
        // Comparisons with NaN are false, so this also rejects a position that has become NaN.
        EXPECT_TRUE(x >= 0.0f && x <= 10.0f) << c.duration << " " << c.step;
    }
}

}  // namespace
}  // namespace engine::testing
