// Poses of the committed rigs against poses written by the public 3.8 JavaScript runtime
// (tools/spine-reference), compared number by number.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The macro comes from the build. Being defined above the suite matters: the case list is read
// during static initialisation, which runs top to bottom within a source file.
const std::string kReference = SPINE_REFERENCE;
constexpr double kTolerance = 1e-3;

// The name picks the expected JSON file and becomes the test name, while the arguments go to the
// tool's command line as they are.
struct PoseCase {
    std::string name;
    std::string arguments;
};

// GoogleTest finds this through the namespace of PoseCase, so the two must stay together.
void PrintTo(const PoseCase& c, std::ostream* out) {
    *out << c.name;
}

// A path that cannot be opened gives an empty string rather than an error. The pose test notices
// because empty text does not parse as JSON.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

std::vector<PoseCase> readCases() {
    std::vector<PoseCase> cases;
    std::istringstream lines(readFile(kReference + "/cases.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        std::string rig;
        // Blank lines, lines with a single word and lines starting with # give no case.
        if (!(words >> name >> rig) || name[0] == '#') continue;
        std::string rest;
        // The remainder keeps its leading space, so it can be appended straight after the atlas
        // path: "up arm.json raise 1" gives the two rig paths followed by " raise 1".
        std::getline(words, rest);
        std::string rigs = kReference + "/rigs/";
        cases.push_back({name, rigs + rig + " " + rigs + "rigs.atlas" + rest});
    }
    return cases;
}

// The shell splits the arguments, and stderr is merged into stdout so that a message from the tool
// appears in the failure text of the parse check.
std::string runTool(const std::string& arguments) {
    std::string command = std::string(SKELETON_POSE_BINARY) + " " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    pclose(pipe);
    return output;
}

// The first difference between two JSON values, as "path: ours vs expected"; empty when they
// agree (numbers within the tolerance).
std::string firstDifference(const rapidjson::Value& ours, const rapidjson::Value& expected,
                            const std::string& path) {
    auto describe = [&](const std::string& what) { return path + ": " + what; };
    if (expected.IsNumber()) {
        if (!ours.IsNumber()) return describe("not a number");
        double difference = std::fabs(ours.GetDouble() - expected.GetDouble());
        // Negating the comparison makes a NaN difference count as a mismatch.
        if (!(difference <= kTolerance)) {
            return describe(std::to_string(ours.GetDouble()) + " vs " +
                            std::to_string(expected.GetDouble()));
        }
        return {};
    }
    // RapidJSON gives true and false separate types, so two flags are let through here and
    // compared by value below.
    if (expected.GetType() != ours.GetType() && !(expected.IsBool() && ours.IsBool())) {
        return describe("different kinds of value");
    }
    if (expected.IsString()) {
        if (std::string(ours.GetString()) != expected.GetString()) {
            return describe(std::string(ours.GetString()) + " vs " + expected.GetString());
        }
    } else if (expected.IsBool()) {
        if (ours.GetBool() != expected.GetBool()) return describe("different flag");
    } else if (expected.IsArray()) {
        if (ours.Size() != expected.Size()) {
            return describe(std::to_string(ours.Size()) + " items vs " +
                            std::to_string(expected.Size()));
        }
        for (rapidjson::SizeType i = 0; i < expected.Size(); ++i) {
            std::string item = path + "[" + std::to_string(i) + "]";
            // A name only makes the reported path readable, as in "bones[x]" for "bones[0]"; items
            // are still paired by position.
            if (expected[i].IsObject() && expected[i].HasMember("name")) {
                item = path + "[" + expected[i]["name"].GetString() + "]";
            }
            std::string difference = firstDifference(ours[i], expected[i], item);
            if (!difference.empty()) return difference;
        }
    } else if (expected.IsObject()) {
        // Equal counts together with the lookup of each expected key also expose a key that only
        // our side has. Key order does not matter.
        if (ours.MemberCount() != expected.MemberCount()) return describe("different keys");
        for (const auto& member : expected.GetObject()) {
            std::string key = member.name.GetString();
            if (!ours.HasMember(key.c_str())) return describe("missing " + key);
            std::string difference =
                firstDifference(ours[key.c_str()], member.value, path + "." + key);
            if (!difference.empty()) return difference;
        }
    }
    return {};
}

class ReferencePose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(ReferencePose, EqualsTheReferenceRuntime) {
    const PoseCase& c = GetParam();
    std::string output = runTool(c.arguments);
    rapidjson::Document ours;
    ours.Parse(output.c_str());
    ASSERT_FALSE(ours.HasParseError()) << output;
    rapidjson::Document expected;
    // Parse copies the strings it keeps, so the temporary text may be gone afterwards.
    expected.Parse(readFile(kReference + "/expected/" + c.name + ".json").c_str());
    ASSERT_FALSE(expected.HasParseError()) << "no expected pose for " << c.name;
    EXPECT_EQ(firstDifference(ours, expected, c.name), "");
}

INSTANTIATE_TEST_SUITE_P(Rigs, ReferencePose, ::testing::ValuesIn(readCases()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so "arm-up" and "arm.up" would collide as
                             // "arm_up".
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// Checks the comparison itself: 1.01 is off by 0.01 and is reported, while 1.0004 is within 0.001,
// so the search moves on to the draw order.
TEST(ReferencePoseComparison, NoticesADifferentNumberOrShape) {
    rapidjson::Document a;
    a.Parse(R"({"bones": [{"name": "x", "a": 1.0}], "drawOrder": ["s"]})");
    rapidjson::Document b;
    b.Parse(R"({"bones": [{"name": "x", "a": 1.01}], "drawOrder": ["s"]})");
    rapidjson::Document c;
    c.Parse(R"({"bones": [{"name": "x", "a": 1.0004}], "drawOrder": ["t"]})");
    EXPECT_EQ(firstDifference(a, a, "pose"), "");
    EXPECT_NE(firstDifference(a, b, "pose").find("pose.bones[x].a"), std::string::npos);
    EXPECT_NE(firstDifference(a, c, "pose").find("drawOrder[0]"), std::string::npos);
}

}  // namespace
