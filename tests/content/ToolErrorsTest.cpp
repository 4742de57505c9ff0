// The generators answer bad input with a message and a non-zero exit, never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/content/ContentPaths.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// What a run left behind: its exit code, or -1 if it did not end normally, and the text it wrote
// to standard error.
struct ToolRun {
    int exitCode;
    std::string errors;
};

// Scratch files live in a folder of this process, named by test.
std::string scratch(const std::string& name) {
    // Static, so the folder is made on first use and shared by the tests of this process. The test
    // name in front keeps their files apart; the same name used twice within one test means the
    // same file.
    static const TemporaryFolder temporary;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return temporary.path() + test->name() + "-" + name;
}

ToolRun runTool(const std::string& command) {
    const std::string errors = scratch("errors.txt");
    // The shell sends standard error to the scratch file, replacing what the previous run left
    // there. The result is a wait status and has to be unpacked before it can be compared with an
    // exit code.
    const int status = std::system((command + " 2>" + errors).c_str());
    // A crash cannot pass for an ordinary error: a signal shows up as 128 plus its number from the
    // shell, or as -1 here, and neither equals the 1 that the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(errors)};
}

std::string writeSource(const std::string& name, const std::string& text) {
    const std::string path = scratch(name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a tool opens the file.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(ToolErrors, BadSourcesExitWithOneAndSayWhere) {
    const std::string palette = sourceDir() + "/assets/style/palette.txt";
    const std::string font = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    const std::string out = scratch("out");
    struct Case {
        std::string tool;
        std::string options;
        std::string source;
    };
    // In each source the fault sits on the second line, which is why the message must contain the
    // file name followed by ":2".
    const Case cases[] = {
        {PAINT_PICTURES, "--palette " + palette + " --font " + font,
         "picture a.png 10 10\n  blob at=1,1\n"},
        {WRITE_PARTICLES, "--palette " + palette, "effect a.plist\n  sped 3\n"},
        {WRITE_DOCUMENT, "--palette " + palette, "document a.json\n  sprite s pos=1\n"},
        {WRITE_SKELETON, "--palette " + palette + " --font " + font,
         "skeleton a.json\n  slot s bone=none\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::string source = writeSource("vantelle-bad-source.txt", c.source);
        const ToolRun run = runTool(c.tool + " " + c.options + " --out " + out + " " + source);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find("vantelle-bad-source.txt:2"), std::string::npos) << run.errors;
    }
}

TEST(ToolErrors, MissingFilesAndOptionsExitWithOne) {
    const std::string tools[] = {PAINT_PICTURES, WRITE_PARTICLES, WRITE_DOCUMENT,
                                 WRITE_SKELETON, RENDER_SOUND,    CONTACT_SHEET};
    for (const std::string& tool : tools) {
        SCOPED_TRACE(tool);
        EXPECT_EQ(runTool(tool).exitCode, 1);
        // An unknown option together with a missing file. The bare call above covers the case of
        // no arguments at all.
        EXPECT_EQ(runTool(tool + " --nonsense x /no/such/file").exitCode, 1);
    }
    const ToolRun sound =
        runTool(std::string(RENDER_SOUND) + " --recipe /no/such.sounds --entry a --out /tmp/a.mp3");
    EXPECT_EQ(sound.exitCode, 1);
    // The message has to name the recipe that was not found, so the exit code alone is not enough.
    EXPECT_NE(sound.errors.find("/no/such.sounds"), std::string::npos);
}
