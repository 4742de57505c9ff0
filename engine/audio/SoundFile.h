#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Bytes of a sound file found along the resource search paths, or nothing.
std::optional<std::vector<uint8_t>> readSoundFile(const std::string& path);

}  // namespace engine
