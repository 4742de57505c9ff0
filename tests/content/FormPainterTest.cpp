// The painting tools seen in the pixels they paint: united outlines, soft shadows, shade and
// rim light on the right sides, tapered strokes, clipped patterns, wrapped captions, scale.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/content/ContentPaths.h"
#include "tools/contentkit/Palette.h"
#include "tools/contentkit/PictureBook.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/contentkit/TextPainter.h"

namespace {

// Premultiplied means the colour channels are already scaled by alpha: white at half opacity reads
// about 128 in all four.
struct Pixel {
    int r, g, b, a;  // premultiplied, as cairo keeps them
    // Weighted brightness from 0 to 255; the weights add up to 1000. An opaque (255, 128, 0) gives
    // 151. A fully transparent pixel gives 0, the same as black, so compare lightness where the
    // form is known to be opaque.
    int lightness() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

// Decodes a PNG held in memory and gives access to its pixels. It owns the cairo surface and
// releases it in the destructor, so copying is forbidden: two copies would release the same
// surface.
class Painted {
public:
    explicit Painted(const std::string& png) : bytes_(png) {
        // Cairo asks for the data piece by piece. The callback has no captures, as a C function
        // pointer requires, and reaches the object through the closure argument; read_ remembers
        // how far it has come. Both bytes_ and read_ are initialised before the constructor body
        // runs, so they are ready for the first call.
        surface_ = cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* data, unsigned int length) {
                auto* self = static_cast<Painted*>(closure);
                // Asking for more than is left is an error. Truncated data therefore ends in an
                // error surface, not in a read past the end of the string.
                if (self->read_ + length > self->bytes_.size()) return CAIRO_STATUS_READ_ERROR;
                std::memcpy(data, self->bytes_.data() + self->read_, length);
                self->read_ += length;
                return CAIRO_STATUS_SUCCESS;
            },
            this);
    }
    ~Painted() { cairo_surface_destroy(surface_); }
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;

    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // Cairo keeps a pixel as one 32-bit number with alpha in the top byte, so shifting works on
    // either byte order: 0x80402010 is a = 128, r = 64, g = 32, b = 16. Rows are stepped by the
    // stride, which may be larger than four bytes times the width. The coordinates are not
    // checked.
    Pixel at(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                static_cast<int>(v & 255), static_cast<int>(v >> 24)};
    }

private:
    std::string bytes_;
    size_t read_ = 0;
    cairo_surface_t* surface_;
};

class FormPainterTest : public ::testing::Test {
protected:
    // Runs the full path from recipe text to decoded pixels: parse, build the book, paint, read
    // the PNG back. The first picture alone is painted. Errors from these steps reach the test as
    // exceptions.
    std::unique_ptr<Painted> paint(const std::string& recipe, double scale = 1) const {
        const content::PictureBook book(content::RecipeTree::parseText(recipe, "test"));
        return std::make_unique<Painted>(
            content::PictureBook::paint(book.pictures()[0], palette, text, scale));
    }

    // GoogleTest makes a new fixture for each test, so the palette and the text painter are never
    // shared between tests.
    content::Palette palette = content::Palette::load(sourceDir() + "/assets/style/palette.txt");
    content::TextPainter text{"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"};
};

}  // namespace

TEST_F(FormPainterTest, AUnionHasOneOutlineAndNoSeamWhereItsPartsOverlap) {
    // Two discs overlapping in the middle; the outline is ink, the fill white, no shading.
    const std::string shapes =
        "    disc at=40,40 r=24\n"
        "    disc at=72,40 r=24\n";
    const std::string style = " fill=white flat outline=3 line=ink";
    const auto united = paint("picture a.png 112 80\n  union" + style + "\n" + shapes);
    const auto apart = paint("picture a.png 112 80\n  disc at=40,40 r=24" + style +
                             "\n  disc at=72,40 r=24" + style + "\n");
    // Where the second disc's rim lies inside the first, separate discs show an outline.
    const int seamX = 46;
    // The second disc has its left rim at 72 - 24 = 48, and its outline reaches out over x = 46.
    // The first disc covers 16 to 64, so that spot is plain fill in the union and a dark line when
    // the discs are separate.
    EXPECT_LT(apart->at(seamX, 40).lightness(), 160);
    EXPECT_GT(united->at(seamX, 40).lightness(), 245);
    // The outer edge is outlined in both.
    EXPECT_LT(united->at(14, 40).lightness(), 160);
    EXPECT_EQ(united->at(2, 40).a, 0);
}

