#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The key-derived byte stream of scrambled resource files, shared by the decrypting reader and
// the scramble tool. A scrambled file is its content XORed with the stream, followed by the
// three-byte trailer 0xAF + ScrambleSettings::kMark. The stream is its own inverse.
class ResourceScrambler {
public:
    static constexpr std::size_t kTrailerSize = 3;

    explicit ResourceScrambler(std::string_view key);

    static bool hasTrailer(const std::uint8_t* data, std::size_t size);
    // Unscrambles a block in place when it ends with the trailer and answers the size of the
    // content (the trailer dropped); any other block is left alone and keeps its size.
    std::size_t unscramble(std::uint8_t* data, std::size_t size) const;
    // Scrambles the content and appends the trailer.
    void scramble(std::vector<std::uint8_t>& bytes) const;

private:
    void applyStream(std::uint8_t* data, std::size_t size) const;

    std::array<std::uint8_t, 256> _table{};
};
