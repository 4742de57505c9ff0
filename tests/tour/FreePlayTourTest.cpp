// The free-play loop played by the game program as a child would, twice with pictures of
// every scene, and ten times to see that scene changes give back what they load.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/tour/TourRun.h"

namespace fs = std::filesystem;

namespace {

constexpr long kPeakKilobytesAllowed = 250 * 1024;
constexpr const char* kShotsFolder = "free-play-tour";

// The scenes of the launch: the first story leads to the spa, where the tour starts over.
const std::vector<std::string> kLaunchScenes = {"Splash", "P001Welcome", "P002Story", "P003Spa",
                                                "P001Welcome"};
// One loop: a fresh start from the spa, then the whole makeover, home through the training page.
const std::vector<std::string> kLoopScenes = {
    "P002Story", "P012Map",    "P003Spa",     "P001Welcome", "P002Story",    "P012Map",
    "P003Spa",   "P004Makeup", "P005DressUp", "P006Show",    "P011Training", "P001Welcome"};

std::string readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

rapidjson::Document readJson(const fs::path& path) {
    rapidjson::Document json;
    json.Parse(readFile(path).c_str());
    return json;
}

std::vector<std::string> visitedScenes(const rapidjson::Document& profile) {
    std::vector<std::string> scenes;
    for (const auto& visit : profile["visits"].GetArray()) {
        const std::string scene = visit["scene"].GetString();
        if (scene != "Loading") scenes.push_back(scene);
    }
    return scenes;
}

std::vector<std::string> expectedScenes(int loops) {
    std::vector<std::string> scenes = kLaunchScenes;
    for (int i = 0; i < loops; ++i)
        scenes.insert(scenes.end(), kLoopScenes.begin(), kLoopScenes.end());
    return scenes;
}

// Log lines that tell of a fault: errors, and files the game asked for and did not find.
std::vector<std::string> faultLines(const std::string& log) {
    std::vector<std::string> faults;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("E/", 0) == 0 || line.find("not found") != std::string::npos ||
            line.find("no picture file") != std::string::npos) {
            faults.push_back(line);
        }
    }
    return faults;
}

// A part of a 540x960 shot, in pixels from the top left.
struct Area {
    int left, top, right, bottom;
};
// Where the heroine's face is in the makeup scene, and where she stands in the dress-up scene:
// away from the menus, whose hints move on their own.
constexpr Area kMakeupFace{105, 396, 436, 691};
constexpr Area kDressUpModel{110, 100, 390, 800};
// The heroine's cheeks and lips in the makeup scene.
constexpr Area kMakeupLeftCheek{100, 515, 180, 565};
constexpr Area kMakeupRightCheek{330, 515, 410, 565};
constexpr Area kMakeupLips{195, 605, 305, 665};

// Mean difference of two pictures of the same size inside `area`, 0 to 255 per channel.
double pictureDifference(const fs::path& a, const fs::path& b, const Area& area) {
    engine::Image first;
    engine::Image second;
    const std::string pngA = readFile(a);
    const std::string pngB = readFile(b);
    if (!first.initWithImageData(reinterpret_cast<const uint8_t*>(pngA.data()), pngA.size()) ||
        !second.initWithImageData(reinterpret_cast<const uint8_t*>(pngB.data()), pngB.size()) ||
        first.getDataLen() != second.getDataLen() || first.getWidth() < area.right ||
        first.getHeight() < area.bottom) {
        return 255.0;
    }
    const size_t channels = first.getDataLen() / static_cast<size_t>(first.getWidth()) /
                            static_cast<size_t>(first.getHeight());
    double sum = 0.0;
    size_t count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const size_t pixel = (static_cast<size_t>(y) * first.getWidth() + x) * channels;
            for (size_t c = 0; c < 3; ++c, ++count) {
                sum += std::abs(int(first.getData()[pixel + c]) - int(second.getData()[pixel + c]));
            }
        }
    }
    return sum / static_cast<double>(count);
}

size_t picturesIn(const fs::path& folder) {
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) return 0;
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().extension() == ".png";
    return count;
}

class FreePlayTour : public ::testing::Test {
protected:
    tour::ProgramRun play(int loops, const std::string& size, const std::string& shots) {
        const fs::path script = home.dir() / "tour.txt";
        std::ofstream(script) << tour::loopScript(loops, shots);
        return tour::runProgram("--headless --mute --size " + size + " --script " +
                                    script.string() + " --profile " + profile.string(),
                                home.dir().string());
    }

    TemporaryFolder home;
    fs::path profile = home.dir() / "profile.json";
};

