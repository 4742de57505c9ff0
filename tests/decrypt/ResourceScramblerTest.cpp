/*
 * Checks the scrambler on blocks in memory. scramble() changes a vector in place and appends a
 * trailer; unscramble() works in place on a pointer and a size and returns the plain length, so
 * the callers cut the vector to that length themselves. Round trips show that the two undo each
 * other for many sizes and keys, and near misses show that a block without the exact trailer is
 * not touched. Fixed stream bytes then pin the formula itself, since two matching errors would
 * still round trip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "config/GameSettings.h"
#include "platform/ResourceScrambler.h"
#include "platform/ScrambleSettings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(std::mt19937& random, std::size_t size) {
    // The distribution is over int because the standard does not allow it for byte types; the
    // values stay within 0 to 255, so the cast loses nothing.
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(size);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    return bytes;
}

// Built here from its parts, the byte 0xAF and the two mark characters, so the tests do not depend
// on scramble() to know what a trailer looks like.
Bytes trailer() {
    return {0xAF, static_cast<std::uint8_t>(ScrambleSettings::kMark[0]),
            static_cast<std::uint8_t>(ScrambleSettings::kMark[1])};
}

TEST(ResourceScramblerTest, RoundTripForEverySizeUpTo4096) {
    const ResourceScrambler scrambler(GameSettings::kResourceKey);
    // A fixed seed, so a size that fails will fail again with the same bytes.
    std::mt19937 random(20261223);
    for (std::size_t size = 0; size <= 4096; ++size) {
        const Bytes plain = randomBytes(random, size);
        Bytes bytes = plain;
        scrambler.scramble(bytes);
        ASSERT_EQ(bytes.size(), size + ResourceScrambler::kTrailerSize) << size;
        ASSERT_TRUE(ResourceScrambler::hasTrailer(bytes.data(), bytes.size())) << size;
        // A very short block can come out unchanged by chance, and an empty one always equals
        // itself; from 16 bytes on that is no longer a concern. The 3 cut off below is the
        // trailer.
        if (size >= 16) {
            ASSERT_NE(Bytes(bytes.begin(), bytes.end() - 3), plain) << "not scrambled: " << size;
        }
        // The returned length leaves out the trailer but the vector still holds it, so it has to
        // be cut before comparing.
        bytes.resize(scrambler.unscramble(bytes.data(), bytes.size()));
        ASSERT_EQ(bytes, plain) << size;
    }
}

TEST(ResourceScramblerTest, BlocksWithoutTheTrailerAreLeftAlone) {
    const ResourceScrambler scrambler(GameSettings::kResourceKey);
    const Bytes mark = trailer();
    // Near misses: blocks shorter than a trailer, a wrong last byte, a wrong first byte and the
    // right bytes in another order. The choice between 'y' and 'z' gives a byte that differs from
    // the real mark whatever the mark is.
    const std::vector<Bytes> cases = {
        {},
        {0xAF},
        {0xAF, mark[1]},
        {'{', '}', '\n'},
        {'a', 'b', mark[0], mark[1], mark[2] == 'z' ? std::uint8_t('y') : std::uint8_t('z')},
        {'a', 'b', 0xAE, mark[1], mark[2]},
        {'a', 'b', mark[1], mark[2], 0xAF},
        {'<', 'X', '/', '>'},
    };
    for (const Bytes& plain : cases) {
        Bytes bytes = plain;
        // Getting the full size back means that no trailer was found, and the comparison after it
        // shows that the bytes were not changed along the way.
        EXPECT_EQ(scrambler.unscramble(bytes.data(), bytes.size()), plain.size());
        EXPECT_EQ(bytes, plain);
    }
}

TEST(ResourceScramblerTest, TheTrailerAloneIsAnEmptyFile) {
    const ResourceScrambler scrambler(GameSettings::kResourceKey);
    Bytes bytes = trailer();
    // Three bytes go in and a length of 0 comes out, so an empty file can be told from a file that
    // was never scrambled.
    EXPECT_EQ(scrambler.unscramble(bytes.data(), bytes.size()), 0u);
}

TEST(ResourceScramblerTest, AnotherKeyDoesNotUnscramble) {
    const std::string text = "<XML_TABLE><Row Key=\"a\" Text=\"Zuli\"/></XML_TABLE>";
    Bytes bytes(text.begin(), text.end());
    ResourceScrambler(GameSettings::kResourceKey).scramble(bytes);
    std::string otherKey = GameSettings::kResourceKey;
    // Changes one character and makes sure it really differs, whichever letter stood there. The
    // key must have at least six characters for this index.
    otherKey[5] = otherKey[5] == 'A' ? 'B' : 'A';
    bytes.resize(ResourceScrambler(otherKey).unscramble(bytes.data(), bytes.size()));
    EXPECT_NE(std::string(bytes.begin(), bytes.end()), text);
}

TEST(ResourceScramblerTest, UnusualKeysStillRoundTrip) {
    // Keys that do not divide 256, with bytes read as negative, and none at all.
    const std::vector<std::string> keys = {"abc", "\xff\x80\xfe", std::string(300, 'k'), "", "x"};
    std::mt19937 random(7);
    // At 1000 bytes the block runs well past 256, so the repeating part of the stream is covered
    // as well.
    const Bytes plain = randomBytes(random, 1000);
    for (const std::string& key : keys) {
        const ResourceScrambler scrambler(key);
        Bytes bytes = plain;
        scrambler.scramble(bytes);
        bytes.resize(scrambler.unscramble(bytes.data(), bytes.size()));
        EXPECT_EQ(bytes, plain) << key.size();
    }
}

}  // namespace

// Stream bytes worked out by hand from the table and index formulas, for the constants of the
// build (seed 93, moduli 241 and 251, index 13 and 229): a round trip alone cannot tell a
// wrong formula from a right one.
TEST(ResourceScramblerTest, TheStreamMatchesKnownAnswers) {
    // The numbers below hold for these constants alone. If a build changes one, the test stops
    // here instead of reporting a list of wrong stream bytes, and the vectors have to be worked
    // out anew.
    ASSERT_EQ(ScrambleSettings::kSeed, 93);
    ASSERT_EQ(ScrambleSettings::kTableModulus, 241);
    ASSERT_EQ(ScrambleSettings::kOutputModulus, 251);
    ASSERT_EQ(ScrambleSettings::kIndexStep, 13);
    ASSERT_EQ(ScrambleSettings::kIndexBase, 229);
    // A key with pairs of position and expected byte. The positions lie on both sides of 13, 229
    // and 256, where a slip in the index formula would show.
    struct Vector {
        const char* key;
        std::vector<std::pair<std::size_t, int>> streamAt;
    };
    const Vector vectors[] = {
        {"Vt7qK2mZp9LxR4cWn8HdJ3bF6sYg1uEa",
         {{0, 179},
          {1, 55},
          {2, 111},
          {12, 41},
          {13, 94},
          {14, 194},
          {228, 156},
          {229, 207},
          {230, 76},
          {241, 96},
          {255, 27},
          {256, 28},
          {299, 126}}},
        {"abc",  // does not divide the table: the last pass stops at its end
         {{0, 190},
          {1, 48},
          {2, 148},
          {12, 173},
          {13, 31},
          {14, 131},
          {228, 98},
          {229, 197},
          {230, 56},
          {241, 189},
          {255, 30},
          {256, 31},
          {299, 109}}},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.key);
        // Zeros scramble to the stream itself.
        Bytes bytes(300, 0);
        // The trailer is added behind the 300 zeros, so positions up to 299 still show the stream.
        ResourceScrambler(v.key).scramble(bytes);
        for (const auto& [at, expected] : v.streamAt) {
            EXPECT_EQ(bytes[at], expected) << "stream byte " << at;
        }
    }
    // Ties the stream to real text by exclusive or: 'Z' is 0x5A and stream byte 0 is 179, or 0xB3,
    // which gives 0xE9; 'u' is 0x75 and byte 1 is 55, or 0x37, which gives 0x42.
    Bytes zuli = {'Z', 'u', 'l', 'i'};
    ResourceScrambler("Vt7qK2mZp9LxR4cWn8HdJ3bF6sYg1uEa").scramble(zuli);
    Bytes expected = {0xE9, 0x42, 0x03, 0x88};
    const Bytes mark = trailer();
    expected.insert(expected.end(), mark.begin(), mark.end());
    EXPECT_EQ(zuli, expected);
}
