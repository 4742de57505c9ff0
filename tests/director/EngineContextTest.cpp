/*
 * Checks what EngineContext keeps when a director is replaced and what it drops on a reset. Frame
 * services and purge listeners carry over to the next director, while reset() removes them
 * together with the director and runs the registered reset steps. The fixture resets before and
 * after each test, so no registration leaks from one to another, and it drives frames with a
 * manual clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"

using engine::Director;
using engine::EngineContext;

namespace {

class EngineContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the reset, so that a director made afterwards reads the manual clock.
        engine::Clock::install(&clock);
        EngineContext::reset();
    }
    void TearDown() override {
        // Resets while the manual clock is still installed, then removes the clock, which is a
        // member and goes with the fixture.
        EngineContext::reset();
        engine::Clock::install(nullptr);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advanceSeconds(1.0 / 60.0);
            // Fetches the director on every pass, which creates one if none exists. That is how
            // frames() carries on after a destroyInstance.
            Director::getInstance()->mainLoop();
        }
    }

    engine::ManualClock clock{1'000'000'000};
    // Only its address matters: it identifies the owner of a frame service.
    int owner = 0;
};

}  // namespace

TEST_F(EngineContextTest, AServiceRegisteredOnceRunsOnEveryDirectorUntilRemoved) {
    int runs = 0;
    Director::getInstance();
    EngineContext::addFrameService(&owner, "count", 0.0f, [&](float) { ++runs; });
    frames(3);
    EXPECT_EQ(runs, 3);

    Director::destroyInstance();
    frames(3);  // a new director, with no new registration
    // Three runs on the first director and three on its replacement.
    EXPECT_EQ(runs, 6);

    EngineContext::removeFrameService(&owner, "count");
    EXPECT_FALSE(EngineContext::hasFrameService(&owner, "count"));
    frames(2);
    EXPECT_EQ(runs, 6);
}

TEST_F(EngineContextTest, AServiceRegisteredBeforeAnyDirectorStartsWithTheFirst) {
    int runs = 0;
    EngineContext::addFrameService(&owner, "count", 0.0f, [&](float) { ++runs; });
    EXPECT_FALSE(Director::hasInstance()) << "registering makes no director";
    frames(2);
    EXPECT_EQ(runs, 2);
}

TEST_F(EngineContextTest, ResetRunsItsStepsNewestFirstOnceAndDropsEverything) {
    std::vector<std::string> order;
    EngineContext::addResetStep("first", [&] { order.push_back("first"); });
    EngineContext::addResetStep("second", [&] { order.push_back("second"); });
    // Registering a name again replaces its step and makes it the newest, so three registrations
    // lead to two runs, with "first again" ahead of "second".
    EngineContext::addResetStep("first", [&] { order.push_back("first again"); });
    EngineContext::addFrameService(&owner, "count", 0.0f, [](float) {});
    engine::FileUtils::getInstance()->addSearchPath("/somewhere/else", true);
    Director::getInstance();

    EngineContext::reset();
    EXPECT_EQ(order, (std::vector<std::string>{"first again", "second"}));
    EXPECT_FALSE(Director::hasInstance());
    EXPECT_FALSE(EngineContext::hasFrameService(&owner, "count"));
    const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
    for (const std::string& path : paths)
        EXPECT_EQ(path.find("/somewhere/else"), std::string::npos);

    EngineContext::reset();
    EXPECT_EQ(order.size(), 2u) << "steps run once";
}

TEST_F(EngineContextTest, MakingANodeMakesNoDirector) {
    engine::Node* node = engine::Node::create();
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(Director::hasInstance());
    EXPECT_FALSE(node->isScheduled("anything"));
}

TEST_F(EngineContextTest, CachesAreStillPurgedAfterADirectorReplacement) {
    int purges = 0;
    // Registered through the first director but called through the second, so the listener must
    // not be lost with the object it was added on.
    Director::getInstance()->addPurgeListener([&] { ++purges; });
    Director::destroyInstance();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(purges, 1);
    EngineContext::reset();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(purges, 1) << "a reset drops the listeners with their caches";
}
