/*
 * Runs the scramble command inside the test process, passing its arguments as a vector and
 * comparing the returned code. The files live in a temporary folder and are read back after each
 * run to see what the command did to them. Covered are wrong usage, a folder filtered by suffix,
 * the default key and missing paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GameSettings.h"
#include "platform/ResourceScrambler.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/scramble/ScrambleCommand.h"

namespace {

// The trailer check takes unsigned bytes while file contents are read as a string, hence the cast.
bool isScrambled(const std::string& contents) {
    return ResourceScrambler::hasTrailer(reinterpret_cast<const std::uint8_t*>(contents.data()),
                                         contents.size());
}

TEST(ScrambleCommandTest, UsageErrorsExitWithTwo) {
    // In turn: no arguments, no direction, no path, both directions at once, an empty key, an
    // unknown option and an option without its value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"file.json"},
        {"--scramble"},
        {"--scramble", "--unscramble", "file.json"},
        {"--scramble", "--key", "", "file.json"},
        {"--scramble", "--bogus", "file.json"},
        {"--scramble", "file.json", "--key"},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(ScrambleCommand::run(arguments), ScrambleCommand::kUsage)
            << (arguments.empty() ? "" : arguments.back());
    }
}

TEST(ScrambleCommandTest, FoldersAreScrambledOnceAndUnscrambledBack) {
    TemporaryFolder folder;
    const std::string document = "{\"name\":\"Zuli\"}";
    const std::string table = "<XML_TABLE/>";
    const std::string json = folder.write("game/json/01_home.json", document);
    const std::string xml = folder.write("game/json/notes.xml", table);
    // The json file lies one folder below the path given here, so the command has to descend. The
    // suffix keeps notes.xml out of it.
    const std::vector<std::string> scramble = {"--scramble", "--suffix", ".json",
                                               folder.path() + "game"};
    EXPECT_EQ(ScrambleCommand::run(scramble), ScrambleCommand::kSuccess);
    // Kept to compare with the state after the second run: scrambling again would change the bytes
    // and add another trailer.
    const std::string once = TemporaryFolder::read(json);
    EXPECT_TRUE(isScrambled(once));
    EXPECT_EQ(TemporaryFolder::read(xml), table) << "another suffix was touched";
    // A second run leaves scrambled files alone, and says nothing: it runs on every build.
    ::testing::internal::CaptureStdout();
    // The capture has to begin before this run and be collected after it, so that the output of
    // this run alone is compared.
    EXPECT_EQ(ScrambleCommand::run(scramble), ScrambleCommand::kSuccess);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(TemporaryFolder::read(json), once);

    // A path to a single file is accepted as well as a folder, and no suffix is needed for it.
    EXPECT_EQ(ScrambleCommand::run({"--unscramble", json}), ScrambleCommand::kSuccess);
    EXPECT_EQ(TemporaryFolder::read(json), document);
}

TEST(ScrambleCommandTest, TheKeyOfTheBuildIsTheDefault) {
    TemporaryFolder folder;
    const std::string file = folder.write("a.json", "[1,2,3]");
    ASSERT_EQ(ScrambleCommand::run({"--scramble", file}), ScrambleCommand::kSuccess);
    std::string bytes = TemporaryFolder::read(file);
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    // Unscrambles with the key from GameSettings directly. Using the command for the way back
    // would succeed with any default key, as long as it was the same in both directions.
    data.resize(ResourceScrambler(GameSettings::kResourceKey).unscramble(data.data(), data.size()));
    EXPECT_EQ(std::string(data.begin(), data.end()), "[1,2,3]");
}

TEST(ScrambleCommandTest, MissingPathsFailUnlessSkipped) {
    TemporaryFolder folder;
    const std::string missing = folder.path() + "configXml";
    // A missing path is a failure and not a usage error, so the two codes can be told apart. With
    // --skip-missing the same path counts as success.
    EXPECT_EQ(ScrambleCommand::run({"--scramble", missing}), ScrambleCommand::kFailure);
    EXPECT_EQ(ScrambleCommand::run({"--scramble", "--skip-missing", missing}),
              ScrambleCommand::kSuccess);
}

}  // namespace