TEST_F(FreePlayTour, TwoLoopsReachEverySceneSaveAPhotoEachAndStartOverFresh) {
    const fs::path shots = fs::absolute(kShotsFolder);
    fs::remove_all(shots);
    fs::create_directories(shots);
    const tour::ProgramRun run = play(2, "540x960", shots.string());
    ASSERT_EQ(run.exitCode, 0) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
    EXPECT_EQ(faultLines(run.log), std::vector<std::string>{});
    EXPECT_LT(run.peakKilobytes, kPeakKilobytesAllowed);
    std::cout << "peak resident memory of the tour: " << run.peakKilobytes / 1024 << " MB\n";

    const rapidjson::Document json = readJson(profile);
    ASSERT_FALSE(json.HasParseError());
    EXPECT_EQ(visitedScenes(json), expectedScenes(2));
    EXPECT_EQ(picturesIn(home.dir() / "Pictures" / "Vantelle"), 2u) << "one photo saved a loop";

    const auto shot = [&](int loop, const char* name) {
        return shots / ("loop" + std::to_string(loop) + "-" + name);
    };
    // Each tool rubbed over its place leaves its colour there, in every loop.
    struct Stroke {
        const char* before;
        const char* after;
        Area area;
        const char* where;
    };
    for (const Stroke& stroke :
         {Stroke{"makeup-foundation.png", "makeup-blusher.png", kMakeupLeftCheek, "left cheek"},
          Stroke{"makeup-foundation.png", "makeup-blusher.png", kMakeupRightCheek, "right cheek"},
          Stroke{"makeup-blusher.png", "makeup-lipstick.png", kMakeupLips, "lips"}}) {
        for (int loop : {1, 2}) {
            // Unreadable pictures count as different; both must be there.
            ASSERT_TRUE(fs::exists(shot(loop, stroke.before)) &&
                        fs::exists(shot(loop, stroke.after)))
                << stroke.before << " or " << stroke.after << " of loop " << loop << " is missing";
            const double change =
                pictureDifference(shot(loop, stroke.before), shot(loop, stroke.after), stroke.area);
            std::cout << stroke.where << " of loop " << loop << " changed by " << change << "\n";
            EXPECT_GT(change, 8.0) << "no colour on the " << stroke.where << " in loop " << loop;
        }
    }

    // After the start-over the makeup and dress-up scenes open on the plain heroine again:
    // the second loop's arrival looks like the first's, not like what the first made of her.
    struct Look {
        const char* arrival;
        const char* madeOver;
        Area area;
    };
    for (const Look& look : {Look{"makeup.png", "makeup-blusher.png", kMakeupFace},
                             Look{"dressup.png", "dressup-outfit.png", kDressUpModel}}) {
        SCOPED_TRACE(look.arrival);
        const double again =
            pictureDifference(shot(1, look.arrival), shot(2, look.arrival), look.area);
        const double changed =
            pictureDifference(shot(1, look.arrival), shot(1, look.madeOver), look.area);
        EXPECT_GT(changed, 3.0) << "the loop changes the look";
        EXPECT_LT(again, changed / 4) << "the second loop starts from the plain look";
    }
}

struct Census {
    std::string scene;
    int64_t textures, textureBytes, skeletonData, soundFiles;
    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << c.scene << ": " << c.textures << " textures (" << c.textureBytes / 1024
               << " KB), " << c.skeletonData << " skeletons, " << c.soundFiles << " sounds";
}

std::vector<Census> cachesOnEntry(const rapidjson::Document& profile) {
    std::vector<Census> visits;
    for (const auto& visit : profile["visits"].GetArray()) {
        const auto& caches = visit["cachesOnEntry"];
        visits.push_back({visit["scene"].GetString(), caches["textures"].GetInt64(),
                          caches["textureBytes"].GetInt64(), caches["skeletonData"].GetInt64(),
                          caches["soundFiles"].GetInt64()});
    }
    return visits;
}

// Three in CI (a loop takes about two minutes); VANTELLE_TOUR_LOOPS=10 asks for ten.
int loopsToPlay() {
    const char* asked = std::getenv("VANTELLE_TOUR_LOOPS");
    return asked != nullptr ? std::max(3, std::atoi(asked)) : 3;
}

// The loading screen releases what the last scene held: on entering each scene of the last
// loop the texture, skeleton and sound caches hold what they held in the second. (The first
// differs: its show opens a photo by itself, and from then on one decoded sound more stays.)
TEST_F(FreePlayTour, ManyLoopsHoldWhatOneLoopHolds) {
    const int loops = loopsToPlay();
    const tour::ProgramRun run = play(loops, "270x480", "");
    ASSERT_EQ(run.exitCode, 0) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
    EXPECT_EQ(faultLines(run.log), std::vector<std::string>{});
    const rapidjson::Document json = readJson(profile);
    ASSERT_FALSE(json.HasParseError());
    ASSERT_EQ(visitedScenes(json), expectedScenes(loops));

    const std::vector<Census> visits = cachesOnEntry(json);
    // The launch ends with the fifth scene that is not the loading screen.
    size_t launch = 0;
    for (size_t scenes = 0; launch < visits.size() && scenes < kLaunchScenes.size(); ++launch) {
        scenes += visits[launch].scene != "Loading";
    }
    ASSERT_EQ((visits.size() - launch) % loops, 0u);
    const size_t perLoop = (visits.size() - launch) / loops;
    const auto loop = [&](int number, size_t i) {
        return visits[launch + (number - 1) * perLoop + i];
    };
    for (size_t i = 0; i < perLoop; ++i) {
        // The loading screen's first frame still holds what the last scene ended with (a tip
        // shown or not); it releases that a moment later, and the next scene's entry tells.
        if (loop(2, i).scene == "Loading") continue;
        std::cout << "loop 1 " << loop(1, i) << "\nloop " << loops << " " << loop(loops, i) << "\n";
        EXPECT_EQ(loop(loops, i), loop(2, i)) << "visit " << i << " of the loop";
    }
}

}  // namespace
