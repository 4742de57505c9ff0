#pragma once

#include <cstdint>

namespace content {

// A small fixed-seed generator (xorshift64*): the same seed gives the same numbers on every
// machine and library, which the standard distributions do not promise.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}

    uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [low, high).
    double between(double low, double high) {
        return low + (high - low) * static_cast<double>(next() >> 11) / 9007199254740992.0;
    }
    int index(int count) { return static_cast<int>(next() % static_cast<uint64_t>(count)); }

private:
    uint64_t state_;
};

}  // namespace content
