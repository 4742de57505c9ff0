#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Application;
class HeadlessGLView;
class ManualClock;
}  // namespace engine

namespace host {

struct HostOptions;
class FrameProfile;
class MonkeyPlayer;
class ScriptPlayer;

// Runs the game without a window on simulated time: a manual clock advanced by the frame
// interval each frame, a headless GL view, silent audio. Plays the tour script, writes the
// pictures and the scene tree asked for. Exit code 0 when all went well, 1 when the game or
// a step failed, 2 when the script cannot be read.
class HeadlessRunner {
public:
    static int run(const HostOptions& options, engine::Application& app);

private:
    HeadlessRunner(const HostOptions& options, engine::HeadlessGLView& view,
                   engine::ManualClock& clock);
    ~HeadlessRunner();
    void runFrames(ScriptPlayer& player);
    void runFrame(ScriptPlayer& player);
    void recordFrame(double cpuMillis, int64_t allocations);
    // Counts a run cut off at the time limit as a failure.
    bool keepRunning(const ScriptPlayer& player);
    bool writeShot(const std::string& file);
    void writeTimedShots();
    void writeFinalOutputs();

    const HostOptions& _options;
    engine::HeadlessGLView& _view;
    engine::ManualClock& _clock;
    // Simulated seconds since launch.
    double _now = 0.0;
    double _nextShot = 0.0;
    int _shotCount = 0;
    int _failures = 0;
    // A timed picture could not be written: no more are tried.
    bool _shotsFailed = false;
    std::unique_ptr<FrameProfile> _profile;
    // The scene of the last visit the profile was told of.
    std::string _lastScene;
    std::unique_ptr<MonkeyPlayer> _monkey;
};

}  // namespace host
