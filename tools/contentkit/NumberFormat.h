#pragma once

#include <string>

namespace content {

// Shortest text that reads back as the same double ("0.25", "-1", "1e-05"); locale-free,
// so generated files and command lines are the same on every machine.
std::string formatNumber(double value);

}  // namespace content
