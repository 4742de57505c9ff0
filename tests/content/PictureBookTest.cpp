// Picture recipes: naming of variants, determinism and the pressed look.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/content/ContentPaths.h"
#include "tools/contentkit/Palette.h"
#include "tools/contentkit/PictureBook.h"
#include "tools/contentkit/RecipeTree.h"

using content::PictureBook;

namespace {

// Builds picture books from recipe text and checks how variants are named and listed, that
// painting gives the same bytes each time, and that mistakes are refused. book() parses and
// constructs without painting, while PictureBook::paint() turns one listed picture into PNG bytes
// with the help of the palette and a text painter. The painter is given this absolute font path,
// so the painting tests depend on that font being installed.
const char* kFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

content::Palette housePalette() {
    return content::Palette::load(sourceDir() + "/assets/style/palette.txt");
}

PictureBook book(const std::string& text) {
    return PictureBook(content::RecipeTree::parseText(text, "test"));
}

}  // namespace

TEST(PictureBook, InsertsVariantSuffixesBeforeTheExtension) {
    struct Case {
        const char* path;
        const char* suffix;
        const char* expected;
    };
    // The last two cases have no extension: a dot in a folder name must not be taken for one, and
    // the suffix then goes at the very end.
    const Case cases[] = {
        {"button/snapshot/email.png", "_selected", "button/snapshot/email_selected.png"},
        {"button/menu.png", "_opened", "button/menu_opened.png"},
        {"a.b/c", "_x", "a.b/c_x"},
        {"noext", "_x", "noext_x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureBook::withSuffix(c.path, c.suffix), c.expected);
    }
}

TEST(PictureBook, ListsPressedVariantsAfterTheirPicture) {
    const PictureBook pictures = book(
        "picture button/a.png 40 40 variants=_selected,_s\n"
        "  button fill=pink\n"
        "picture b.png 8 8\n");
    // One picture with two variants plus a plain one makes four. The count is asserted because the
    // lines below index up to 3.
    ASSERT_EQ(pictures.pictures().size(), 4u);
    EXPECT_EQ(pictures.pictures()[0].path, "button/a.png");
    EXPECT_FALSE(pictures.pictures()[0].pressed);
    EXPECT_EQ(pictures.pictures()[1].path, "button/a_selected.png");
    EXPECT_TRUE(pictures.pictures()[1].pressed);
    EXPECT_EQ(pictures.pictures()[2].path, "button/a_s.png");
    EXPECT_EQ(pictures.pictures()[3].path, "b.png");
}

TEST(PictureBook, PaintsTheSameBytesEveryTimeAndPressedDiffers) {
    const content::Palette palette = housePalette();
    const content::TextPainter text(kFont);
    // Mixes many kinds of step in one recipe, so that any of them giving varying output would
    // show. The scatter has a fixed seed, which its positions must depend on alone.
    const PictureBook pictures = book(
        "picture button/a.png 116 121 variants=_selected\n"
        "  button fill=sky.deep\n"
        "  icon camera\n"
        "  scatter shape=star count=5 seed=4 r=2,6 fill=gold,white area=0,0,116,121\n"
        "  text \"Hi\" at=58,60 size=20\n"
        "  union fill=white shadow pattern=hearts\n"
        "    disc at=40,90 r=14\n"
        "    ellipse at=60,92 radii=20,10\n"
        "  strand points=10,10,30,4,50,12 width=5,0 fill=hair.zuli\n"
        "  caption \"Two words\" box=10,10,90,40 size=16\n");
    const std::string first = PictureBook::paint(pictures.pictures()[0], palette, text);
    // A PNG file opens with a non-text byte followed by these three letters, hence the offset of
    // 1.
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_EQ(first, PictureBook::paint(pictures.pictures()[0], palette, text));
    // Entry 1 is the pressed variant of the same recipe, so the difference can come only from the
    // pressed look.
    EXPECT_NE(first, PictureBook::paint(pictures.pictures()[1], palette, text));
}

TEST(PictureBook, BadRecipesStopWithAMessage) {
    const content::Palette palette = housePalette();
    const content::TextPainter text(kFont);
    const char* bad[] = {
        "picture a.png 10 10\n  sprinkle at=1,1\n",            // unknown step
        "picture a.png 10 10\n  disc at=1,1 r=3 fill=puce\n",  // unknown colour
        "picture a.png 10 10\n  icon unicorn\n",               // unknown icon
        "picture a.png 0 10\n",                                // no pixels
        "picture a.png 10 10\n  button shape=triangle\n",      // unknown button shape
    };
    for (const char* recipe : bad) {
        SCOPED_TRACE(recipe);
        // Built outside the EXPECT_THROW: these mistakes, the zero width included, must pass
        // construction and be refused when the picture is painted.
        const PictureBook pictures = book(recipe);
        EXPECT_THROW(PictureBook::paint(pictures.pictures()[0], palette, text), std::runtime_error);
    }
    // A misspelt entry word is refused earlier, while the book is being built, so nothing has to
    // be painted.
    EXPECT_THROW(book("pitcure a.png 10 10\n"), std::runtime_error);
}
