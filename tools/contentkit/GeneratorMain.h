#pragma once

#include <functional>

namespace content {

// The body of every generator's main(): runs the work and turns any failure into one line
// "<tool>: <message>" on the error stream and exit code 1.
int runGenerator(const char* toolName, const std::function<void()>& work);

}  // namespace content
