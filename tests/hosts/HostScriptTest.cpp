/*
 * Checks the text format that HostScript::parse turns into a list of timed steps. Two
 * parameterised suites feed it lines that must give exactly one step and lines that must be
 * refused, and the plain tests cover the length limit, drags through several points and line
 * numbering. Failure shows as an empty result plus a message in the caller's string, so accepted
 * scripts are asserted before their steps are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/HostScript.h"

using host::HostScript;
using host::ScriptStep;
using Kind = ScriptStep::Kind;
using engine::Vec2;

namespace {

// Fields that a kind does not use are expected at zero or empty, so a value that strays into the
// wrong field fails the case. For wait-node, seconds holds the limit.
struct StepCase {
    const char* line;
    Kind kind;
    double seconds;
    engine::Vec2 from, to;
    const char* text;
};

class ScriptStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ScriptStepTest, ReadsOneStepALine) {
    const StepCase& c = GetParam();
    std::string error;
    auto script = HostScript::parse(c.line, &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->getSteps().size(), 1u);
    const ScriptStep& step = script->getSteps()[0];
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
    EXPECT_EQ(step.from, c.from);
    EXPECT_EQ(step.to, c.to);
    EXPECT_EQ(step.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptStepTest,
    ::testing::Values(StepCase{"wait 1.5", Kind::Wait, 1.5, {}, {}, ""},
                      StepCase{"tap 384 681.5", Kind::Tap, 0, {384, 681.5f}, {}, ""},
                      StepCase{"  tap-node  playButton ", Kind::TapNode, 0, {}, {}, "playButton"},
                      StepCase{"drag 10 20 300 400 0.5", Kind::Drag, 0.5, {10, 20}, {300, 400}, ""},
                      StepCase{"drag -5 0 5 0 0", Kind::Drag, 0, {-5, 0}, {5, 0}, ""},
                      StepCase{"wait-node play 20", Kind::WaitNode, 20, {}, {}, "play"},
                      StepCase{"key back", Kind::KeyBack, 0, {}, {}, ""},
                      StepCase{"key menu", Kind::KeyMenu, 0, {}, {}, ""},
                      StepCase{"shot out/home.png", Kind::Shot, 0, {}, {}, "out/home.png"}));

class MalformedScriptTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedScriptTest, NamesTheLineThatCannotBeRead) {
    std::string error;
    // A step, a comment and a blank line come first, which puts the bad line at 4 and shows that
    // skipped lines are counted too.
    const std::string text = std::string("wait 1\n# fine\n\n") + GetParam() + "\nwait 2\n";
    EXPECT_FALSE(HostScript::parse(text, &error));
    EXPECT_EQ(error.rfind("line 4:", 0), 0u) << error;
}

// A drag takes coordinates in pairs with the time last: "1 2 3 4 5 0.5" leaves one coordinate
// without a partner. The waits and drags with huge times are well formed but too long.
INSTANTIATE_TEST_SUITE_P(Lines, MalformedScriptTest,
                         ::testing::Values("wait", "wait -1", "wait soon", "tap 10", "tap 10 20 30",
                                           "tap x 20", "drag 1 2 3 4", "drag 1 2 3 4 -1",
                                           "key home", "key", "shot", "tap-node", "jump 1 2",
                                           "tap-node two words", "wait 1e9", "drag 1 2 3 4 3600",
                                           "drag 1 2 3 4 5 0.5", "drag 1 2 3 x 5 6 0.5",
                                           "wait-node play", "wait-node play -1"));

TEST(HostScriptTest, NodeWaitsDoNotCountTowardsTheLengthLimit) {
    std::string error;
    // These add up to 9000 seconds and pass, while 6000 seconds of plain waiting below is refused.
    EXPECT_TRUE(HostScript::parse("wait-node a 3000\nwait-node b 3000\nwait 3000\n", &error))
        << error;
    EXPECT_FALSE(HostScript::parse("wait 3000\nwait 3000\n", &error));
}

TEST(HostScriptTest, ADragMayPassPointsOnItsWay) {
    std::string error;
    auto script = HostScript::parse("drag 0 0 10 0 10 10 0 10 2", &error);
    ASSERT_TRUE(script) << error;
    const ScriptStep& step = script->getSteps().at(0);
    EXPECT_EQ(step.from, Vec2(0, 0));
    // The first pair is the start and the last pair the end; the pairs between them are kept here
    // in order.
    EXPECT_EQ(step.through, (std::vector<Vec2>{{10, 0}, {10, 10}}));
    EXPECT_EQ(step.to, Vec2(0, 10));
    EXPECT_DOUBLE_EQ(step.seconds, 2.0);
}

TEST(HostScriptTest, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    std::string error;
    auto script = HostScript::parse("# a tour\n\nwait 1\n   \n# more\ntap 1 2\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->getSteps().size(), 2u);
    EXPECT_EQ(script->getSteps()[0].line, 3);
    EXPECT_EQ(script->getSteps()[1].line, 6);
}

}  // namespace
