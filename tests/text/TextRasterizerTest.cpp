/*
 * Checks the path from a font family name to finished text pixels. SystemFont turns a family or a
 * character into a font file, FontFreeType opens the file's bytes at a size, and TextRasterizer
 * draws decoded text with that face into a bitmap. The drawing tests then count pixels by colour
 * to find where fill, outline and shadow ended up. The default family is shared static state, so
 * the test that changes it also sets it back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/2d/text/FontFreeType.h"
#include "engine/2d/text/SystemFont.h"
#include "engine/2d/text/TextRasterizer.h"
#include "engine/2d/text/Utf8.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// A file that can't be opened gives an empty buffer, not a null pointer. FontFreeType::create
// refuses empty data, so the failure shows up there as a null font.
FontFreeType::FileData readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(file),
                                                        std::istreambuf_iterator<char>());
}

std::shared_ptr<FontFreeType> systemFont(const std::string& family, float size) {
    std::string path = SystemFont::findFontFile(family);
    return FontFreeType::create(readFile(path), size, path);
}

// Collects the number and the summed positions of matching pixels. Without a match both centres
// are -1, outside the bitmap.
struct Ink {
    int count = 0;
    double sumX = 0;
    double sumY = 0;
    double centreX() const { return count ? sumX / count : -1; }
    double centreY() const { return count ? sumY / count : -1; }
};

// Pixels whose premultiplied colour is mostly `channel` (0 red, 1 green, 2 blue).
Ink inkOf(const TextBitmap& bitmap, int channel) {
    Ink ink;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const uint8_t* p = &bitmap.pixels[(static_cast<size_t>(y) * bitmap.width + x) * 4];
            // The remainder by 3 picks the two other colour channels, for example 0 and 1 when the
            // channel is 2. The alpha check leaves out pixels that are half transparent or less.
            bool dominant = p[3] > 128 && p[channel] > 200 && p[(channel + 1) % 3] < 60 &&
                            p[(channel + 2) % 3] < 60;
            if (!dominant) continue;
            ++ink.count;
            ink.sumX += x;
            ink.sumY += y;
        }
    }
    return ink;
}

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so render can use the font
        // without checking it.
        font = systemFont("Comfortaa", 32.0f);
        ASSERT_NE(font, nullptr);
    }
    TextBitmap render(const std::string& text, const TextStyle& style,
                      TextLayout::Settings settings = {}) {
        return TextRasterizer::render(Utf8::decode(text), *font, settings, style);
    }
    std::shared_ptr<FontFreeType> font;
};

TEST(SystemFontTest, FindsAnInstalledFamilyAndFallsBackForAnUnknownOne) {
    EXPECT_NE(SystemFont::findFontFile("Comfortaa").find("Comfortaa"), std::string::npos);

    std::string fallback;
    std::vector<std::string> warnings;
    {
        LogCapture log;
        fallback = SystemFont::findFontFile("No Such Family Zq");
        // Copied out because the capture ends with this block. The block ends before the next
        // lookup, so that lookup can't add to the counted warnings.
        warnings = log.warnings();
    }
    EXPECT_FALSE(fallback.empty());
    EXPECT_EQ(fallback, SystemFont::findFontFile(SystemFont::DEFAULT_FAMILY));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("No Such Family Zq"), std::string::npos);
}

TEST(SystemFontTest, TheDefaultFamilyStandsInForMissingOnes) {
    // Changes the family for the whole process. Both lookups, for an unknown and for an empty
    // name, must come before the reset below.
    SystemFont::setDefaultFamily("Comfortaa");
    std::string unknown;
    {
        LogCapture log;
        unknown = SystemFont::findFontFile("Another Missing Family");
    }
    std::string unnamed = SystemFont::findFontFile("");
    // An empty name restores the built-in default, which the two checks on DEFAULT_FAMILY confirm
    // and later tests depend on.
    SystemFont::setDefaultFamily("");
    EXPECT_EQ(SystemFont::getDefaultFamily(), SystemFont::DEFAULT_FAMILY);
    EXPECT_NE(unknown.find("Comfortaa"), std::string::npos);
    EXPECT_EQ(unnamed, unknown);
    EXPECT_EQ(SystemFont::findFontFile(""), SystemFont::findFontFile(SystemFont::DEFAULT_FAMILY));
}

TEST(SystemFontTest, FindsAFontForACharacter) {
    std::string heart = SystemFont::findFontFileFor(U'\u2665');
    EXPECT_FALSE(heart.empty());
    EXPECT_EQ(heart.find("Comfortaa"), std::string::npos);
    // U+10FFFD is a private use code point that no installed font is expected to cover, and the
    // answer is then an empty path.
    EXPECT_TRUE(SystemFont::findFontFileFor(0x10FFFD).empty());
}

TEST(FontFreeTypeTest, FallbackFaceCoversMissingCharacters) {
    auto font = systemFont("Comfortaa", 32.0f);
    // The rest of the test makes sense only if Comfortaa has no heart of its own, because a
    // fallback is used just for missing characters.
    ASSERT_FALSE(font->hasGlyph(U'\u2665'));
    auto fallback =
        FontFreeType::create(readFile(SystemFont::findFontFileFor(U'\u2665')), 32.0f, "fallback");
    ASSERT_NE(fallback, nullptr);
    font->setFallback(fallback);
    EXPECT_FLOAT_EQ(font->getAdvance(U'\u2665'), fallback->getAdvance(U'\u2665'));
    GlyphCoverage heart = font->renderGlyph(U'\u2665', 0.0f);
    EXPECT_GT(heart.width, 10);
    // The face's own characters stay its own.
    EXPECT_NE(font->getAdvance(U'm'), fallback->getAdvance(U'm'));
    // The heart comes from the fallback and the A from the face itself, and a pair from two faces
    // has no kerning.
    EXPECT_EQ(font->getKerning(U'\u2665', U'A'), 0.0f);
    // The font doesn't keep its fallback alive. Once this last owner lets go, getFallback returns
    // null, so whoever sets a fallback must hold on to it.
    fallback.reset();
    EXPECT_EQ(font->getFallback(), nullptr);
}

TEST(FontFreeTypeTest, RejectsUnreadableDataAndSizes) {
    LogCapture log;
    auto garbage = std::make_shared<const std::vector<uint8_t>>(200, 0x5A);
    EXPECT_EQ(FontFreeType::create(garbage, 20.0f, "garbage"), nullptr);
    EXPECT_EQ(FontFreeType::create(nullptr, 20.0f, "missing"), nullptr);
    EXPECT_EQ(FontFreeType::create(std::make_shared<const std::vector<uint8_t>>(), 20.0f, "empty"),
              nullptr);
    auto real = readFile(SystemFont::findFontFile("Comfortaa"));
    EXPECT_EQ(FontFreeType::create(real, 0.0f, "zero"), nullptr);
    EXPECT_EQ(FontFreeType::create(real, -5.0f, "negative"), nullptr);
    // One error for each of the five refused calls: garbage, null and empty data, then zero and
    // negative size. The count is taken before the last call, which shows that the same file bytes
    // load at a valid size, even a fractional one.
    EXPECT_EQ(log.errors().size(), 5u);
    EXPECT_NE(FontFreeType::create(real, 12.5f, "fine"), nullptr);
}

TEST_F(TextRasterizerTest, TextColourFillsTheGlyphsAndPixelsArePremultiplied) {
    TextStyle style;
    style.textColor = Color4B(255, 0, 0, 255);
    TextBitmap bitmap = render("Hi", style);
    ASSERT_GT(bitmap.width, 0);
    EXPECT_GT(inkOf(bitmap, 0).count, 50);
    EXPECT_EQ(inkOf(bitmap, 2).count, 0);
    // Premultiplied colour can't exceed its alpha: full red at alpha 128 is stored as about 128,
    // not 255. The loop steps by one pixel of four bytes and compares red, the only channel this
    // text colour uses.
    for (size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        ASSERT_LE(bitmap.pixels[i], bitmap.pixels[i + 3]);
    }
    EXPECT_NEAR(bitmap.boxSize.height, font->getLineHeight(), 0.01);
}

TEST_F(TextRasterizerTest, OutlineSurroundsTheFill) {
    TextStyle style;
    style.textColor = Color4B(255, 0, 0, 255);
    style.outlineColor = Color4B(0, 0, 255, 255);
    style.outlineSize = 3.0f;
    TextBitmap outlined = render("O", style);
    Ink fill = inkOf(outlined, 0);
    Ink outline = inkOf(outlined, 2);
    EXPECT_GT(fill.count, 30);
    EXPECT_GT(outline.count, fill.count / 2);
    // A ring around a ring: both centred on the same point.
    EXPECT_NEAR(outline.centreX(), fill.centreX(), 2.0);
    EXPECT_NEAR(outline.centreY(), fill.centreY(), 2.0);
}

TEST_F(TextRasterizerTest, ShadowFallsAtItsOffset) {
    TextStyle style;
    style.textColor = Color4B(255, 0, 0, 255);
    style.shadowEnabled = true;
    style.shadowColor = Color4B(0, 255, 0, 255);
    // Positive y points up in the offset, so -6 moves the shadow down. Bitmap rows grow downwards,
    // which is why the expected row difference is +6.
    style.shadowOffset = Vec2(6.0f, -6.0f);
    TextBitmap bitmap = render("I", style);
    Ink fill = inkOf(bitmap, 0);
    Ink shadow = inkOf(bitmap, 1);
    ASSERT_GT(shadow.count, 10);
    // Right of and below the fill (bitmap rows grow downwards).
    EXPECT_NEAR(shadow.centreX() - fill.centreX(), 6.0, 2.5);
    EXPECT_NEAR(shadow.centreY() - fill.centreY(), 6.0, 2.5);
}

TEST_F(TextRasterizerTest, WrappingAtAWidthAddsLines) {
    TextLayout::Settings narrow;
    narrow.maxWidth = 80.0f;
    TextBitmap oneLine = render("make up time", {});
    TextBitmap wrapped = render("make up time", {}, narrow);
    EXPECT_FLOAT_EQ(wrapped.boxSize.width, 80.0f);
    // At least one break must happen at a width of 80, so the height is no less than two lines.
    // The 0.01 absorbs rounding.
    EXPECT_GE(wrapped.boxSize.height, 2.0f * oneLine.boxSize.height - 0.01f);
}

TEST_F(TextRasterizerTest, MissingGlyphsDoNotBreakTheText) {
    EXPECT_FALSE(font->hasGlyph(U'\u4F60'));
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // escape before it.
    TextBitmap bitmap = render(
        "A\xE4\xBD\xA0"
        "B",
        {});
    EXPECT_GT(bitmap.width, 0);
    // The missing character may take some room or none, but A and B must both keep their full
    // advance.
    EXPECT_GT(bitmap.boxSize.width, font->getAdvance(U'A') + font->getAdvance(U'B') - 0.01f);
}

}  // namespace
}  // namespace engine
