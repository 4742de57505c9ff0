#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "config/GameSettings.h"
#include "platform/ResourceScrambler.h"
#include "platform/ScrambleSettings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(std::mt19937& random, std::size_t size) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(size);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    return bytes;
}

Bytes trailer() {
    return {0xAF, static_cast<std::uint8_t>(ScrambleSettings::kMark[0]),
            static_cast<std::uint8_t>(ScrambleSettings::kMark[1])};
}

TEST(ResourceScramblerTest, RoundTripForEverySizeUpTo4096) {
    const ResourceScrambler scrambler(GameSettings::kResourceKey);
    std::mt19937 random(20261223);
    for (std::size_t size = 0; size <= 4096; ++size) {
        const Bytes plain = randomBytes(random, size);
        Bytes bytes = plain;
        scrambler.scramble(bytes);
        ASSERT_EQ(bytes.size(), size + ResourceScrambler::kTrailerSize) << size;
        ASSERT_TRUE(ResourceScrambler::hasTrailer(bytes.data(), bytes.size())) << size;
        if (size >= 16) {
            ASSERT_NE(Bytes(bytes.begin(), bytes.end() - 3), plain) << "not scrambled: " << size;
        }
        bytes.resize(scrambler.unscramble(bytes.data(), bytes.size()));
        ASSERT_EQ(bytes, plain) << size;
    }
}

TEST(ResourceScramblerTest, BlocksWithoutTheTrailerAreLeftAlone) {
    const ResourceScrambler scrambler(GameSettings::kResourceKey);
    const Bytes mark = trailer();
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
        EXPECT_EQ(scrambler.unscramble(bytes.data(), bytes.size()), plain.size());
        EXPECT_EQ(bytes, plain);
    }
}

TEST(ResourceScramblerTest, TheTrailerAloneIsAnEmptyFile) {
    const ResourceScrambler scrambler(GameSettings::kResourceKey);
    Bytes bytes = trailer();
    EXPECT_EQ(scrambler.unscramble(bytes.data(), bytes.size()), 0u);
}

TEST(ResourceScramblerTest, AnotherKeyDoesNotUnscramble) {
    const std::string text = "<XML_TABLE><Row Key=\"a\" Text=\"Zuli\"/></XML_TABLE>";
    Bytes bytes(text.begin(), text.end());
    ResourceScrambler(GameSettings::kResourceKey).scramble(bytes);
    std::string otherKey = GameSettings::kResourceKey;
    otherKey[5] = otherKey[5] == 'A' ? 'B' : 'A';
    bytes.resize(ResourceScrambler(otherKey).unscramble(bytes.data(), bytes.size()));
    EXPECT_NE(std::string(bytes.begin(), bytes.end()), text);
}

TEST(ResourceScramblerTest, UnusualKeysStillRoundTrip) {
    // Keys that do not divide 256, with bytes read as negative, and none at all.
    const std::vector<std::string> keys = {"abc", "\xff\x80\xfe", std::string(300, 'k'), "", "x"};
    std::mt19937 random(7);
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
