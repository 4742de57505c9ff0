/*
 * Pins down the scheduler's contract: the order of calls in a frame, the time each callback
 * receives, and what happens when callbacks change the schedule while it is being run. The fixture
 * owns a scheduler that no director drives, so time passes only when a test calls run or update.
 * Callbacks capture the test's own locals by reference, which means no update may happen once the
 * test body has returned. The timer arithmetic is covered by a table of cases, and the closing
 * tests cover work queued from other threads, the scheduler's lifetime and allocation.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::RefPtr;
using engine::Scheduler;

constexpr float kFrame = 1.0f / 60.0f;

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() : scheduler(engine::makeRef<Scheduler>()) {}

    // Every frame gets the same dt, so run(2, 0.2f) passes 0.4 s in two updates and not in one
    // long one.
    void run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) scheduler->update(dt);
    }

    RefPtr<Scheduler> scheduler;
    // Only the addresses of these ints matter: they are three distinct targets, and their values
    // are not read.
    int targetA = 0;
    int targetB = 0;
    int targetC = 0;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInsertionOrder) {
    std::vector<std::string> calls;
    // The name is captured by value because it is a parameter of record, which has returned by the
    // time the callback runs; calls outlives the update and can be a reference.
    auto record = [&calls](const char* name) {
        return [&calls, name](float) { calls.emplace_back(name); };
    };
    scheduler->scheduleUpdate(record("a0"), &targetA, 0, false);
    scheduler->scheduleUpdate(record("b-5"), &targetB, -5, false);
    scheduler->scheduleUpdate(record("c0"), &targetC, 0, false);
    int system = 0;
    scheduler->scheduleUpdate(record("system"), &system, Scheduler::PRIORITY_SYSTEM, false);
    run(1);
    // The system update was scheduled last and still comes first. Lower numbers run earlier, and
    // a0 and c0, which share priority 0, keep the order in which they were scheduled.
    EXPECT_EQ(calls, (std::vector<std::string>{"system", "b-5", "a0", "c0"}));
}

TEST_F(SchedulerTest, UpdatesRunBeforeKeyedCallbacksAndGetTheFrameDelta) {
    std::vector<std::string> calls;
    float updateDt = 0.0f;
    // The timer is scheduled before the update on purpose, so the expected order cannot come from
    // insertion order alone.
    scheduler->schedule([&](float) { calls.emplace_back("timer"); }, &targetA, 0.0f, false, "t");
    scheduler->scheduleUpdate(
        [&](float dt) {
            calls.emplace_back("update");
            updateDt = dt;
        },
        &targetB, 0, false);
    run(1, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "timer"}));
    EXPECT_FLOAT_EQ(updateDt, 0.25f);
}

// One row of the timer table. The repeat value counts the calls after the first, so 2 means three
// calls and 0 means one. A non-zero delay takes the place of the interval for the first call only.
struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    float frameDt;
    int frames;
    // 1-based frame of each call and the dt it received.
    std::vector<std::pair<int, float>> expected;
};

// Parameterised tests print the case by its name.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

// Inherits a fresh scheduler for each case from the plain fixture and adds only the parameter.
class SchedulerTimerTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SchedulerTimerTest, FiresWhenElapsedReachesIntervalOrDelay) {
    const TimerCase& c = GetParam();
    std::vector<std::pair<int, float>> calls;
    // Declared outside the loop because the callback holds a reference to it and notes the number
    // of the frame that is running.
    int frame = 0;
    scheduler->schedule([&](float dt) { calls.emplace_back(frame, dt); }, &targetA, c.interval,
                        c.repeat, c.delay, false, "key");
    for (frame = 1; frame <= c.frames; ++frame) scheduler->update(c.frameDt);

    // A fatal check, since the loop below indexes both lists by the same i.
    ASSERT_EQ(calls.size(), c.expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].first, c.expected[i].first) << "call " << i;
        // The received dt is a sum of float frame steps, so it is compared with a small tolerance;
        // the frame number must match exactly.
        EXPECT_NEAR(calls[i].second, c.expected[i].second, 1e-4f) << "call " << i;
    }
}

// In DelayThenInterval, five frames of 0.05 s reach the 0.25 s delay, and then every second frame
// reaches 0.1 s. DtIsTimeSinceLastCall shows the carry: at frame 2 the timer holds 0.4 s, fires
// with 0.4 and keeps 0.1 beyond its 0.3 interval; frame 3 brings that to 0.3, so it fires again
// with only the 0.2 s since the last call. Nothing is then left over, so the pattern starts again
// and gives frames 5 and 6. The case names become part of the test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Intervals, SchedulerTimerTest,
    ::testing::Values(
        TimerCase{"EveryFrame",
                  0.0f,
                  Scheduler::REPEAT_FOREVER,
                  0.0f,
                  0.1f,
                  3,
                  {{1, 0.1f}, {2, 0.1f}, {3, 0.1f}}},
        // Six 60 Hz frames make exactly 0.1 s: float rounding must not push it to a seventh.
        TimerCase{"SixtiethsReachATenth",
                  0.1f,
                  Scheduler::REPEAT_FOREVER,
                  0.0f,
                  kFrame,
                  18,
                  {{6, 0.1f}, {12, 0.1f}, {18, 0.1f}}},
        TimerCase{"DelayThenInterval",
                  0.1f,
                  Scheduler::REPEAT_FOREVER,
                  0.25f,
                  0.05f,
                  9,
                  {{5, 0.25f}, {7, 0.1f}, {9, 0.1f}}},
        TimerCase{"RepeatTwiceMeansThreeCalls",
                  0.1f,
                  2,
                  0.0f,
                  0.1f,
                  6,
                  {{1, 0.1f}, {2, 0.1f}, {3, 0.1f}}},
        TimerCase{"OneShotAfterDelay", 0.0f, 0, 0.5f, 0.1f, 10, {{5, 0.5f}}},
        // A long frame fires once and does not burst to catch up.
        TimerCase{"LongFramesFireOncePerFrame",
                  0.1f,
                  Scheduler::REPEAT_FOREVER,
                  0.0f,
                  0.35f,
                  3,
                  {{1, 0.35f}, {2, 0.35f}, {3, 0.35f}}},
        TimerCase{"DtIsTimeSinceLastCall",
                  0.3f,
                  Scheduler::REPEAT_FOREVER,
                  0.0f,
                  0.2f,
                  6,
                  {{2, 0.4f}, {3, 0.2f}, {5, 0.4f}, {6, 0.2f}}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

// One repeat gives two calls, in frames 1 and 2. The remaining three frames show that the timer
// stays quiet, and its key no longer counts as scheduled although nobody unscheduled it.
TEST_F(SchedulerTest, FinishedTimersAreForgotten) {
    int calls = 0;
    scheduler->schedule([&](float) { ++calls; }, &targetA, 0.0f, 1, 0.0f, false, "twice");
    EXPECT_TRUE(scheduler->isScheduled("twice", &targetA));
    run(5);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(scheduler->isScheduled("twice", &targetA));
}

TEST_F(SchedulerTest, KeysAreUniquePerTarget) {
    std::vector<std::string> calls;
    scheduler->schedule([&](float) { calls.emplace_back("A"); }, &targetA, 0.0f, false, "k");
    scheduler->schedule([&](float) { calls.emplace_back("B"); }, &targetB, 0.0f, false, "k");
    // Same key and target again: only the interval changes, the first callback stays.
    scheduler->schedule([&](float) { calls.emplace_back("A2"); }, &targetA, 1.0f, false, "k");
    // The second schedule call gave A's timer a 1 s interval, so after 0.5 s only B is due. The
    // next half second completes A's interval, and A precedes B because its target was scheduled
    // first. "A2" never appears, since its callback was dropped.
    run(1, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    run(1, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A", "B"}));

    scheduler->unschedule("k", &targetA);
    EXPECT_FALSE(scheduler->isScheduled("k", &targetA));
    EXPECT_TRUE(scheduler->isScheduled("k", &targetB));
}

// The first callback removes its own entry and one that is still due in the same frame. The
// scheduler must neither lose its place nor call the removed timer, so "later" does not run even
// once.
TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    std::vector<std::string> calls;
    scheduler->schedule(
        [&](float) {
            calls.emplace_back("self");
            scheduler->unschedule("self", &targetA);
            scheduler->unschedule("later", &targetB);
        },
        &targetA, 0.0f, false, "self");
    scheduler->schedule([&](float) { calls.emplace_back("later"); }, &targetB, 0.0f, false,
                        "later");
    run(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
}

TEST_F(SchedulerTest, WhatIsScheduledDuringAnUpdateStartsNextFrame) {
    std::vector<std::string> calls;
    scheduler->scheduleUpdate(
        [&](float) {
            calls.emplace_back("update");
            scheduler->schedule([&](float) { calls.emplace_back("timer"); }, &targetB, 0.0f, false,
                                "new");
            scheduler->scheduleUpdate([&](float) { calls.emplace_back("update2"); }, &targetC, 10,
                                      false);
        },
        &targetA, 0, false);
    run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update"}));
    run(1);
    // In the second frame the first update asks for both entries again before they have run. That
    // must not push them back another frame: the priority 10 update and then the timer still run.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "update2", "timer"}));
}

TEST_F(SchedulerTest, OneShotMayScheduleItsKeyAgain) {
    int calls = 0;
    // The function refers to itself, so it needs a named std::function that outlives the updates;
    // a plain lambda cannot name itself. The first two calls schedule the key again from inside
    // the timer that is just finishing, and the third does not, so the key must be gone at the
    // end.
    std::function<void(float)> once = [&](float) {
        if (++calls < 3) scheduler->schedule(once, &targetA, 0.0f, 0, 0.0f, false, "retry");
    };
    scheduler->schedule(once, &targetA, 0.0f, 0, 0.0f, false, "retry");
    run(5);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler->isScheduled("retry", &targetA));
}

// The same rule for per-frame updates: the target with priority 0 removes the one with priority 1
// before its turn in that frame, so b stays 0.
TEST_F(SchedulerTest, UpdateMayUnscheduleItselfAndAnother) {
    int a = 0, b = 0;
    scheduler->scheduleUpdate(
        [&](float) {
            ++a;
            scheduler->unscheduleUpdate(&targetA);
            scheduler->unscheduleUpdate(&targetB);
        },
        &targetA, 0, false);
    scheduler->scheduleUpdate([&](float) { ++b; }, &targetB, 1, false);
    run(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, PausedTargetsNeitherRunNorAccumulateTime) {
    int updates = 0;
    std::vector<float> timerDts;
    scheduler->scheduleUpdate([&](float) { ++updates; }, &targetA, 0, false);
    scheduler->schedule([&](float dt) { timerDts.push_back(dt); }, &targetA, 0.3f, false, "t");
    // The interval is 0.3 s, so the timer fires in the second frame with dt 0.4 and carries 0.1 s
    // over.
    run(2, 0.2f);  // timer at 0.4 s
    scheduler->pauseTarget(&targetA);
    EXPECT_TRUE(scheduler->isTargetPaused(&targetA));
    run(5, 0.2f);
    EXPECT_EQ(updates, 2);
    scheduler->resumeTarget(&targetA);
    run(1, 0.2f);  // 0.1 s carried over + 0.2 s reaches the interval again
    EXPECT_EQ(updates, 3);
    ASSERT_EQ(timerDts.size(), 2u);
    // The second dt is 0.2 and not 1.2: the five paused frames, one second in all, were not added
    // to the time since the last call.
    EXPECT_NEAR(timerDts[1], 0.2f, 1e-5f);
}

TEST_F(SchedulerTest, PausedFlagAppliesToNewTargetsOnly) {
    int calls = 0;
    auto count = [&](float) { ++calls; };
    scheduler->schedule(count, &targetA, 0.0f, true, "first");
    // A known target keeps its state whatever the new schedule asks.
    scheduler->schedule(count, &targetA, 0.0f, false, "second");
    scheduler->scheduleUpdate(count, &targetA, 0, false);
    run(1);
    EXPECT_EQ(calls, 0);
    // Pausing a target before it schedules anything is remembered.
    scheduler->pauseTarget(&targetB);
    scheduler->schedule(count, &targetB, 0.0f, false, "b");
    run(1);
    EXPECT_EQ(calls, 0);
    scheduler->resumeTarget(&targetA);
    scheduler->resumeTarget(&targetB);
    run(1);
    // Three calls belong to the first target, its two timers and its update, and one to the second
    // target.
    EXPECT_EQ(calls, 4);
}

// Each 0.5 s frame counts as 0.25 s, for updates and timers alike. After three frames the timer
// holds 0.75 s of its 1 s interval, and the fourth frame completes it.
TEST_F(SchedulerTest, TimeScaleScalesEveryDelta) {
    float updateDt = 0.0f;
    int timerCalls = 0;
    scheduler->scheduleUpdate([&](float dt) { updateDt = dt; }, &targetA, 0, false);
    scheduler->schedule([&](float) { ++timerCalls; }, &targetB, 1.0f, false, "t");
    scheduler->setTimeScale(0.5f);
    run(3, 0.5f);  // 0.75 scaled seconds
    EXPECT_FLOAT_EQ(updateDt, 0.25f);
    EXPECT_EQ(timerCalls, 0);
    run(1, 0.5f);
    EXPECT_EQ(timerCalls, 1);
}

// The director's own kind of update, at the system priority, survives unscheduleAll; ordinary
// updates and timers do not.
TEST_F(SchedulerTest, UnscheduleAllKeepsSystemUpdates) {
    int system = 0, normal = 0, timer = 0;
    int systemTarget = 0;
    scheduler->scheduleUpdate([&](float) { ++system; }, &systemTarget, Scheduler::PRIORITY_SYSTEM,
                              false);
    scheduler->scheduleUpdate([&](float) { ++normal; }, &targetA, 0, false);
    scheduler->schedule([&](float) { ++timer; }, &targetB, 0.0f, false, "t");
    scheduler->unscheduleAll();
    run(2);
    EXPECT_EQ(system, 2);
    EXPECT_EQ(normal, 0);
    EXPECT_EQ(timer, 0);
}

TEST_F(SchedulerTest, UnscheduleAllForTargetForgetsItsPause) {
    int calls = 0;
    scheduler->schedule([&](float) { ++calls; }, &targetA, 0.0f, false, "t");
    scheduler->pauseTarget(&targetA);
    scheduler->unscheduleAllForTarget(&targetA);
    EXPECT_FALSE(scheduler->isTargetPaused(&targetA));
    EXPECT_FALSE(scheduler->isScheduled("t", &targetA));
    // If the pause had outlived the target's entries, this new timer would start paused and the
    // call below would not happen.
    scheduler->schedule([&](float) { ++calls; }, &targetA, 0.0f, false, "t");
    run(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, InvalidSchedulesAreRefused) {
    // Calling an empty std::function throws std::bad_function_call, so it has to be refused here
    // and not discovered in a later update.
    scheduler->schedule(Scheduler::Callback(), &targetA, 0.0f, false, "empty");
    scheduler->schedule([](float) {}, &targetA, 0.0f, false, "");
    EXPECT_FALSE(scheduler->isScheduled("empty", &targetA));
    EXPECT_FALSE(scheduler->isScheduled("", &targetA));
    run(1);  // nothing to call, nothing to crash
}

TEST_F(SchedulerTest, RunOnMainThreadQueuesFromWorkers) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 50; ++i) {
                // The worker's number and the index are copied because both are gone when the
                // function runs. The vector and the flag are shared without a lock, which is sound
                // only because the queued functions run on the main thread.
                scheduler->runOnMainThread([&, w, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    order.push_back(w * 1000 + i);
                });
            }
        });
    }
    // Joining first means that all 200 functions are queued before the update, and the empty list
    // shows that queuing alone runs none of them.
    for (std::thread& worker : workers) worker.join();
    EXPECT_TRUE(order.empty());
    run(1);
    ASSERT_EQ(order.size(), 200u);
    EXPECT_TRUE(allOnMain);
    // Each worker's functions keep their order.
    std::vector<int> last(4, -1);
    for (int value : order) {
        // A value of 2007 is worker 2's function number 7. Functions of different workers may be
        // interleaved, so the order is checked for each worker separately.
        EXPECT_GT(value % 1000, last[value / 1000]);
        last[value / 1000] = value % 1000;
    }
}

// Without this rule a function that queues itself again would keep a single update from ever
// ending.
TEST_F(SchedulerTest, MainThreadFunctionsQueuedWhileRunningWaitForNextUpdate) {
    int calls = 0;
    scheduler->runOnMainThread([&] {
        ++calls;
        scheduler->runOnMainThread([&] { ++calls; });
    });
    run(1);
    EXPECT_EQ(calls, 1);
    run(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, CallbackMayDropTheLastReference) {
    Scheduler* raw = scheduler.get();
    // The extra reference is taken before the fixture gives up its own, so the callback's release
    // is the last one. The timer on the other target leaves the scheduler with work to do after
    // that release, within the same update.
    raw->retain();
    scheduler.reset();
    raw->scheduleUpdate([raw](float) { raw->release(); }, &targetA, 0, false);
    raw->schedule([](float) {}, &targetB, 0.0f, false, "t");
    raw->update(kFrame);  // the scheduler dies after the update; ASan checks the rest
}

TEST_F(SchedulerTest, SteadyFramesDoNotAllocate) {
    if (!AllocationCounter::isCounting())
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    int calls = 0;
    scheduler->scheduleUpdate([&](float) { ++calls; }, &targetA, 0, false);
    scheduler->schedule([&](float) { ++calls; }, &targetB, 0.05f, false, "t");
    scheduler->schedule([&](float) { ++calls; }, &targetC, 0.0f, 3, 0.1f, false, "once");
    // The "once" timer makes four calls, from about 0.1 s on, so it is finished well inside these
    // 30 frames and its removal is not part of the measured stretch.
    run(30);  // warm up; the repeating "once" finishes and its entry is dropped
    size_t before = AllocationCounter::count();
    run(120);
    EXPECT_EQ(AllocationCounter::count(), before);
    // The per-frame update alone accounts for 150 calls, so an unchanged allocation count cannot
    // come from nothing having run.
    EXPECT_GT(calls, 120);
}

}  // namespace
