/*
 * Writes a 44-byte WAV header and then sine samples, with sizes worked out beforehand. Integers go
 * out as they lie in memory, which matches the format's byte order on little-endian machines.
 */
#include "tests/support/WavFixture.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {
void put32(std::ofstream& out, uint32_t v) {
    out.write(reinterpret_cast<const char*>(&v), 4);
}
void put16(std::ofstream& out, uint16_t v) {
    out.write(reinterpret_cast<const char*>(&v), 2);
}
}  // namespace

void writeWav(const std::string& path, double seconds, int sampleRate) {
    auto frames = static_cast<uint32_t>(std::lround(seconds * sampleRate));
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        // A step of 0.1 radian repeats about every 63 samples, roughly 127 Hz at 8000 samples a
        // second.
        samples[i] = static_cast<int16_t>(1000 * std::sin(i * 0.1));
    }
    uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size omits its own first 8 bytes: 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}