TEST_F(FormPainterTest, ShadowsAreSoftAndFallBelowTheForm) {
    const auto p = paint("picture a.png 80 96\n  disc at=40,36 r=24 fill=white flat shadow\n");
    // Below the disc the shadow fades over several pixels; above it there is none.
    int levels = 0;
    int last = 256;
    // The disc ends at y = 36 + 24 = 60, so the scan starts a little below it, clear of the edge.
    // Alpha may rise by 1 from row to row to allow for rounding. Each real drop counts as a level,
    // so a hard-edged shadow with one or two steps would fail the check for four.
    for (int y = 64; y < 80; ++y) {
        const int a = p->at(40, y).a;
        EXPECT_LE(a, last + 1) << y;
        if (a > 0 && a < last) ++levels;
        last = a;
    }
    EXPECT_GE(levels, 4);
    // The disc starts at y = 12; a shadow spreading evenly around it would show up here.
    EXPECT_EQ(p->at(40, 6).a, 0);
}

TEST_F(FormPainterTest, TheShadeFallsOnTheFarSideAndTheRimLightOnTheLitEdge) {
    struct Case {
        const char* keys;
        bool farDarker;  // bottom right darker than top left
    };
    // Each case switches one effect off to see the other alone. The flat gradient and the missing
    // outline leave nothing else that could change the lightness.
    const Case cases[] = {{"shade=0.6 rim=0", true}, {"shade=0 rim=0.8", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto p = paint(std::string("picture a.png 100 100\n  disc at=50,50 r=40 fill=pink "
                                         "gradient=flat outline=0 ") +
                             c.keys + "\n");
        // Both probes are 26 pixels from the centre in each direction, a distance of about 37, so
        // they lie near the rim but still inside the radius of 40.
        const int lit = p->at(24, 24).lightness();
        const int far = p->at(76, 76).lightness();
        const int middle = p->at(50, 50).lightness();
        if (c.farDarker) {
            EXPECT_LT(far, middle - 20);
            // The side an effect does not touch must match the middle to within 3 steps, so a
            // change of the whole disc would not pass.
            EXPECT_NEAR(lit, middle, 3);
        } else {
            EXPECT_GT(lit, middle + 20);
            EXPECT_NEAR(far, middle, 3);
        }
    }
}

TEST_F(FormPainterTest, StrandsTaperFromTheirStartWidthToTheirEndWidth) {
    const auto p = paint(
        "picture a.png 120 40\n  strand points=10,20,110,20 width=16,2 fill=ink flat outline=0\n");
    // Counts the mostly opaque pixels in one column, which is the stroke's thickness because the
    // strand runs level.
    auto thickness = [&](int x) {
        int rows = 0;
        for (int y = 0; y < p->height(); ++y) rows += p->at(x, y).a > 128 ? 1 : 0;
        return rows;
    };
    // Width falls evenly from 16 at x = 10 to 2 at x = 110. Halfway, at 60, it is 9; at 106 it is
    // 16 - 14 * 0.96, about 2.6. The tolerance of 2 covers soft edges.
    EXPECT_NEAR(thickness(12), 16, 2);
    EXPECT_NEAR(thickness(60), 9, 2);
    EXPECT_LE(thickness(106), 3);
    // The round start reaches behind the first point.
    EXPECT_GT(p->at(5, 20).a, 128);
}

TEST_F(FormPainterTest, PatternsStayInsideTheirForm) {
    const std::string kinds[] = {"dots", "stripes", "checks", "hearts", "stars", "flowers"};
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const auto p = paint(
            "picture a.png 100 100\n  disc at=50,50 r=30 fill=white flat "
            "outline=0 pattern=" +
            kind + " pattern.colour=ink pattern.alpha=1 pattern.size=14\n");
        int inked = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Half a pixel is added to measure from the pixel's centre. The limit of 31 is one
                // more than the radius, which leaves room for the soft edge of the disc.
                const double dx = x + 0.5 - 50;
                const double dy = y + 0.5 - 50;
                const Pixel px = p->at(x, y);
                if (dx * dx + dy * dy > 31 * 31) {
                    EXPECT_EQ(px.a, 0) << x << "," << y;
                } else if (px.a == 255 && px.lightness() < 120) {
                    ++inked;
                }
            }
        }
        // The disc covers about 2827 pixels. Fewer than 200 dark ones would mean the pattern is
        // hardly there, and 2400 or more that it has nearly filled the form.
        EXPECT_GT(inked, 200);
        EXPECT_LT(inked, 2400);  // a pattern, not a fill
    }
}

