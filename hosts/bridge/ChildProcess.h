#pragma once

#include <optional>
#include <string>
#include <vector>

// Starts desktop programs with an argument vector (fork and exec, never a shell), so no text
// of the game can change what runs.
class ChildProcess {
public:
    // The program's full path from PATH, or "".
    static std::string findProgram(const std::string& name);
    // Starts the program without waiting for it (it is not left as a zombie); false when it
    // cannot be found or started.
    static bool spawnDetached(const std::vector<std::string>& arguments);
    // Runs the program to its end and answers its standard output, or nothing when it could
    // not run or failed.
    static std::optional<std::string> captureOutput(const std::vector<std::string>& arguments);
};
