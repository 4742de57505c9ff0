#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// What the command line asks of the host. Parsing never exits the process: the host turns a
// failure into the usage text and exit code 2.
struct HostOptions {
    static constexpr int USAGE_EXIT_CODE = 2;

    bool headless = false;
    bool help = false;
    bool mute = false;
    // Runs the engine's demo scene instead of the game.
    bool demo = false;
    // Prints the debug log lines too.
    bool debugLog = false;
    int frameWidth = 540;
    int frameHeight = 960;
    // Headless run length in simulated seconds (a script may run longer).
    double seconds = 3.0;
    std::string screenshotFile;
    double shotsEverySeconds = 0.0;
    std::string shotsFolder;
    std::string dumpTreeFile;
    std::string scriptFile;
    // Per-scene frame figures written as JSON at the end.
    std::string profileFile;
    // Random play for this many simulated seconds (0: none), from this seed.
    double monkeySeconds = 0.0;
    unsigned monkeySeed = 1;
    // Whether --seconds was given (it means nothing without --headless).
    bool secondsGiven = false;

    // `args` without the program name. Nullopt with `error` set when an option is unknown,
    // lacks its value or has a malformed one.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args,
                                            std::string* error);
    static std::string usage(const std::string& program);
};

}  // namespace host
