#pragma once

#include <string>
#include <vector>

namespace content {

// Runs outside programs (sox, lame, espeak-ng) without a shell, so texts from the sources
// never need quoting. A failing program stops the generator with its command line.
class ProcessRunner {
public:
    static void run(const std::vector<std::string>& command);
    // Runs and answers what the program wrote to its error stream (sox prints stats there).
    static std::string runCapturingErrors(const std::vector<std::string>& command,
                                          const std::string& scratchFile);
};

}  // namespace content