TEST_F(FormPainterTest, CaptionsWrapIntoCentredLinesInsideTheirBox) {
    const auto p = paint(
        "picture a.png 240 200\n  caption \"Let us make you shine like a star tonight\" "
        "box=20,20,200,160 size=30 fill=ink\n");
    // A band is a run of rows with ink, and it is counted at the first inked row after an empty
    // one. Lines of text are separated by empty rows, so two bands mean the caption was wrapped.
    int bands = 0;
    bool inked = false;
    for (int y = 0; y < p->height(); ++y) {
        bool row = false;
        for (int x = 0; x < p->width(); ++x) {
            if (p->at(x, y).a > 128) {
                row = true;
                // The box runs from 20 to 220 across and from 20 to 180 down; ink may stray 2
                // pixels over each side.
                EXPECT_TRUE(x >= 18 && x <= 222 && y >= 18 && y <= 182) << x << "," << y;
            }
        }
        if (row && !inked) ++bands;
        inked = row;
    }
    EXPECT_GE(bands, 2);
}

TEST_F(FormPainterTest, TheSameRecipeScalesToMorePixelsWithTheSameLayout) {
    const std::string recipe =
        "picture a.png 60 40\n  union fill=mint shadow\n    disc at=20,20 r=12\n"
        "    roundrect at=38,20 size=30,16 r=6\n";
    const auto small = paint(recipe, 1);
    const auto large = paint(recipe, 2);
    ASSERT_EQ(small->width(), 60);
    ASSERT_EQ(large->width(), 120);
    ASSERT_EQ(large->height(), 80);
    int differ = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool smallSolid = small->at(x, y).a > 128;
            // A pixel of the small picture corresponds to a block of 2 by 2 in the large one, and
            // its top left pixel is the one compared. A layout that did not scale would differ
            // over far more than 40 of the 2400 pixels.
            const bool largeSolid = large->at(2 * x, 2 * y).a > 128;
            differ += smallSolid != largeSolid ? 1 : 0;
        }
    }
    EXPECT_LT(differ, 40);  // edge pixels only
}

// Turning an ellipse by 90 degrees must give the same picture as swapping its radii. A difference
// of up to 8 in alpha is ignored, because the two outlines may be smoothed slightly differently.
TEST_F(FormPainterTest, AnAngleTurnsAShapeAboutItsCentre) {
    const auto turned =
        paint("picture a.png 80 80\n  ellipse at=40,40 radii=30,10 angle=90 fill=ink plain\n");
    const auto upright =
        paint("picture a.png 80 80\n  ellipse at=40,40 radii=10,30 fill=ink plain\n");
    int differ = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            differ += std::abs(turned->at(x, y).a - upright->at(x, y).a) > 8 ? 1 : 0;
        }
    }
    EXPECT_LT(differ, 10);
    // These two points show that a turn took place at all. Each is 25 from the centre: the upper
    // one is inside the long radius of 30, the left one outside the short radius of 10. Without
    // the turn both would be the other way round.
    EXPECT_GT(turned->at(40, 15).a, 200);
    EXPECT_EQ(turned->at(15, 40).a, 0);
}

