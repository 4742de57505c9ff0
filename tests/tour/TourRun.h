#pragma once

#include <string>

// The free-play tour's script and a run of the game program on it.
namespace tour {

// The launch part of the tour script, then its loop `loops` times; each shot is written into
// `shotsFolder` as "loop<n>-<name>" (no shots when the folder is empty).
std::string loopScript(int loops, const std::string& shotsFolder);

struct ProgramRun {
    int exitCode = -1;
    // Peak resident memory of the program, from wait4.
    long peakKilobytes = 0;
    std::string log;
};

// Runs the game program with `arguments` in the home folder `home` (settings, pictures;
// no final separator, as HOME is spelled), headless and silent being the caller's to ask for.
ProgramRun runProgram(const std::string& arguments, const std::string& home);

}  // namespace tour
