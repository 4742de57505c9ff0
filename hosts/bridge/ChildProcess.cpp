/*
 * Finds a program in PATH, forks and replaces the child with it. Both ways of starting resolve the
 * path and build the argument array before the fork, and end in waitForSuccess, which reaps the
 * direct child. spawnDetached waits just for a short-lived middle process, while captureOutput
 * blocks until the program has closed its output and ended.
 */
#include "hosts/bridge/ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "ChildProcess";

// The C view of the arguments, built before fork: the child may only call exec and _exit.
std::vector<char*> argumentVector(const std::vector<std::string>& arguments) {
    // The pointers borrow the strings' own storage, so `arguments` must stay alive and unchanged
    // until exec.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

bool waitForSuccess(pid_t child) {
    int status = 0;
    // A signal can interrupt the wait before the child has ended; giving up then would leave it
    // unreaped.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void redirectToNull(int descriptor) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) dup2(null, descriptor);
}

}  // namespace

std::string ChildProcess::findProgram(const std::string& name) {
    // A name with a slash is taken as a path and tested as it stands, without a search.
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry, as in "/usr/bin::/bin", would by convention mean the current folder; it
        // is skipped.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

bool ChildProcess::spawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    std::vector<std::string> resolved = arguments;
    resolved[0] = findProgram(arguments[0]);
    if (resolved[0].empty()) {
        engine::logWarning(kTag, "%s is not installed", arguments[0].c_str());
        return false;
    }
    std::vector<char*> argv = argumentVector(resolved);
    // Two forks: the middle child exits at once, so the program is adopted by init.
    const pid_t child = fork();
    if (child < 0) {
        engine::logError(kTag, "cannot start %s", resolved[0].c_str());
        return false;
    }
    if (child == 0) {
        // A new session detaches the program from the terminal that started the game.
        setsid();
        if (fork() != 0) _exit(0);
        redirectToNull(STDIN_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // This reaps the middle child; how the program itself fares is not reported.
    return waitForSuccess(child);
}

std::optional<std::string> ChildProcess::captureOutput(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    std::vector<std::string> resolved = arguments;
    resolved[0] = findProgram(arguments[0]);
    if (resolved[0].empty()) return std::nullopt;
    std::vector<char*> argv = argumentVector(resolved);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        // The duplicate does not inherit close-on-exec, so standard output survives exec while the
        // original pipe ends are closed.
        dup2(pipeEnds[1], STDOUT_FILENO);
        redirectToNull(STDIN_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent holds a write end, read would never report the end of the output.
    close(pipeEnds[1]);
    std::string output;
    char block[512];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], block, sizeof block)) != 0) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) break;
        output.append(block, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    // Waiting comes after reading, as a child blocked on a full pipe would never exit. Output of a
    // failed run is dropped.
    if (!waitForSuccess(child)) return std::nullopt;
    return output;
}
