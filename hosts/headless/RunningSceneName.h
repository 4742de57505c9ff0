#pragma once

#include <string>

namespace host {

// The name the running scene shows itself by: its first named child, "Transition" during a
// fade between two scenes, "none" before the first.
std::string runningSceneName();

}  // namespace host
