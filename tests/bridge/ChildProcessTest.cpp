/*
 * Covers two helpers of the desktop host: starting other programs with an argument list, and
 * checking the typed answer to the grown-up question.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hosts/bridge/ChildProcess.h"
#include "hosts/bridge/GrownUpGate.h"

namespace {

TEST(ChildProcessTest, ArgumentsReachTheProgramLiterally) {
    // A shell would expand or run parts of this text. Getting it back unchanged shows that the
    // argument reached printf as it was.
    const std::string hostile = "$(touch /tmp/pwned); `id` | rm -rf ~ && echo";
    const std::optional<std::string> output =
        ChildProcess::captureOutput({"printf", "%s", hostile});
    ASSERT_TRUE(output.has_value());
    EXPECT_EQ(*output, hostile);
}

TEST(ChildProcessTest, FailuresAreReportedNotHidden) {
    // This program starts but exits with a failure status, while the next one cannot be started;
    // both give no output value.
    EXPECT_FALSE(ChildProcess::captureOutput({"false"}).has_value());
    EXPECT_FALSE(ChildProcess::captureOutput({"no-such-program-vantelle"}).has_value());
    EXPECT_FALSE(ChildProcess::spawnDetached({"no-such-program-vantelle", "x"}));
    EXPECT_FALSE(ChildProcess::spawnDetached({}));
    EXPECT_TRUE(ChildProcess::spawnDetached({"true"}));
    EXPECT_EQ(ChildProcess::findProgram("no-such-program-vantelle"), "");
    EXPECT_EQ(ChildProcess::findProgram("sh").front(), '/');
}

TEST(GrownUpGateTest, OnlyTheExactSumPasses) {
    struct Case {
        const char* answer;
        bool passes;
    };
    // Blanks around the sum are accepted, but added letters, words and an empty answer are not.
    const Case cases[] = {{"61", true},  {"61 ", true}, {" 61", true},  {"062", false},
                          {"60", false}, {"", false},   {"61a", false}, {"sixty-one", false}};
    for (const Case& c : cases)
        EXPECT_EQ(GrownUpGate::isRightAnswer(c.answer, 61), c.passes) << c.answer;
}

}  // namespace
