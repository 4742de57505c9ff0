#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Length of an encoded sound (wav, ogg, mp3, flac), read with libsndfile from memory.
struct SoundInfo {
    int64_t frames = 0;
    int sampleRate = 0;
    int channels = 0;
    double seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }
};

std::optional<SoundInfo> probeSound(const std::vector<uint8_t>& bytes);

}  // namespace engine
