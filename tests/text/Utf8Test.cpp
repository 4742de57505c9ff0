/*
 * Runs Utf8::decode over well-formed and malformed byte strings and compares the whole code point
 * sequence, one table row per case.
 */
#include <gtest/gtest.h>

#include "engine/2d/text/Utf8.h"

namespace engine {
namespace {

struct Utf8Case {
    const char* name;
    std::string input;
    std::u32string expected;
    friend void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }
};

class Utf8DecodeTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8DecodeTest, DecodesToCodePoints) {
    EXPECT_EQ(Utf8::decode(GetParam().input), GetParam().expected);
}

constexpr char32_t R = Utf8::REPLACEMENT;

// Bad input is replaced, not dropped, and the number of replacements counts: the cut-off E4 BD
// after "a" gives two and C0 AF gives two, but the complete three-byte surrogate ED A0 80 gives
// one. In "interrupted" the x that breaks the sequence is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecodeTest,
    ::testing::Values(Utf8Case{"ascii", "Zuli", U"Zuli"},
                      Utf8Case{"accented", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                      Utf8Case{"cjk", "\xE4\xBD\xA0\xE5\xA5\xBD", U"\u4F60\u597D"},
                      Utf8Case{"four_byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      Utf8Case{"truncated", "a\xE4\xBD", std::u32string{U'a', R, R}},
                      Utf8Case{"stray_continuation", "\x80z", std::u32string{R, U'z'}},
                      Utf8Case{"overlong", "\xC0\xAF", std::u32string{R, R}},
                      Utf8Case{"surrogate", "\xED\xA0\x80", std::u32string{R}},
                      Utf8Case{"interrupted", "\xE4x", std::u32string{R, U'x'}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