TEST_F(FormPainterTest, CardsFillThePictureInsideTheMarginAndCastASoftShadow) {
    const auto p = paint("picture a.png 110 130\n  card fill=cream\n");
    // The extremes start at the wrong ends so that the first solid pixel sets both. If the row had
    // none, they would stay at 110 and 0 and both checks would fail.
    int solidLeft = p->width();
    int solidRight = 0;
    for (int x = 0; x < p->width(); ++x) {
        // Alpha is never negative, so a sum of 0 means all three pixels are empty: the top two
        // rows and the last but one.
        EXPECT_EQ(p->at(x, 0).a + p->at(x, 1).a + p->at(x, p->height() - 2).a, 0) << x;
        if (p->at(x, 60).a > 128) {
            solidLeft = std::min(solidLeft, x);
            solidRight = std::max(solidRight, x);
        }
    }
    EXPECT_LE(solidLeft, 10);
    EXPECT_GE(solidRight, 100);
    // Below the card's bottom edge the shadow fades out.
    const int below = p->at(55, p->height() - 6).a;
    EXPECT_GT(below, 0);
    EXPECT_LT(below, 128);
}

TEST_F(FormPainterTest, GroundShadowsAreSoftEllipsesFadingOut) {
    const auto p = paint("picture a.png 120 40\n  ground at=60,20 radii=40,8\n");
    // Even the middle stays under half opacity, as this is a shadow and not a solid ellipse.
    const int centre = p->at(60, 20).a;
    EXPECT_GT(centre, 30);
    EXPECT_LT(centre, 128);
    EXPECT_LT(p->at(90, 20).a, centre);
    // From the centre at 60, x = 90 is inside the radius of 40 and x = 104 is 4 past it, so alpha
    // has to fall along the way. At x = 4, a distance of 56, nothing may be left.
    EXPECT_GT(p->at(90, 20).a, p->at(104, 20).a);
    EXPECT_EQ(p->at(4, 20).a, 0);
}

TEST_F(FormPainterTest, BadFormStepsStopWithAMessage) {
    // paint() covers parsing, building and painting, so the error may come from whichever step
    // notices it first. The cases mix a step not allowed in a union, an empty union, children
    // under a plain disc, unknown names and lists with a number missing. The last one asks for a
    // card in a picture of 10 by 10.
    const char* bad[] = {
        "picture a.png 10 10\n  union fill=white\n    text \"a\" at=1,1 size=3\n",
        "picture a.png 10 10\n  union fill=white\n",
        "picture a.png 10 10\n  disc at=5,5 r=3\n    disc at=5,5 r=2\n",
        "picture a.png 10 10\n  disc at=5,5 r=3 pattern=paisley\n",
        "picture a.png 10 10\n  disc at=5,5 r=3 gradient=spiral\n",
        "picture a.png 10 10\n  strand points=1,2,3 width=2,0\n",
        "picture a.png 10 10\n  caption \"a\" box=1,2,3\n",
        "picture a.png 10 10\n  zuli at=5,5 r=3 clip=1,2,3\n",
        "picture a.png 10 10\n  card fill=white\n",
    };
    for (const char* recipe : bad) {
        SCOPED_TRACE(recipe);
        EXPECT_THROW(paint(recipe), std::runtime_error);
    }
    // A scale of 0 would leave a picture without pixels, so it has to be refused as well.
    EXPECT_THROW(paint("picture a.png 10 10\n  disc at=5,5 r=3\n", 0), std::runtime_error);
}
