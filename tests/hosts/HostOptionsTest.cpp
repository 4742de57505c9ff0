/*
 * Pins down which command lines the host parser accepts, what it fills in by default and how it
 * refuses the rest. parse takes the arguments without the program's name and gives either the
 * options or an empty result with a reason in the error string. Good input is checked field by
 * field, while bad input runs through one table that pairs each command line with a piece of text
 * its error must hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/HostOptions.h"

using host::HostOptions;
using Args = std::vector<std::string>;

namespace {

TEST(HostOptionsTest, DefaultsToADesktopWindowOfPortraitSize) {
    std::string error;
    // An empty command line is valid and gives the defaults.
    auto options = HostOptions::parse({}, &error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->frameWidth, 540);
    EXPECT_EQ(options->frameHeight, 960);
    EXPECT_DOUBLE_EQ(options->seconds, 3.0);
    EXPECT_TRUE(options->screenshotFile.empty());
}

TEST(HostOptionsTest, ReadsEveryOption) {
    std::string error;
    auto options = HostOptions::parse(
        {"--headless", "--size",        "1080x1920", "--seconds", "2.5",         "--screenshot",
         "end.png",    "--shots-every", "0.5",       "shots",     "--dump-tree", "tree.json",
         "--script",   "tour.txt",      "--mute",    "--profile", "p.json",      "--monkey",
         "60",         "--seed",        "7"},
        &error);
    // Stops here with the parser's reason if the options were refused, since the lines below look
    // inside the result.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->mute);
    EXPECT_EQ(options->frameWidth, 1080);
    EXPECT_EQ(options->frameHeight, 1920);
    EXPECT_DOUBLE_EQ(options->seconds, 2.5);
    EXPECT_EQ(options->screenshotFile, "end.png");
    EXPECT_DOUBLE_EQ(options->shotsEverySeconds, 0.5);
    EXPECT_EQ(options->shotsFolder, "shots");
    EXPECT_EQ(options->dumpTreeFile, "tree.json");
    EXPECT_EQ(options->scriptFile, "tour.txt");
    EXPECT_EQ(options->profileFile, "p.json");
    EXPECT_DOUBLE_EQ(options->monkeySeconds, 60.0);
    EXPECT_EQ(options->monkeySeed, 7u);
}

struct MalformedCase {
    const char* name;
    Args args;
    // Only a part of the message, usually the option or the bad value, so the rest of the wording
    // may change freely.
    const char* errorMentions;
};

class MalformedOptionsTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedOptionsTest, AreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(HostOptions::parse(GetParam().args, &error));
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

// Values have to be read to their end, so "2s" is refused, and "0x100" means width 0 and height
// 100, not a hexadecimal number. The WithoutHeadless rows carry well-formed values, which leaves
// the absent --headless as the only cause. "--seconds three" lacks it as well, yet its error must
// mention the value. The last row is refused for its size as a headless frame: 5000 x 5000 makes
// 25 million pixels.
INSTANTIATE_TEST_SUITE_P(
    Options, MalformedOptionsTest,
    ::testing::Values(
        MalformedCase{"Unknown", {"--fullscreen"}, "--fullscreen"},
        MalformedCase{"MissingValue", {"--headless", "--seconds"}, "--seconds"},
        MalformedCase{"WordForSeconds", {"--seconds", "three"}, "three"},
        MalformedCase{"NegativeSeconds", {"--seconds", "-1"}, "-1"},
        MalformedCase{"NotFiniteSeconds", {"--seconds", "inf"}, "inf"},
        MalformedCase{"TrailingJunk", {"--seconds", "2s"}, "2s"},
        MalformedCase{"SizeWithoutCross", {"--size", "1080"}, "1080"},
        MalformedCase{"SizeZero", {"--size", "0x100"}, "0x100"},
        MalformedCase{"SizeHuge", {"--size", "100000x100"}, "100000x100"},
        MalformedCase{"SizeNegative", {"--size", "-5x100"}, "-5x100"},
        MalformedCase{"ShotsWithoutFolder", {"--shots-every", "1"}, "--shots-every"},
        MalformedCase{"ShotsEveryZero", {"--shots-every", "0", "dir"}, "positive"},
        MalformedCase{"EmptyFileName", {"--screenshot", ""}, "--screenshot"},
        MalformedCase{"ScreenshotWithoutHeadless",
                      {"--screenshot", "a.png"},
                      "--screenshot works only with --headless"},
        MalformedCase{"SecondsWithoutHeadless", {"--seconds", "2"}, "--seconds"},
        MalformedCase{"ScriptWithoutHeadless", {"--script", "a.txt"}, "--script"},
        MalformedCase{"TreeWithoutHeadless", {"--dump-tree", "t.json"}, "--dump-tree"},
        MalformedCase{"ShotsWithoutHeadless", {"--shots-every", "1", "d"}, "--shots-every"},
        MalformedCase{"ProfileWithoutHeadless", {"--profile", "p.json"}, "--profile"},
        MalformedCase{"MonkeyWithoutHeadless", {"--monkey", "10"}, "--monkey"},
        MalformedCase{"MonkeyForNoTime", {"--headless", "--monkey", "0"}, "--monkey"},
        MalformedCase{"SeedNotANumber", {"--headless", "--seed", "abc"}, "abc"},
        MalformedCase{"HeadlessFrameTooLarge",
                      {"--headless", "--size", "5000x5000"},
                      "too large for a headless frame"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        // Becomes the end of the test's name, so each row needs a name of its own without spaces
        // or dashes.
        return std::string(info.param.name);
    });

TEST(HostOptionsTest, UsageNamesEveryScriptStep) {
    const std::string usage = HostOptions::usage("vantelle");
    for (const char* word : {"wait", "tap", "tap-node", "drag", "key back", "key menu", "shot",
                             "--headless", "--script", "--size"}) {
        // A missing word does not end the loop, so one run lists every word the usage text lacks.
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
