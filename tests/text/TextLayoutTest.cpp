/*
 * Checks line breaking, alignment and kerning in TextLayout without loading a font. The tests make
 * up glyphs with fixed advances, so expected positions can be worked out by hand. Most text goes
 * through layOut, which decodes it, gives the characters their advances and runs
 * TextLayout::compute. The results are read back as lines, which are ranges of placements, and as
 * placements, which point back to the input characters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/2d/text/TextLayout.h"
#include "engine/2d/text/Utf8.h"

namespace engine {
namespace {

constexpr float kAdvance = 10.0f;
constexpr float kLineHeight = 20.0f;

// Every glyph is 10 wide with no kerning, except the newline, which has no width.
std::vector<TextLayout::Glyph> monospaced(const std::u32string& text) {
    std::vector<TextLayout::Glyph> glyphs;
    for (char32_t code : text) glyphs.push_back({code, code == U'\n' ? 0.0f : kAdvance, 0.0f});
    return glyphs;
}

// Takes the settings by value and overwrites their line height, so callers set only what their
// test is about.
TextLayout layOut(const std::string& text, TextLayout::Settings settings) {
    settings.lineHeight = kLineHeight;
    return TextLayout::compute(monospaced(Utf8::decode(text)), settings);
}

// Each line's text as placed, to compare wrapping results at a glance.
std::vector<std::u32string> lineTexts(const TextLayout& layout, const std::string& text) {
    // Decodes the text again because a placement's index counts code points, not bytes. Each line
    // covers the placements from begin up to but not including end.
    std::u32string codes = Utf8::decode(text);
    std::vector<std::u32string> lines;
    for (const TextLayout::Line& line : layout.getLines()) {
        std::u32string content;
        for (size_t p = line.begin; p < line.end; ++p) {
            content.push_back(codes[layout.getPlacements()[p].index]);
        }
        lines.push_back(content);
    }
    return lines;
}

// One text with its width limit and the lines it should break into. A maxWidth of 0 means no
// limit.
struct WrapCase {
    const char* name;
    std::string text;
    float maxWidth;
    bool breakWithoutSpace;
    std::vector<std::u32string> expectedLines;
    friend void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }
};

class TextLayoutWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextLayoutWrapTest, BreaksLinesWhereExpected) {
    const WrapCase& c = GetParam();
    TextLayout::Settings settings;
    settings.maxWidth = c.maxWidth;
    settings.breakWithoutSpace = c.breakWithoutSpace;
    TextLayout layout = layOut(c.text, settings);
    EXPECT_EQ(lineTexts(layout, c.text), c.expectedLines);
    EXPECT_FLOAT_EQ(layout.getSize().height, kLineHeight * c.expectedLines.size());
    // A line holds at least one glyph, even when the box is narrower than it.
    float widest = c.maxWidth > 0.0f ? std::max(c.maxWidth, kAdvance) : 1e9f;
    // Width leaves out spaces at the end of a line. In exact_fit_stays the first line holds six
    // glyphs, an advance of 60, yet its width is 50 and within the limit.
    for (const TextLayout::Line& line : layout.getLines()) EXPECT_LE(line.width, widest);
}

// Spaces at a break stay with the line before it, so "aa  bb" at 25 gives "aa  " and "bb". At 45,
// "aa bbbb" breaks after the space, but with breakWithoutSpace four glyphs fill 40 and the fifth
// moves down. A word too long for any line is cut even without that flag: at 35 three glyphs fit.
// The ideographs have no spaces and still break after two, at 20 of 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutWrapTest,
    ::testing::Values(WrapCase{"no_limit", "aa bb cc", 0.0f, false, {U"aa bb cc"}},
                      WrapCase{"explicit_newline", "ab\ncd", 0.0f, false, {U"ab", U"cd"}},
                      WrapCase{"empty_lines_count", "a\n\nb", 0.0f, false, {U"a", U"", U"b"}},
                      WrapCase{"exact_fit_stays", "aa bb cc", 50.0f, false, {U"aa bb ", U"cc"}},
                      WrapCase{"wrap_at_space", "aa bbbb", 45.0f, false, {U"aa ", U"bbbb"}},
                      WrapCase{"break_without_space", "aa bbbb", 45.0f, true, {U"aa b", U"bbb"}},
                      WrapCase{
                          "long_word_is_cut", "abcdefgh", 35.0f, false, {U"abc", U"def", U"gh"}},
                      WrapCase{"wrapped_spaces_dropped", "aa  bb", 25.0f, false, {U"aa  ", U"bb"}},
                      WrapCase{"ideographs_break_anywhere",
                               "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C",
                               25.0f,
                               false,
                               {U"\u4F60\u597D", U"\u4E16\u754C"}},
                      WrapCase{"narrower_than_a_glyph", "abc", 5.0f, false, {U"a", U"b", U"c"}}),
    [](const auto& info) { return info.param.name; });

TEST(TextLayoutTest, EmptyTextHasNoLinesAndNoSize) {
    TextLayout layout = layOut("", {});
    EXPECT_TRUE(layout.getLines().empty());
    EXPECT_EQ(layout.getSize(), Size::ZERO);
}

TEST(TextLayoutTest, TrailingSpacesDoNotWidenTheLine) {
    TextLayout layout = layOut("ab  ", {});
    ASSERT_EQ(layout.getLines().size(), 1u);
    // Four glyphs advance by 40, but only the two letters count.
    EXPECT_FLOAT_EQ(layout.getLines()[0].width, 20.0f);
}

struct AlignCase {
    TextHAlignment alignment;
    float expectedFirstX;
};

// In a box of 100 the first line is 20 wide, so it starts at 0, 40 or 80. The second is 40 wide
// and starts at 0, 30 or 60. The newline gets no placement, so seven characters give six
// placements and index 2 is the first glyph of the second line.
TEST(TextLayoutTest, HorizontalAlignmentMovesEachLineInTheBox) {
    for (AlignCase c :
         {AlignCase{TextHAlignment::LEFT, 0.0f}, AlignCase{TextHAlignment::CENTER, 40.0f},
          AlignCase{TextHAlignment::RIGHT, 80.0f}}) {
        TextLayout::Settings settings;
        settings.maxWidth = 100.0f;
        settings.hAlignment = c.alignment;
        TextLayout layout = layOut("ab\nabcd", settings);
        ASSERT_EQ(layout.getPlacements().size(), 6u);
        EXPECT_FLOAT_EQ(layout.getPlacements()[0].x, c.expectedFirstX);
        // The longer second line moves by half as much when centred, fully when right.
        float secondLineShift = (100.0f - 40.0f) * (c.expectedFirstX / 80.0f);
        EXPECT_FLOAT_EQ(layout.getPlacements()[2].x, secondLineShift);
        // With a width limit the layout reports the full box width, not that of its longest line.
        EXPECT_FLOAT_EQ(layout.getSize().width, 100.0f);
    }
}

// One line of 20 in a box of 100 leaves 80 free, so its top is at 0, 40 or 80, measured down from
// the top of the box. The reported height is that of the box.
TEST(TextLayoutTest, VerticalAlignmentPlacesTheTextInATallBox) {
    struct Case {
        TextVAlignment alignment;
        float expectedTop;
    };
    for (Case c : {Case{TextVAlignment::TOP, 0.0f}, Case{TextVAlignment::CENTER, 40.0f},
                   Case{TextVAlignment::BOTTOM, 80.0f}}) {
        TextLayout::Settings settings;
        settings.boxHeight = 100.0f;
        settings.vAlignment = c.alignment;
        TextLayout layout = layOut("ab", settings);
        EXPECT_FLOAT_EQ(layout.getLineTop(0), c.expectedTop);
        EXPECT_FLOAT_EQ(layout.getSize().height, 100.0f);
    }
}

TEST(TextLayoutTest, KerningAppliesBetweenGlyphsButNotAtLineStart) {
    // The third value is the kerning applied before that glyph. V therefore starts at 10 - 3 = 7
    // and the first line is 17 wide. The first A and the V after the newline also carry -3 but
    // must start at 0, since nothing precedes them on their line.
    std::vector<TextLayout::Glyph> glyphs = {
        {U'A', 10.0f, -3.0f}, {U'V', 10.0f, -3.0f}, {U'\n', 0.0f, 0.0f}, {U'V', 10.0f, -3.0f}};
    TextLayout::Settings settings;
    settings.lineHeight = kLineHeight;
    TextLayout layout = TextLayout::compute(glyphs, settings);
    ASSERT_EQ(layout.getPlacements().size(), 3u);
    EXPECT_FLOAT_EQ(layout.getPlacements()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(layout.getPlacements()[1].x, 7.0f);
    EXPECT_FLOAT_EQ(layout.getPlacements()[2].x, 0.0f);
    EXPECT_FLOAT_EQ(layout.getLines()[0].width, 17.0f);
}

}  // namespace
}  // namespace engine
