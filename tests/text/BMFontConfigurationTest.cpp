/*
 * Feeds font description text to BMFontConfiguration::parse and checks which input gives a usable
 * configuration, which loses single entries, and which is refused. The parser returns an optional,
 * so the tests assert that it holds a value before reading metrics, pages, glyphs and kerning from
 * it. Damage to one char line costs just that glyph, while damage to the common or page lines, or
 * a text that ends early, makes the whole parse fail with an error in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/text/BMFontConfiguration.h"
#include "tests/support/FixtureFile.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

std::string readFixture(const std::string& name) {
    return readFixtureText(TEXT_FIXTURES, name);
}

TEST(BMFontConfigurationTest, ReadsMetricsPagesCharsAndKerning) {
    std::string text = readFixture("mini.fnt");
    ASSERT_FALSE(text.empty());
    auto config = BMFontConfiguration::parse(text);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->getFace(), "Mini Round");
    EXPECT_EQ(config->getFontSize(), 16);
    EXPECT_EQ(config->getLineHeight(), 20);
    EXPECT_EQ(config->getBase(), 16);
    EXPECT_EQ(config->getScaleW(), 64);
    EXPECT_EQ(config->getScaleH(), 32);
    ASSERT_EQ(config->getPages().size(), 1u);
    EXPECT_EQ(config->getPages().at(0), "mini_0.png");
    EXPECT_EQ(config->getGlyphs().size(), 4u);

    const BMFontGlyph* accented = config->findGlyph(U'\u00E9');
    ASSERT_NE(accented, nullptr);
    EXPECT_EQ(accented->x, 32);
    EXPECT_EQ(accented->width, 10);
    EXPECT_EQ(accented->xOffset, 1);
    EXPECT_EQ(accented->xAdvance, 11);
    EXPECT_EQ(config->findGlyph(U'Z'), nullptr);

    // Kerning belongs to an ordered pair: A before V pulls in by 2, and the reverse pair, which
    // has no entry, reads as 0.
    EXPECT_EQ(config->getKerning(U'A', U'V'), -2);
    EXPECT_EQ(config->getKerning(U'V', U'A'), 0);
}

// Of the three char lines only id 66, which is B, survives: id=zz is not a number and id 67 has a
// negative x. The kerning line has no amount, so it adds no pair. The quoted page name must keep
// its space and must not pick up the carriage return.
TEST(BMFontConfigurationTest, AcceptsWindowsLineEndingsAndSkipsBrokenChars) {
    std::string text =
        "common lineHeight=10 base=8\r\n"
        "page id=0 file=\"a b.png\"\r\n"
        "char id=66 x=1 y=2 width=3 height=4 xadvance=5\r\n"
        "char id=zz x=1\r\n"
        "char id=67 x=-4 y=0 width=3 height=4\r\n"
        "kerning first=66 second=66\r\n";
    auto config = BMFontConfiguration::parse(text);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->getPages().at(0), "a b.png");
    EXPECT_EQ(config->getGlyphs().size(), 1u);
    EXPECT_EQ(config->findGlyph(U'B')->xAdvance, 5);
    EXPECT_EQ(config->getKerningCount(), 0u);
}

// Three chars are announced and three lines follow, but id 66 has no xadvance and id 67 has the
// malformed 2x. That leaves one glyph and the message "2 of 3 chars dropped". Parsing still
// succeeds because the announced count is compared with the lines present, not with the glyphs
// kept.
TEST(BMFontConfigurationTest, DroppedCharsAreCountedInALogLine) {
    LogCapture capture;
    auto config = BMFontConfiguration::parse(
        "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\nchars count=3\n"
        "char id=65 x=0 y=0 width=1 height=1 xadvance=1\n"
        "char id=66 x=0 y=0 width=1 height=1\n"
        "char id=67 x=0 y=0 width=1 height=1 xadvance=2x\n");
    ASSERT_TRUE(config.has_value()) << "every announced line is there";
    EXPECT_EQ(config->getGlyphs().size(), 1u);
    bool counted = false;
    for (const std::string& line : capture.warnings()) counted |= line == "2 of 3 chars dropped";
    EXPECT_TRUE(counted);
}

struct BadFontCase {
    const char* name;
    std::string text;
    // GoogleTest finds this through argument lookup and prints the case name in place of the raw
    // parameter.
    friend void PrintTo(const BadFontCase& c, std::ostream* out) { *out << c.name; }
};

class BMFontBadInputTest : public ::testing::TestWithParam<BadFontCase> {};

TEST_P(BMFontBadInputTest, FailsWithALogLine) {
    LogCapture capture;
    EXPECT_FALSE(BMFontConfiguration::parse(GetParam().text).has_value());
    EXPECT_FALSE(capture.errors().empty());
}

// A valid char line, so that a case built with it fails for the reason in its name and not for
// want of glyphs.
const std::string kChar = "char id=65 x=0 y=0 width=1 height=1 xadvance=1\n";

// The binary case passes its length, 10, because a plain C string would end at the leading zero
// byte. In garbled_line_height the value ends in the letter O, not a zero. The cut_short case
// announces three chars but has one whole line and one broken off, so it must fail where a merely
// malformed char would be dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BMFontBadInputTest,
    ::testing::Values(
        BadFontCase{"empty", ""}, BadFontCase{"binary", std::string("\x00\xff\x13garbage", 10)},
        BadFontCase{"no_common", "page id=0 file=\"a.png\"\n" + kChar},
        BadFontCase{"zero_line_height", "common lineHeight=0\npage id=0 file=\"a.png\"\n" + kChar},
        BadFontCase{"no_page", "common lineHeight=4\n" + kChar},
        BadFontCase{"no_chars", "common lineHeight=4\npage id=0 file=\"a.png\"\n"},
        BadFontCase{"page_leaves_folder",
                    "common lineHeight=4\npage id=0 file=\"../x.png\"\n" + kChar},
        BadFontCase{"page_absolute",
                    "common lineHeight=4\npage id=0 file=\"/etc/x.png\"\n" + kChar},
        BadFontCase{"page_id_huge", "common lineHeight=4\npage id=99999 file=\"a.png\"\n" + kChar},
        BadFontCase{"unterminated_quote", "common lineHeight=4\npage id=0 file=\"\n" + kChar},
        BadFontCase{"garbled_common",
                    "common lineHeight=20 base=1x6\npage id=0 file=\"a.png\"\n" + kChar},
        BadFontCase{"garbled_line_height",
                    "common lineHeight=2O base=16\npage id=0 file=\"a.png\"\n" + kChar},
        BadFontCase{"cut_short", "common lineHeight=4\npage id=0 file=\"a.png\"\nchars count=3\n" +
                                     kChar + "char id=66 x=0 y=0 wid"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
