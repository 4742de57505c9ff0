#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Bytes of a sound file found along the resource search paths, or nothing with a warning that
// names the cause (missing, empty, unreadable).
std::optional<std::vector<uint8_t>> readSoundFile(const std::string& path);

// Warns about a sound file once per file until `forgetSoundFileWarnings`: a scene that retries
// a broken sound every tap would otherwise flood the log.
void warnSoundFileOnce(const std::string& path, const char* cause);
void forgetSoundFileWarnings();

}  // namespace engine
