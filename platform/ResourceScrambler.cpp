/*
 * XORs a block with a byte stream that depends only on the key and the byte's position, so one and
 * the same pass scrambles and restores. The constructor turns the key into a 256-entry table,
 * applyStream reads it, and the two public operations add or drop the trailer around that pass.
 * The table is not written after construction.
 */
#include "platform/ResourceScrambler.h"

#include "platform/ScrambleSettings.h"

namespace {

constexpr std::uint8_t kTrailerFirst = 0xAF;

static_assert(sizeof ScrambleSettings::kMark == 3, "the mark is two letters");
static_assert(ScrambleSettings::kTableModulus > 0 && ScrambleSettings::kTableModulus < 256);
static_assert(ScrambleSettings::kOutputModulus > 0 && ScrambleSettings::kOutputModulus <= 256);
static_assert(ScrambleSettings::kIndexStep > 0 && ScrambleSettings::kIndexBase > 0);
// j = i % (i % step + base) must index the table.
static_assert(ScrambleSettings::kIndexStep - 1 + ScrambleSettings::kIndexBase <= 256);

}  // namespace

ResourceScrambler::ResourceScrambler(std::string_view key) {
    // The key is cycled over the table; a key that does not divide 256 stops where the table
    // ends. Characters count as signed bytes, so the accumulator may fall below zero.
    int accumulator = ScrambleSettings::kSeed;
    const int modulus = ScrambleSettings::kTableModulus;
    for (std::size_t entry = 0; entry < _table.size(); ++entry) {
        if (!key.empty()) accumulator += static_cast<signed char>(key[entry % key.size()]);
        // `%` keeps the sign of its left side, so the second step lifts a negative accumulator
        // into 0..modulus-1: with a modulus of 200, -5 becomes 195.
        _table[entry] = static_cast<std::uint8_t>((accumulator % modulus + modulus) % modulus);
    }
}

bool ResourceScrambler::hasTrailer(const std::uint8_t* data, std::size_t size) {
    if (size < kTrailerSize) return false;
    const std::uint8_t* trailer = data + size - kTrailerSize;
    return trailer[0] == kTrailerFirst &&
           trailer[1] == static_cast<std::uint8_t>(ScrambleSettings::kMark[0]) &&
           trailer[2] == static_cast<std::uint8_t>(ScrambleSettings::kMark[1]);
}

std::size_t ResourceScrambler::unscramble(std::uint8_t* data, std::size_t size) const {
    if (!hasTrailer(data, size)) return size;
    // The trailer is cut off before the pass, as scramble never ran the stream over it.
    const std::size_t contentSize = size - kTrailerSize;
    applyStream(data, contentSize);
    return contentSize;
}

void ResourceScrambler::scramble(std::vector<std::uint8_t>& bytes) const {
    // The stream is applied before the trailer is appended; the other way round hasTrailer would
    // not recognise the block.
    applyStream(bytes.data(), bytes.size());
    bytes.push_back(kTrailerFirst);
    bytes.push_back(static_cast<std::uint8_t>(ScrambleSettings::kMark[0]));
    bytes.push_back(static_cast<std::uint8_t>(ScrambleSettings::kMark[1]));
}

void ResourceScrambler::applyStream(std::uint8_t* data, std::size_t size) const {
    const std::size_t step = ScrambleSettings::kIndexStep;
    const std::size_t base = ScrambleSettings::kIndexBase;
    const std::size_t outputModulus = ScrambleSettings::kOutputModulus;
    for (std::size_t i = 0; i < size; ++i) {
        // The divisor lies between base and base + step - 1, so it is never zero and j stays below
        // 256. With step 7 and base 10, i = 25 gives 25 % (4 + 10) = 11.
        const std::size_t j = i % (i % step + base);
        data[i] ^= static_cast<std::uint8_t>((i + _table[j]) % outputModulus);
    }
}
