/*
 * Runs a tool's work inside one try block, so an exception derived from std::exception becomes an
 * exit code.
 */
#include "tools/contentkit/GeneratorMain.h"

#include <cstdio>
#include <exception>

namespace content {

int runGenerator(const char* toolName, const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", toolName, error.what());
        return 1;
    }
}

}  // namespace content
