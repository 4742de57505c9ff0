#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// A 64-bit digest of values folded in one after another, to tell whether what the game
// draws changed since it was last looked at: equal inputs give equal digests, different
// ones almost surely differ. Not for anything an outsider could choose.
class Digest {
public:
    void addBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + i, sizeof word);
            addWord(word);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, bytes + i, size - i);
        addWord(tail ^ size);
    }
    // For values without padding bytes.
    template <typename T>
    void add(const T& value) {
        addBytes(&value, sizeof value);
    }
    uint64_t value() const { return _state; }

private:
    void addWord(uint64_t word) {
        _state ^= word * 0x9e3779b97f4a7c15ull;
        _state = ((_state << 27) | (_state >> 37)) * 0xbf58476d1ce4e5b9ull;
    }

    uint64_t _state = 0xcbf29ce484222325ull;
};

}  // namespace engine
