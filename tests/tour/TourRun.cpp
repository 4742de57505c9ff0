/*
 * Runs the game program on a repeated tour and reports how it went. loopScript cuts the tour text
 * at a marker line and repeats what follows, renaming the shots in each pass. runProgram starts a
 * shell in a child process, waits for it, then reads back the log that the command wrote into the
 * home folder.
 */
#include "tests/tour/TourRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tour {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// In pass 2 with folder "out", "shot menu.png" becomes "shot out/loop2-menu.png", so passes don't
// overwrite each other's pictures. With no folder the shot lines are dropped and the rest is kept.
std::string withLoopShots(const std::string& loop, int number, const std::string& folder) {
    std::istringstream lines(loop);
    std::ostringstream out;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("shot ", 0) == 0) {
            if (folder.empty()) continue;
            line = "shot " + folder + "/loop" + std::to_string(number) + "-" + line.substr(5);
        }
        out << line << "\n";
    }
    return out.str();
}

}  // namespace

std::string loopScript(int loops, const std::string& shotsFolder) {
    const std::string text = readFile(FREE_PLAY_LOOP);
    const std::string marker = "# loop\n";
    const size_t split = text.find(marker);
    // An unreadable file reads as empty text, so it also ends here with an empty script.
    if (split == std::string::npos) return {};
    std::string script = text.substr(0, split);
    const std::string loop = text.substr(split + marker.size());
    for (int number = 1; number <= loops; ++number) {
        script += withLoopShots(loop, number, shotsFolder);
    }
    return script;
}

ProgramRun runProgram(const std::string& arguments, const std::string& home) {
    const std::string logFile = home + "/log.txt";
    // A home of its own, so the run never shares settings or an album with another.
    const std::string command = "HOME=" + home + " XDG_DATA_HOME=" + home +
                                "/data XDG_CONFIG_HOME=" + home +
                                "/config ASAN_OPTIONS=detect_leaks=0 exec " + VANTELLE_PROGRAM +
                                " " + arguments + " >" + logFile + " 2>&1";
    ProgramRun run;
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        // A program ended by a signal gets the shell's style of code, for example 137 for signal
        // 9. If fork or wait fails, exitCode keeps its -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.peakKilobytes = usage.ru_maxrss;
    }
    run.log = readFile(logFile);
    return run;
}

}  // namespace tour
