/*
 * Runs a command as a child process, waits for it and turns any outcome but exit status 0 into an
 * exception. Both public calls share that path; the capturing one also sends the child's error
 * output to a scratch file and reads it back.
 */
#include "tools/soundmaker/ProcessRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace content {

namespace {

std::string describe(const std::vector<std::string>& command) {
    std::string text;
    for (const std::string& word : command) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

void spawnAndWait(const std::vector<std::string>& command, const std::string& errorFile) {
    std::vector<char*> argv;
    for (const std::string& word : command) {
        // Borrows the strings' memory, so the command must outlive the spawn. It also needs at
        // least one word, the program's name.
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without a file the child shares this process's error stream; with one, earlier contents are
    // discarded.
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t pid = 0;
    // Looks the program up in PATH and uses no shell, so words need no quoting.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + command.front() + " (is it installed?)");
    }
    int status = 0;
    // Death by a signal counts as failure too.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("command failed: " + describe(command));
    }
}

}  // namespace

void ProcessRunner::run(const std::vector<std::string>& command) {
    spawnAndWait(command, "");
}

std::string ProcessRunner::runCapturingErrors(const std::vector<std::string>& command,
                                              const std::string& scratchFile) {
    spawnAndWait(command, scratchFile);
    // The child has ended by now, so what it wrote is complete.
    std::ifstream in(scratchFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace content
