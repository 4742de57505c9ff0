#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Whole-file contents and encoded pictures travel as plain byte vectors everywhere in the
// engine, so callers can move them, size them and hand them to C libraries without wrappers.
using Data = std::vector<std::uint8_t>;

}  // namespace engine
