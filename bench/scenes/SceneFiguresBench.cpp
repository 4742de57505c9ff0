// Plays the free-play loop once in the game program (headless, simulated time) with its
// profile on, then reports each scene as a benchmark of its own: the main thread's median and
// 99th-percentile CPU per frame, median and most draw calls, heap allocations per steady frame
// (median and most). The budget per scene: 4 ms median CPU, 20 median draw calls, 0
// allocations.
//   build/bin/scenes_bench [--size 1080x1920]
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Runs the loop into a profile in a home of its own, so no player's settings are touched.
bool runLoop(const std::filesystem::path& folder, const std::string& size,
             rapidjson::Document* profile) {
    const std::filesystem::path file = folder / "profile.json";
    const std::string home = folder.string();
    const std::string command = "HOME=" + home + " XDG_DATA_HOME=" + home + "/data" +
                                " XDG_CONFIG_HOME=" + home + "/config " + VANTELLE_PROGRAM +
                                " --headless --mute --size " + size + " --script " +
                                FREE_PLAY_SCRIPT + " --profile " + file.string() + " > " +
                                (folder / "log.txt").string() + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::cerr << "the free-play loop failed; see " << (folder / "log.txt") << "\n";
        return false;
    }
    profile->Parse(readFile(file).c_str());
    return !profile->HasParseError() && profile->HasMember("scenes");
}

void registerScene(const rapidjson::Value& scene) {
    const std::string name = scene["scene"].GetString();
    auto figures = std::make_shared<std::map<std::string, double>>();
    for (const char* key :
         {"frames", "cpuMillisMedian", "cpuMillisP99", "drawCallsMedian", "drawCallsMax",
          "allocationsPerSteadyFrameMedian", "allocationsPerSteadyFrameMax"}) {
        (*figures)[key] = scene[key].GetDouble();
    }
    benchmark::RegisterBenchmark(("BM_Scene/" + name).c_str(), [figures](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(figures->size());
        for (const auto& [key, value] : *figures) state.counters[key] = value;
    })->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string size = "540x960";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--size") size = argv[i + 1];
    }
    benchmark::Initialize(&argc, argv);
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantelle-scenes-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    rapidjson::Document profile;
    if (!runLoop(folder, size, &profile)) return 1;
    for (const auto& scene : profile["scenes"].GetArray()) registerScene(scene);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
