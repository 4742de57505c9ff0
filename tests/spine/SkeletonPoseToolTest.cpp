/*
 * Runs the skeleton pose tool as a child process and checks its exit code and the JSON it prints.
 * The pose tests pass the captured output to a parser and look bones and slots up by name, while
 * the last test compares exit codes alone. The build must define SKELETON_POSE_BINARY and
 * SPINE_FIXTURES as string literals.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct ToolRun {
    int exitCode;
    std::string output;
};

// The command goes through a shell, which splits the arguments at spaces, so a path containing one
// would break apart. stderr is dropped to keep the output pure JSON. An exitCode of -1 means that
// the pipe did not open or the command did not exit normally.
ToolRun runTool(const std::string& arguments) {
    std::string command = std::string(SKELETON_POSE_BINARY) + " " + arguments + " 2>/dev/null";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
    // pclose waits for the command and returns a wait status, from which the exit code still has
    // to be extracted.
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::string kArm = std::string(SPINE_FIXTURES) + "/arm.json " + SPINE_FIXTURES + "/arm.atlas";

// The result points into the parsed document and must not outlive it; it is null if no item has
// the name.
const rapidjson::Value* findNamed(const rapidjson::Value& array, const char* name) {
    for (const auto& item : array.GetArray()) {
        if (std::string(item["name"].GetString()) == name) return &item;
    }
    return nullptr;
}

}  // namespace

TEST(SkeletonPoseTool, PrintsWorldTransformsAndSlots) {
    ToolRun run = runTool(kArm + " raise 1");
    ASSERT_EQ(run.exitCode, 0);
    rapidjson::Document json;
    json.Parse(run.output.c_str());
    ASSERT_FALSE(json.HasParseError()) << run.output;
    const rapidjson::Value* lower = findNamed(json["bones"], "lower");
    ASSERT_TRUE(lower);
    // The upper arm points straight up, so the elbow sits 50 above the shoulder.
    EXPECT_NEAR((*lower)["worldX"].GetDouble(), 0, 1e-3);
    EXPECT_NEAR((*lower)["worldY"].GetDouble(), 50, 1e-3);
    EXPECT_NEAR((*lower)["c"].GetDouble(), 1, 1e-4);
    const rapidjson::Value* slot = findNamed(json["slots"], "lower");
    ASSERT_TRUE(slot);
    EXPECT_STREQ((*slot)["attachment"].GetString(), "segment");
    EXPECT_NEAR((*slot)["color"]["a"].GetDouble(), 1, 1e-6);
}

TEST(SkeletonPoseTool, MixesFromAnotherAnimation) {
    // Bend plays 0.75 s (lower at 67.5 degrees, the fist shown), then raise mixes in over 1 s;
    // a quarter of the way in, the lower arm has come three quarters back.
    ToolRun run = runTool(kArm + " raise 0.25 --from bend 0.75 1");
    ASSERT_EQ(run.exitCode, 0);
    rapidjson::Document json;
    json.Parse(run.output.c_str());
    ASSERT_FALSE(json.HasParseError()) << run.output;
    const rapidjson::Value& lower = *findNamed(json["bones"], "lower");
    const rapidjson::Value& upper = *findNamed(json["bones"], "upper");
    double upperAngle = std::atan2(upper["c"].GetDouble(), upper["a"].GetDouble()) * 180 / M_PI;
    double lowerAngle = std::atan2(lower["c"].GetDouble(), lower["a"].GetDouble()) * 180 / M_PI;
    // At 0.25 s raise alone would give 22.5 degrees, and the mix weight is 0.25 s / 1 s, hence
    // 5.625.
    EXPECT_NEAR(upperAngle, 22.5 * 0.25, 1e-2);
    // bend went on to 1.0 s (90 degrees) while mixing out by a quarter.
    EXPECT_NEAR(lowerAngle - upperAngle, 90 * 0.75, 1e-2);
}

TEST(SkeletonPoseTool, BadArgumentsAndFilesGiveExitCodes) {
    // Malformed command lines give 2; well-formed ones naming a file, animation or skin that
    // cannot be found give 1.
    const std::pair<std::string, int> cases[] = {
        {"", 2},
        {kArm + " raise", 2},
        {kArm + " raise soon", 2},
        {kArm + " raise 1 --colour red", 2},
        {kArm + " raise 1 --from bend 1", 2},
        {"/nonexistent.json " + std::string(SPINE_FIXTURES) + "/arm.atlas raise 1", 1},
        {std::string(SPINE_FIXTURES) + "/arm.json /nonexistent.atlas raise 1", 1},
        {kArm + " wave 1", 1},
        {kArm + " raise 1 --skin party", 1},
    };
    for (const auto& [arguments, exitCode] : cases) {
        EXPECT_EQ(runTool(arguments).exitCode, exitCode) << arguments;
    }
}
