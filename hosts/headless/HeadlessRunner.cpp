/*
 * Runs the game frame by frame on a manual clock, so simulated time depends on the number of
 * frames and not on how fast they are computed. run() reads the script, installs the clock,
 * launches the app and enters runFrames(), which repeats input, one pass of the director's main
 * loop, a clock step and a timed picture until keepRunning() says no. The final outputs are
 * written after that, from the state the last frame left. Failures during the frames and outputs
 * are counted in _failures, and together with the script's own they decide the exit code.
 */
#include "hosts/headless/HeadlessRunner.h"

#include <time.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/HostScript.h"
#include "hosts/common/HostSession.h"
#include "hosts/common/SceneTreeDumper.h"
#include "hosts/common/ScriptPlayer.h"
#include "hosts/headless/CacheCensus.h"
#include "hosts/headless/FrameProfile.h"
#include "hosts/headless/HeapCounter.h"
#include "hosts/headless/MonkeyPlayer.h"
#include "hosts/headless/RunningSceneName.h"

namespace host {

namespace {

constexpr const char* kTag = "HeadlessRunner";
// A run longer than a script may ask for (--seconds 1e9) stops here instead of running for ever.
constexpr double kMaxSimulatedSeconds = HostScript::kMaxSeconds;
// Frame times are sums of the interval; this much early still counts as reached.
constexpr double kTimeSlack = 1e-6;

// Installs a clock for the run and puts the system clock back after it.
class ClockScope {
public:
    explicit ClockScope(engine::Clock* clock) { engine::Clock::install(clock); }
    ~ClockScope() { engine::Clock::install(nullptr); }
};

// An empty file name is no error: it gives a script without steps. On failure the result is empty
// and *error holds the message that run() prints.
std::optional<HostScript> loadScript(const std::string& file, std::string* error) {
    if (file.empty()) return HostScript{};
    std::error_code ignored;
    // Opening a folder for reading can succeed on Linux and then yield no text, which would pass
    // for an empty script, so folders are turned away first.
    if (std::filesystem::is_directory(file, ignored)) {
        *error = "the script \"" + file + "\" is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        *error = "cannot read the script \"" + file + "\"";
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    std::optional<HostScript> script = HostScript::parse(text.str(), error);
    if (!script) *error = file + ": " + *error;
    return script;
}

}  // namespace

int HeadlessRunner::run(const HostOptions& options, engine::Application& app) {
    std::string error;
    std::optional<HostScript> script = loadScript(options.scriptFile, &error);
    if (!script) {
        std::cerr << "vantelle: " << error << "\n";
        return HostOptions::USAGE_EXIT_CODE;
    }
    engine::ManualClock clock;
    // Declared after the clock it points to, so it is destroyed first and no installed pointer
    // outlives the clock. The session and the runner, declared later still, are torn down while
    // simulated time is in place.
    ClockScope clockScope(&clock);
    engine::HeadlessGLView* view =
        engine::HeadlessGLView::create(options.frameWidth, options.frameHeight);
    if (view == nullptr) {
        engine::logError(kTag, "no headless GL context (EGL surfaceless, Mesa llvmpipe)");
        return 1;
    }
    HostSession session(view, true);
    if (!app.launch()) return 1;

    HeadlessRunner runner(options, *view, clock);
    // The callback keeps a reference to the runner, so the runner must be declared before the
    // player and outlive it.
    ScriptPlayer player(std::move(*script),
                        [&runner](const std::string& file) { return runner.writeShot(file); });
    runner.runFrames(player);
    runner.writeFinalOutputs();
    return runner._failures + player.getFailures() > 0 ? 1 : 0;
}

HeadlessRunner::HeadlessRunner(const HostOptions& options, engine::HeadlessGLView& view,
                               engine::ManualClock& clock)
    : _options(options), _view(view), _clock(clock), _nextShot(options.shotsEverySeconds) {
    // _profile and _monkey stay null unless asked for, and the other methods take null to mean
    // "off".
    if (!options.profileFile.empty()) _profile = std::make_unique<FrameProfile>();
    if (options.monkeySeconds > 0.0) {
        _monkey = std::make_unique<MonkeyPlayer>(options.monkeySeconds, options.monkeySeed);
    }
}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::runFrames(ScriptPlayer& player) {
    engine::Director* director = engine::Director::getInstance();
    const double interval = director->getAnimationInterval();
    const int64_t start = _clock.nowNanos();
    int64_t frame = 0;
    // At least one frame, so --seconds 0 still pictures the first scene.
    while (frame == 0 || keepRunning(player)) {
        runFrame(player);
        ++frame;
        // From the frame count, so that no rounding error piles up over a long run.
        const double next = static_cast<double>(frame) * interval;
        // Steps by the difference to the rounded target, not by a fixed amount. At an interval of
        // 1/60 s the targets are 16,666,667 and 33,333,333 ns, so the second step is 16,666,666 ns
        // and the rounding evens out.
        _clock.advanceNanos(start + std::llround(next * 1e9) - _clock.nowNanos());
        _now = next;
        writeTimedShots();
    }
}

namespace {

// CPU time of the calling thread, so neither waiting nor the simulated clock enters into it. 2 s
// and 500,000 ns give 2000.5.
double threadCpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void HeadlessRunner::runFrame(ScriptPlayer& player) {
    player.beforeFrame(_now);
    if (_monkey) _monkey->beforeFrame(_now);
    const double cpuBefore = _profile ? threadCpuMillis() : 0.0;
    const int64_t allocationsBefore = heapAllocations();
    engine::Director::getInstance()->mainLoop();
    if (_profile) {
        // Both differences are taken before recordFrame() runs, so the strings and lists the
        // profile itself allocates are not charged to the frame.
        recordFrame(threadCpuMillis() - cpuBefore, heapAllocations() - allocationsBefore);
    }
}

void HeadlessRunner::recordFrame(double cpuMillis, int64_t allocations) {
    engine::Director* director = engine::Director::getInstance();
    const int drawCalls = director->getRenderer() ? director->getRenderer()->getDrawCalls() : 0;
    const std::string scene = runningSceneName();
    _profile->add(scene, {cpuMillis, drawCalls, allocations},
                  engine::TextureCache::getInstance()->getTextureBytes());
    // A fade is the way between two visits, not a visit of its own.
    if (scene != _lastScene && scene != "Transition") {
        // _lastScene is left alone during a fade, so A, Transition, A stays one visit, while A,
        // Transition, B adds a visit on B's first frame.
        _profile->addVisit(scene, _now, CacheCensus::take());
        _lastScene = scene;
    }
}

// The order of the checks matters: a game that ends by itself stops the run without a failure, and
// the time limit and the stuck check come before the conditions that would keep it going.
bool HeadlessRunner::keepRunning(const ScriptPlayer& player) {
    engine::Director* director = engine::Director::getInstance();
    if (director->isEnding() || _view.windowShouldClose()) return false;
    if (_now + kTimeSlack >= kMaxSimulatedSeconds) {
        engine::logError(kTag, "stopped after %.0f simulated seconds", kMaxSimulatedSeconds);
        ++_failures;
        return false;
    }
    if (_monkey && _monkey->longestWithoutChange(_now) > MonkeyPlayer::kStuckSeconds) {
        engine::logError(kTag, "stuck: no scene change for %.0f simulated seconds",
                         MonkeyPlayer::kStuckSeconds);
        ++_failures;
        return false;
    }
    // Until the monkey's time is up, neither the requested seconds nor a finished script can end
    // the run.
    if (_monkey && !_monkey->isFinished(_now)) return true;
    // Both must be over. With 10 s asked for and a script that needs 14, the run goes on to 14; a
    // script done after 3 s still leaves it running to 10.
    return _now + kTimeSlack < _options.seconds || !player.isFinished();
}

// Called once after each clock step, so it writes at most one picture per frame. The first is due
// after one full period, not at zero: with 0.5 s and 60 frames a second, after frames 30 and 60.
void HeadlessRunner::writeTimedShots() {
    if (_options.shotsEverySeconds <= 0.0 || _shotsFailed || _now + kTimeSlack < _nextShot) {
        return;
    }
    // Moved on by the period and not set from _now, so a picture taken slightly late does not
    // shift the following ones.
    _nextShot += _options.shotsEverySeconds;
    std::error_code ignored;
    std::filesystem::create_directories(_options.shotsFolder, ignored);
    const std::string file =
        engine::formatString("%s/shot-%04d.png", _options.shotsFolder.c_str(), ++_shotCount);
    if (writeShot(file)) return;
    // The next ones would fail the same way: said once, and the run fails at its end.
    engine::logError(kTag, "no more timed pictures into \"%s\"", _options.shotsFolder.c_str());
    _shotsFailed = true;
    ++_failures;
}

// Serves the script, the timed pictures and the final one. It logs a failure but leaves the
// counting to its callers, or one failure could count twice.
bool HeadlessRunner::writeShot(const std::string& file) {
    engine::Image* image = _view.newImage();
    const bool saved = image != nullptr && image->saveToFile(file, true);
    if (image != nullptr) image->release();
    if (!saved) engine::logError(kTag, "cannot write the picture \"%s\"", file.c_str());
    return saved;
}

// A failed output is counted and the next is still tried. The tree dump has to stay last, because
// its missing file name returns from the method.
void HeadlessRunner::writeFinalOutputs() {
    if (_profile && !_profile->writeFile(_options.profileFile)) {
        engine::logError(kTag, "cannot write the profile \"%s\"", _options.profileFile.c_str());
        ++_failures;
    }
    if (_monkey) {
        std::cerr << "monkey: " << _monkey->sceneChanges() << " scene changes, longest stay "
                  << static_cast<int>(_monkey->longestWithoutChange(_now)) << " s\n";
    }
    if (!_options.screenshotFile.empty() && !writeShot(_options.screenshotFile)) ++_failures;
    if (_options.dumpTreeFile.empty()) return;
    const engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    if (!SceneTreeDumper::writeFile(scene, _options.dumpTreeFile)) ++_failures;
}

}  // namespace host
