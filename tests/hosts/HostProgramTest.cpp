/*
 * Starts the built game as a child process and judges it by what it leaves behind: exit code,
 * pictures, scene tree, profile and log. Each test writes its scripts to a temporary folder and
 * lets the program put its results there. The exit codes seen here are 0 for a good run, 1 for a
 * run that failed on its way and 2 for options or scripts that were refused. Tests that need a
 * picture first ask for a headless GL context and are skipped where there is none.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Image.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs the game program with `arguments` and answers its exit code. The program's exit code
// is what these tests judge; leaks are checked by the in-process suites. (Started from a
// process that holds a GL context, the leak checker's own thread walk can crash at the
// child's exit and turn a good run into a failure.)
// Each run keeps its settings and pictures in a home of its own, so runs side by side (and
// the user's own game) never share a settings file or an album.
std::string isolatedHome() {
    // Static, so the folder is made on the first call and all runs started by one test process
    // share it. A setting saved by one run can therefore be met by the next run of the same
    // process.
    static TemporaryFolder home;
    return "HOME=" + home.path() + " XDG_DATA_HOME=" + home.path() +
           "data XDG_CONFIG_HOME=" + home.path() + "config ";
}

int runProgram(const std::string& arguments) {
    // The assignments in front of the program's name hold for this one command only. Both output
    // streams are thrown away, so a test that needs the log builds its own command.
    const std::string command =
        isolatedHome() +
        "ASAN_OPTIONS=detect_leaks=0 LSAN_OPTIONS=suppressions=" + LSAN_SUPPRESSIONS + " " +
        VANTELLE_PROGRAM + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // system answers a wait status, not an exit code, and WEXITSTATUS has a meaning only after a
    // normal exit. Exit codes run from 0 to 255, so -1 can match none that a test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool hasHeadlessGL() {
    const bool available = engine::HeadlessGLView::create(8, 8) != nullptr;
    // The view was only a trial, so the pool is emptied at once to let it go before a child
    // process starts. The null check has to come first, because the pointer may be dead after
    // this.
    engine::AutoreleasePool::getInstance().clear();
    return available;
}

std::string readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string and no error, so callers notice it only
    // through the content.
    text << stream.rdbuf();
    return text.str();
}

class HostProgramTest : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before a child process reads it.
        std::ofstream(path) << text;
        return path;
    }

    // Must stay above folder, which is initialised from it; members are built in the order they
    // are declared.
    TemporaryFolder temporary;
    fs::path folder = temporary.dir();
};

TEST_F(HostProgramTest, MalformedOptionsAndScriptsExitWithTwo) {
    // These runs end before any picture is drawn, so this test needs no GL check and is never
    // skipped.
    EXPECT_EQ(runProgram("--no-such-option"), 2);
    EXPECT_EQ(runProgram("--headless --seconds soon"), 2);
    EXPECT_EQ(runProgram("--headless --script " + (folder / "missing.txt").string()), 2);
    // The first line is well formed and the second gives tap a single number; one bad line is
    // enough to refuse the whole script.
    EXPECT_EQ(runProgram("--headless --script " + write("bad.txt", "wait 1\ntap 1\n").string()), 2);
    EXPECT_EQ(runProgram("--help"), 0);
    EXPECT_EQ(runProgram("--headless --script " + folder.string()), 2) << "a folder is no script";
    EXPECT_EQ(runProgram("--screenshot " + (folder / "a.png").string()), 2) << "needs --headless";
}

TEST_F(HostProgramTest, HeadlessRunWritesPicturesAndTheSceneTree) {
    if (!hasHeadlessGL()) GTEST_SKIP() << "no headless GL context on this machine";
    const fs::path script = write(
        "tour.txt", "wait 0.2\ntap-node sprite1\nshot " + (folder / "mid.png").string() + "\n");
    const fs::path shots = folder / "shots";
    // Half a second with a picture every 0.25 seconds makes two, numbered from 0001, so a
    // shot-0003 would be one too many. The shots folder is not made here; the program has to
    // create it.
    const int code = runProgram("--demo --headless --size 270x480 --seconds 0.5 --script " +
                                script.string() + " --shots-every 0.25 " + shots.string() +
                                " --screenshot " + (folder / "end.png").string() + " --dump-tree " +
                                (folder / "tree.json").string());
    ASSERT_EQ(code, 0);
    for (const fs::path& picture : {folder / "end.png", folder / "mid.png", shots / "shot-0001.png",
                                    shots / "shot-0002.png"}) {
        // A PNG file starts with one byte that is not text, followed by the letters PNG, so bytes
        // 1 to 3 tell the format.
        EXPECT_EQ(readFile(picture).substr(1, 3), "PNG") << picture;
    }
    EXPECT_FALSE(fs::exists(shots / "shot-0003.png"));
    rapidjson::Document tree;
    tree.Parse(readFile(folder / "tree.json").c_str());
    ASSERT_FALSE(tree.HasParseError());
    EXPECT_STREQ(tree["name"].GetString(), "demo");
    EXPECT_GT(tree["children"].Size(), 5u);
}

TEST_F(HostProgramTest, ATapOnAMissingNodeFailsTheRun) {
    if (!hasHeadlessGL()) GTEST_SKIP() << "no headless GL context on this machine";
    const fs::path script = write("tour.txt", "tap-node nothingHere\n");
    // The script is well formed, so it is not refused with 2; the missing node shows only when the
    // step runs, and that gives 1.
    EXPECT_EQ(
        runProgram("--demo --headless --size 90x160 --seconds 0.1 --script " + script.string()), 1);
}

TEST_F(HostProgramTest, NoughtSecondsStillPicturesTheFirstFrame) {
    if (!hasHeadlessGL()) GTEST_SKIP() << "no headless GL context on this machine";
    const fs::path shot = folder / "first.png";
    ASSERT_EQ(
        runProgram("--demo --headless --size 90x160 --seconds 0 --screenshot " + shot.string()), 0);
    const std::string png = readFile(shot);
    ASSERT_FALSE(png.empty());
    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
    int lit = 0;
    for (size_t i = 0; i + 3 < image.getDataLen(); i += 4) {
        // Counts a pixel when any of its first three bytes is above zero: 0, 0, 0, 255 adds
        // nothing and 0, 3, 0, 255 adds one. The fourth byte is left out, since an opaque black
        // picture would otherwise pass as lit.
        lit += image.getData()[i] + image.getData()[i + 1] + image.getData()[i + 2] > 0;
    }
    EXPECT_GT(lit, 0) << "not a black picture";
}

TEST_F(HostProgramTest, AnUnwritableShotsFolderFailsTheRunAndIsSaidOnce) {
    if (!hasHeadlessGL()) GTEST_SKIP() << "no headless GL context on this machine";
    // A file where the folder should be: neither the folder nor the pictures can be made.
    const fs::path blocked = write("blocked", "a file");
    const std::string log = (folder / "log.txt").string();
    // Built here and not through runProgram because the test reads the error stream; only the
    // normal output is thrown away.
    const std::string command = isolatedHome() + "ASAN_OPTIONS=detect_leaks=0 " + VANTELLE_PROGRAM +
                                " --demo --headless --size 90x160 --seconds 1 --shots-every 0.1 " +
                                blocked.string() + " >/dev/null 2>" + log;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::istringstream lines(readFile(log));
    int cannotWrite = 0;
    for (std::string line; std::getline(lines, line);) {
        // The comparison adds 1 for each line that holds the message. One second at 0.1 second
        // steps leaves room for about ten pictures, yet the complaint may appear only once.
        cannotWrite += line.find("cannot write the picture") != std::string::npos;
    }
    EXPECT_EQ(cannotWrite, 1) << readFile(log);
}

bool treeHasName(const rapidjson::Value& node, const char* name) {
    // Searches the node first and then its children, depth first, and stops at the first match.
    // HasMember is asked before each access because rapidjson's operator[] asserts on a missing
    // member; a node without children simply ends its branch.
    if (node.HasMember("name") && std::string(node["name"].GetString()) == name) return true;
    if (!node.HasMember("children")) return false;
    for (const rapidjson::Value& child : node["children"].GetArray()) {
        if (treeHasName(child, name)) return true;
    }
    return false;
}

TEST_F(HostProgramTest, TheGameShowsTheSplashThenTheHomeScene) {
    if (!hasHeadlessGL()) GTEST_SKIP() << "no headless GL context on this machine";
    struct Case {
        // Kept as text because it goes into both the command line and the name of the tree file.
        const char* seconds;
        const char* shown;
        const char* gone;
    };
    // One moment falls within the splash and one after it. Each case also checks that the other
    // scene is absent, so a scene left in the tree under the new one would fail.
    for (const Case& c : {Case{"1", "Splash", "P001Welcome"}, Case{"4", "P001Welcome", "Splash"}}) {
        SCOPED_TRACE(c.seconds);
        const fs::path tree = folder / (std::string("tree-") + c.seconds + ".json");
        ASSERT_EQ(runProgram(std::string("--headless --size 270x480 --seconds ") + c.seconds +
                             " --dump-tree " + tree.string()),
                  0);
        rapidjson::Document document;
        document.Parse(readFile(tree).c_str());
        ASSERT_FALSE(document.HasParseError());
        EXPECT_TRUE(treeHasName(document, c.shown));
        EXPECT_FALSE(treeHasName(document, c.gone));
    }
}

}  // namespace

namespace {

TEST_F(HostProgramTest, AProfileNamesEveryScenesFrameFigures) {
    if (!hasHeadlessGL()) GTEST_SKIP() << "no headless GL context on this machine";
    const fs::path profile = folder / "profile.json";
    ASSERT_EQ(
        runProgram("--headless --mute --size 270x480 --seconds 8 --profile " + profile.string()),
        0);
    rapidjson::Document json;
    json.Parse(readFile(profile).c_str());
    ASSERT_FALSE(json.HasParseError());
    std::vector<std::string> scenes;
    for (const auto& scene : json["scenes"].GetArray()) {
        scenes.emplace_back(scene["scene"].GetString());
        EXPECT_GT(scene["frames"].GetInt(), 0);
        // Holds for any set of samples, so it checks the figures against each other without
        // depending on the machine's speed.
        EXPECT_GE(scene["cpuMillisP99"].GetDouble(), scene["cpuMillisMedian"].GetDouble());
        EXPECT_GE(scene["drawCallsMax"].GetDouble(), scene["drawCallsMedian"].GetDouble());
        EXPECT_GT(scene["textureBytesPeak"].GetDouble(), 0);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "P001Welcome"}));
    std::vector<std::string> visits;
    for (const auto& visit : json["visits"].GetArray()) {
        visits.emplace_back(visit["scene"].GetString());
        EXPECT_GT(visit["cachesOnEntry"]["textures"].GetInt(), 0) << "the first frame drew";
        EXPECT_GT(visit["cachesOnEntry"]["textureBytes"].GetInt64(), 0);
    }
    // Scenes are summed up by name while visits record each entry; the lists agree here because
    // each scene is entered just once.
    EXPECT_EQ(visits, scenes) << "one visit each, in order";
    // Index 1 is the home scene. The bound is 2.9 and not 3, which leaves a tenth of a second for
    // rounding to frames.
    EXPECT_GT(json["visits"][1]["atSeconds"].GetDouble(), 2.9)
        << "after the splash's three seconds";
}

TEST_F(HostProgramTest, TheMonkeyPlaysWithoutGettingStuck) {
    if (!hasHeadlessGL()) GTEST_SKIP() << "no headless GL context on this machine";
    const fs::path log = folder / "monkey.txt";
    // The seed is fixed, so the monkey's random choices start from the same point on each run.
    // Both streams go into one file, and the order matters: 2>&1 has to follow the redirection to
    // the log.
    const std::string command = isolatedHome() + "ASAN_OPTIONS=detect_leaks=0 " + VANTELLE_PROGRAM +
                                " --headless --mute --size 180x320 --monkey 90 --seed 4 > " +
                                log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    // Read before the checks so that their failure messages can show it.
    const std::string output = readFile(log);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    // Shows at most the last 4000 characters: an output of 10000 starts at 6000, a shorter one at
    // 0. The sizes are unsigned, so subtracting without the test would wrap round for a short
    // output.
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    EXPECT_NE(output.find("monkey: "), std::string::npos) << "the run reports its scene changes";
}

}  // namespace

namespace {

// The start of the game as a child meets it: the splash, the home page, a tap on play, the
// loading screen and the story. Pictures of each step, the scenes in order, and not one file
// missing on the way.
TEST_F(HostProgramTest, TheFirstStepsOfTheGameFindEveryFile) {
    if (!hasHeadlessGL()) GTEST_SKIP() << "no headless GL context on this machine";
    // The waits add up: splash at 1 second, home at 9, then the tap, loading 1.5 seconds later and
    // the story 4 after that. A change in how long a scene lasts can make a picture show the wrong
    // one, so the waits must follow.
    const fs::path script = write(
        "first-steps.txt", "wait 1\nshot " + (folder / "splash.png").string() + "\nwait 8\nshot " +
                               (folder / "home.png").string() + "\ntap-node play\nwait 1.5\nshot " +
                               (folder / "loading.png").string() + "\nwait 4\nshot " +
                               (folder / "story.png").string() + "\n");
    const fs::path profile = folder / "profile.json";
    const fs::path log = folder / "log.txt";
    const std::string command = isolatedHome() + "ASAN_OPTIONS=detect_leaks=0 " + VANTELLE_PROGRAM +
                                " --headless --mute --size 270x480 --script " + script.string() +
                                " --profile " + profile.string() + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(log);
    for (const char* picture : {"splash.png", "home.png", "loading.png", "story.png"}) {
        EXPECT_EQ(readFile(folder / picture).substr(1, 3), "PNG") << picture;
    }
    rapidjson::Document json;
    json.Parse(readFile(profile).c_str());
    ASSERT_FALSE(json.HasParseError());
    std::vector<std::string> scenes;
    for (const auto& scene : json["scenes"].GetArray())
        scenes.emplace_back(scene["scene"].GetString());
    // The list is exact and in order. Transition counts as a scene of its own between the home
    // page and Loading, though no picture is taken of it.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "P001Welcome", "Transition", "Loading",
                                                "P002Story"}));
    const std::string output = readFile(log);
    // Missing files are looked for by the wording of the log, so these phrases have to match the
    // messages the program writes.
    EXPECT_EQ(output.find("not found"), std::string::npos) << output;
    EXPECT_EQ(output.find("no picture file"), std::string::npos) << output;
}

}  // namespace
