// Bitmap fonts: the game's font reads back through the engine, every glyph is inked inside
// its box on the page, the writer repeats itself byte for byte and refuses bad sources.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/2d/text/BMFontConfiguration.h"
#include "tests/content/ContentPaths.h"
#include "tests/support/TemporaryFolder.h"

namespace {

const std::string kHouseFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
// Has a kerning table, unlike the house font.
const std::string kKernedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The pixel size the demo font is expected to have. The metric limits below are derived from it,
// so they move along when it changes.
constexpr int kDemoSize = 40;

// A decoded page with four bytes a pixel in the order red, green, blue, alpha, rows packed from
// the top without padding.
struct Page {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgba;

    // The cast comes before the multiplication, so the index is computed in size_t. In a page 256
    // wide, pixel (3, 2) starts at byte (2 * 256 + 3) * 4 = 2060. Nothing checks the range: x and
    // y must lie inside the page.
    const png_byte* pixel(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Uses libpng's simplified reading in its required order: the version is set first, the begin call
// fills in width and height, and the chosen format then decides how large the buffer must be. A
// file that cannot be read or decoded gives nullopt.
std::optional<Page> decodePage(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Page page{int(image.width), int(image.height), std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 asks libpng for tightly packed rows, which is the layout pixel() counts
    // on.
    if (!png_image_finish_read(&image, nullptr, page.rgba.data(), 0, nullptr)) return std::nullopt;
    return page;
}

std::optional<engine::BMFontConfiguration> readFont(const std::string& file) {
    return engine::BMFontConfiguration::parse(readText(file));
}

// A power of two has a single bit set, so clearing the lowest one leaves zero: 64 & 63 is 0, while
// 96 & 95 is 64. The test for value > 0 is needed because 0 would pass the bit trick.
bool isPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// The printable ASCII characters and the accented letters, spelt out independently of the tool.
std::vector<char32_t> standardCharacters() {
    // 95 printable characters from 0x20 to 0x7E and 7 accented letters make 102 codes.
    std::vector<char32_t> codes;
    for (char32_t c = 0x20; c <= 0x7E; ++c) codes.push_back(c);
    for (char32_t c : {0xE9, 0xE8, 0xE0, 0xE7, 0xF1, 0xF6, 0xFC}) codes.push_back(c);
    return codes;
}

// Looks at alpha alone, so ink of whatever colour counts, and stops at the first pixel found. The
// box must lie within the page because pixel() does no range check. An empty box has no ink.
bool hasInk(const Page& page, const engine::BMFontGlyph& glyph) {
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
        for (int x = glyph.x; x < glyph.x + glyph.width; ++x) {
            if (page.pixel(x, y)[3] > 0) return true;
        }
    }
    return false;
}

// Boxes are half-open, so neighbours that merely touch do not overlap: a box at x = 0 with width
// 10 and one at x = 10 fail the test 10 < 10.
bool overlaps(const engine::BMFontGlyph& a, const engine::BMFontGlyph& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Scratch files live in a folder of this process, named by test.
std::string scratch(const std::string& name) {
    // Being static, the folder is made at the first call and shared by the tests of this process.
    // The test name in the path keeps their files apart. Call this from a running test, since
    // outside one GoogleTest has no current test to name.
    static const TemporaryFolder temporary;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return temporary.path() + test->name() + "-" + name;
}

struct ToolRun {
    int exitCode;
    std::string errors;
};

// Runs the font tool through the shell and waits for it. Its error output goes to a scratch file,
// which is read back after the command has ended, so a test can look at both the exit code and the
// message.
ToolRun writeFonts(const std::string& source, const std::string& out) {
    const std::string errors = scratch("errors.txt");
    const std::string command = std::string(WRITE_BMFONT) + " --palette " + sourceDir() +
                                "/assets/style/palette.txt --out " + out + " " + source + " 2>" +
                                errors;
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code, so it has to be unpacked. A run that did
    // not exit normally gives -1, which no real exit code can equal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(errors)};
}

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is handed to the tool. An existing file of that name is replaced.
std::string writeSource(const std::string& name, const std::string& text) {
    const std::string path = scratch(name);
    std::ofstream(path) << text;
    return path;
}

// Loads the built demo font and its page afresh for each test. A failed ASSERT in SetUp keeps the
// test body from running, which is why the tests can use both optionals without checking them.
class DemoFont : public ::testing::Test {
protected:
    void SetUp() override {
        font = readFont(assetsDir() + "/fonts/demo.fnt");
        ASSERT_TRUE(font.has_value());
        page = decodePage(assetsDir() + "/fonts/demo.png");
        ASSERT_TRUE(page.has_value());
    }

    std::optional<engine::BMFontConfiguration> font;
    std::optional<Page> page;
};

}  // namespace

TEST_F(DemoFont, NamesItsPageAndPlausibleMetrics) {
    // Compares the whole map, so a second page or a page number other than 0 fails too.
    EXPECT_EQ(font->getPages(), (std::map<int, std::string>{{0, "demo.png"}}));
    EXPECT_EQ(font->getFontSize(), kDemoSize);
    EXPECT_EQ(font->getFace(), "Comfortaa Bold");
    // With size 40 the line height must lie between 40 and 80, and the baseline at 30 or lower
    // down, yet still inside the line.
    EXPECT_GE(font->getLineHeight(), kDemoSize);
    EXPECT_LE(font->getLineHeight(), 2 * kDemoSize);
    EXPECT_GE(font->getBase(), kDemoSize * 3 / 4);
    EXPECT_LT(font->getBase(), font->getLineHeight());
    EXPECT_EQ(font->getScaleW(), page->width);
    EXPECT_EQ(font->getScaleH(), page->height);
    EXPECT_TRUE(isPowerOfTwo(page->width));
    EXPECT_TRUE(isPowerOfTwo(page->height));
}

TEST_F(DemoFont, HoldsEveryCharacterInkedInsideItsOwnBox) {
    const auto codes = standardCharacters();
    // Equal counts together with the lookup of each expected code below rule out both missing and
    // surplus glyphs.
    EXPECT_EQ(font->getGlyphs().size(), codes.size());
    for (char32_t code : codes) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        const engine::BMFontGlyph* glyph = font->findGlyph(code);
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->xAdvance, 0);
        // A space moves the pen but draws nothing, so just its advance is checked.
        if (code == U' ') {
            continue;
        }
        // Inside the page, clear of its 2-pixel margin.
        EXPECT_GE(glyph->x, 2);
        EXPECT_GE(glyph->y, 2);
        EXPECT_LE(glyph->x + glyph->width, page->width - 2);
        EXPECT_LE(glyph->y + glyph->height, page->height - 2);
        ASSERT_GT(glyph->width, 0);
        ASSERT_GT(glyph->height, 0);
        // Drawn within the line: nothing starts above its top or ends far below it.
        EXPECT_GE(glyph->yOffset, 0);
        // Descenders may hang below the line by a quarter of the size, here 10 pixels.
        EXPECT_LE(glyph->yOffset + glyph->height, font->getLineHeight() + kDemoSize / 4);
        EXPECT_TRUE(hasInk(*page, *glyph));
        for (const auto& [other, otherGlyph] : font->getGlyphs()) {
            // A box without width holds no pixels, but the comparison in overlaps() could still
            // report it when it lies within another box, so it is skipped.
            if (other != code && otherGlyph.width > 0) {
                EXPECT_FALSE(overlaps(*glyph, otherGlyph)) << "overlaps " << unsigned(other);
            }
        }
    }
}

TEST_F(DemoFont, PageHasCleanMarginsAndTheHouseColours) {
    bool white = false;
    bool deepPink = false;
    for (int y = 0; y < page->height; ++y) {
        for (int x = 0; x < page->width; ++x) {
            const png_byte* p = page->pixel(x, y);
            const bool margin = x < 2 || y < 2 || x >= page->width - 2 || y >= page->height - 2;
            // ASSERT ends the test at the first stray pixel instead of printing one failure for
            // every pixel of a bad margin.
            if (margin) {
                ASSERT_EQ(p[3], 0) << x << "," << y;
            }
            // Colours are compared exactly, so just fully opaque pixels are considered; the soft
            // edges of the glyphs are left out. One pixel of each colour is enough.
            if (p[3] == 255) {
                white |= p[0] == 0xff && p[1] == 0xff && p[2] == 0xff;
                deepPink |= p[0] == 0xe8 && p[1] == 0x4a && p[2] == 0x8a;
            }
        }
    }
    EXPECT_TRUE(white);
    EXPECT_TRUE(deepPink);
}

TEST(BMFontWriter, WritesTheSameBytesAsTheBuildEveryTime) {
    const std::string source = sourceDir() + "/assets/shared/fonts.bmfonts";
    // Each run writes to its own folder and is compared with the built assets, not with the other
    // run. That covers both repeatability and agreement with the build.
    for (const std::string run : {"first", "second"}) {
        SCOPED_TRACE(run);
        const std::string out = scratch(run);
        ASSERT_EQ(writeFonts(source, out).exitCode, 0);
        for (const std::string file : {"fonts/demo.fnt", "fonts/demo.png"}) {
            EXPECT_EQ(readText(out + "/" + file), readText(assetsDir() + "/" + file)) << file;
        }
        std::filesystem::remove_all(out);
    }
}

// Four characters are requested and four glyphs must come back. The pairs A-V and T-o are ones a
// font usually draws closer together, hence the negative amounts.
TEST(BMFontWriter, WritesTheKerningPairsOfFontsThatHaveThem) {
    const std::string source =
        writeSource("kerned.bmfonts",
                    "bmfont k.fnt\n  font " + kKernedFont + "\n  size 32\n  characters AVTo\n");
    const std::string out = scratch("out");
    ASSERT_EQ(writeFonts(source, out).exitCode, 0);
    const auto font = readFont(out + "/k.fnt");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->getGlyphs().size(), 4u);
    EXPECT_GT(font->getKerningCount(), 0u);
    EXPECT_LT(font->getKerning(U'A', U'V'), 0);
    EXPECT_LT(font->getKerning(U'T', U'o'), 0);
    EXPECT_TRUE(decodePage(out + "/k.png").has_value());
    std::filesystem::remove_all(out);
}

TEST(BMFontWriter, BadSourcesExitWithOneAndNameTheLine) {
    const std::string size = "  size 20\n";
    const std::string font = "  font " + kHouseFont + "\n";
    struct Case {
        const char* mistake;
        std::string source;
        int line;
    };
    const Case cases[] = {
        {"missing font file", "bmfont a.fnt\n  font /no/such/font.ttf\n" + size, 2},
        {"not a font", "bmfont a.fnt\n  font " + sourceDir() + "/README.md\n" + size, 1},
        {"no font line", "bmfont a.fnt\n" + size, 1},
        {"empty characters", "bmfont a.fnt\n" + font + size + "  characters \"\"\n", 4},
        {"size 0", "bmfont a.fnt\n" + font + "  size 0\n", 3},
        {"fractional size", "bmfont a.fnt\n" + font + "  size 20.5\n", 3},
        {"no size line", "bmfont a.fnt\n" + font, 1},
        {"character missing from font",
         "bmfont a.fnt\n" + font + size + "  characters \"a\u2603\"\n", 1},
        {"unknown colour", "bmfont a.fnt\n" + font + size + "  fill mauve\n", 4},
        {"negative outline", "bmfont a.fnt\n" + font + size + "  outline ink width=-1\n", 4},
        {"misspelt setting", "bmfont a.fnt\n" + font + "  sise 20\n", 3},
        {"not a .fnt path", "bmfont a.png\n" + font + size, 1},
        {"unknown entry", "font a.fnt\n" + font + size, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mistake);
        const std::string source = writeSource("bad.bmfonts", c.source);
        const ToolRun run = writeFonts(source, scratch("out"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find("bad.bmfonts:" + std::to_string(c.line) + ":"), std::string::npos)
            << run.errors;
    }
}
