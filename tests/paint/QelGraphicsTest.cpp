// Pixel operations on images: point colours, tolerant comparison, flood fill, alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Image.h"
#include "tests/paint/PaintFixture.h"
#include "toolkit/paint/QelGraphics.h"

using engine::Color4B;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);

// Draws the outline of a rectangle from (left, top) to (right, bottom), inclusive.
void outline(engine::Image* image, int left, int top, int right, int bottom, const Color4B& c) {
    // The y axis runs down here: top is the smaller row. The four corners are written twice, by
    // this loop and the next, which changes nothing.
    for (int x = left; x <= right; ++x) {
        QelGraphics::setPointColor(image, x, top, c);
        QelGraphics::setPointColor(image, x, bottom, c);
    }
    for (int y = top; y <= bottom; ++y) {
        QelGraphics::setPointColor(image, left, y, c);
        QelGraphics::setPointColor(image, right, y, c);
    }
}

int countColor(const engine::Image* image, const Color4B& color) {
    int count = 0;
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            // The comparison counts as 0 or 1, and all four channels must match exactly.
            count += QelGraphics::getImagePointColor(image, x, y) == color;
        }
    }
    return count;
}

TEST(QelGraphicsPoints, SetAndGetAddressRowsFromTheTop) {
    auto image = solidImage(4, 3, kWhite);
    QelGraphics::setPointColor(image.get(), 3, 1, {1, 2, 3, 4});
    // Four bytes a pixel in the order red, green, blue, alpha, with row 0 at the top. Point (3, 1)
    // in a picture 4 wide starts at byte (3 + 1 * 4) * 4 = 28.
    const uint8_t* p = image->getData() + (3 + 1 * 4) * 4;
    EXPECT_EQ(Color4B(p[0], p[1], p[2], p[3]), Color4B(1, 2, 3, 4));
    Color4B out;
    QelGraphics::getPointColor(image.get(), 3, 1, out);
    EXPECT_EQ(out, Color4B(1, 2, 3, 4));
    QelGraphics::setImagePointColor(image.get(), 0, 2, kRed);
    QelGraphics::getImagePointColor(image.get(), 0, 2, out);
    EXPECT_EQ(out, kRed);
}

TEST(QelGraphicsPoints, PointsOutsideThePictureAreRefused) {
    auto image = solidImage(4, 3, kWhite);
    // x = 4 is one past the last column. Without a range check it would address the first pixel of
    // the next row, which the count of 4 * 3 = 12 white pixels would show.
    QelGraphics::setPointColor(image.get(), 4, 0, kRed);
    QelGraphics::setPointColor(image.get(), 0, -1, kRed);
    QelGraphics::setPointColor(nullptr, 0, 0, kRed);
    EXPECT_EQ(countColor(image.get(), kWhite), 12);
    // Reading outside the picture, or from no picture at all, answers transparent black.
    EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), -1, 0), Color4B(0, 0, 0, 0));
    EXPECT_EQ(QelGraphics::getImagePointColor(nullptr, 0, 0), Color4B(0, 0, 0, 0));
}

struct EqualCase {
    const char* name;
    Color4B color;
    int tolerance;
    bool equal;
};
// GoogleTest finds this function by its name and prints the case's name in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const EqualCase& test, std::ostream* out) {
    *out << test.name;
}

class QelGraphicsEqual : public ::testing::TestWithParam<EqualCase> {};

// The differences of the four channels are added up, and a colour matches when the sum for some
// entry of the list is no more than the tolerance.
TEST_P(QelGraphicsEqual, ComparesTheSumOfChannelDifferences) {
    const std::vector<Color4B> list = {{10, 20, 30, 40}, {200, 200, 200, 255}};
    EXPECT_EQ(QelGraphics::ccc4BEqual(GetParam().color, list, GetParam().tolerance),
              GetParam().equal);
}

// Against the first entry, (12, 18, 31, 40) differs by 2 + 2 + 1 + 0 = 5 and just passes at
// tolerance 5, while alpha 41 makes it 6 and fails. Transparent black is 100 away from that entry,
// one more than the 99 allowed. The case names become part of the test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, QelGraphicsEqual,
    ::testing::Values(EqualCase{"exact_with_zero", {10, 20, 30, 40}, 0, true},
                      EqualCase{"one_off_with_zero", {10, 20, 30, 41}, 0, false},
                      EqualCase{"second_entry", {200, 200, 200, 255}, 0, true},
                      EqualCase{"sum_at_the_tolerance", {12, 18, 31, 40}, 5, true},
                      EqualCase{"sum_past_the_tolerance", {12, 18, 31, 41}, 5, false},
                      EqualCase{"far_from_all", {0, 0, 0, 0}, 99, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QelGraphicsEqualList, EmptyListMatchesNothing) {
    // With no entry to compare against, even a very wide tolerance must not yield a match.
    EXPECT_FALSE(QelGraphics::ccc4BEqual(kWhite, {}, 1000));
}

// --- flood fill -----------------------------------------------------------------------------

TEST(QelGraphicsFill, FillsInsideABoundaryOnly) {
    auto image = solidImage(12, 12, kWhite);
    // The wall runs through columns 2 to 8 and rows 2 to 9, which leaves columns 3 to 7 and rows 3
    // to 8 inside: 5 * 6 = 30 pixels.
    outline(image.get(), 2, 2, 8, 9, kBlack);
    QelGraphics::fillColor(image.get(), {5, 5}, kRed, kBlack, 0);
    EXPECT_EQ(countColor(image.get(), kRed), 5 * 6) << "the whole inside";
    for (int y = 3; y <= 8; ++y) {
        for (int x = 3; x <= 7; ++x)
            EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), x, y), kRed);
    }
    // The wall itself must survive: two rows of 7 and two columns of 6, with the corners counted
    // in the rows. The point checked after it lies outside the wall and stays white.
    EXPECT_EQ(countColor(image.get(), kBlack), 2 * 7 + 2 * 6);
    EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), 10, 10), kWhite);
}

TEST(QelGraphicsFill, FillsARegionOfAnyShape) {
    // A U shape: the fill must go down one arm, along the bottom and up the other.
    auto image = solidImage(12, 12, kWhite);
    // The inside is 8 by 8, columns and rows 2 to 9. The divider in column 5 takes away rows 2 to
    // 7, six pixels, as its first one is already part of the wall. Rows 8 and 9 stay open below it
    // and join the arms, so 64 - 6 = 58 pixels turn red.
    outline(image.get(), 1, 1, 10, 10, kBlack);
    for (int y = 1; y <= 7; ++y) QelGraphics::setPointColor(image.get(), 5, y, kBlack);
    QelGraphics::fillColor(image.get(), {3, 3}, kRed, kBlack, 0);
    EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), 8, 2), kRed) << "the far arm";
    EXPECT_EQ(countColor(image.get(), kRed), 8 * 8 - 6);
}

TEST(QelGraphicsFill, NeverPaintsTheOutermostRowsAndColumns) {
    auto image = solidImage(10, 8, kWhite);
    // There is no black in this picture, so the fill is held by the picture's edge alone. The 8 by
    // 6 pixels inside turn red and the ring around them stays white.
    QelGraphics::fillColor(image.get(), {4, 4}, kRed, kBlack, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            bool edge = x == 0 || y == 0 || x == 9 || y == 7;
            EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), x, y), edge ? kWhite : kRed)
                << x << "," << y;
        }
    }
}

TEST(QelGraphicsFill, ToleranceWidensTheBoundary) {
    auto image = solidImage(12, 6, kWhite);
    // The wall is 20 + 20 + 20 = 60 away from black, so it holds at tolerance 60 and is ordinary
    // ground at 59. It covers all six rows, so the far side can be reached only through it.
    for (int y = 0; y < 6; ++y) QelGraphics::setPointColor(image.get(), 6, y, {20, 20, 20, 255});
    auto strict = solidImage(12, 6, kWhite);
    for (int y = 0; y < 6; ++y) QelGraphics::setPointColor(strict.get(), 6, y, {20, 20, 20, 255});
    QelGraphics::fillColor(image.get(), {2, 2}, kRed, std::vector<Color4B>{kBlack}, 60);
    QelGraphics::fillColor(strict.get(), {2, 2}, kRed, std::vector<Color4B>{kBlack}, 59);
    EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), 8, 2), kWhite) << "stopped at the wall";
    EXPECT_EQ(QelGraphics::getImagePointColor(strict.get(), 8, 2), kRed) << "through the wall";
}

TEST(QelGraphicsFill, SeedOutsideIsClampedAndBadInputIsHarmless) {
    auto image = solidImage(6, 6, kWhite);
    // The seed is moved to (0, 3), on the edge column that a fill from inside leaves alone. The
    // run that starts at the seed is painted even there.
    QelGraphics::fillColor(image.get(), {-50, 3}, kRed, kBlack, 0);
    EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), 0, 3), kRed) << "the clamped seed's run";
    EXPECT_GT(countColor(image.get(), kRed), 1);
    // These calls have no result to compare and pass by returning: no image, an image with nothing
    // loaded, and a seed that is not a number. NaN needs care of its own, because each ordering
    // comparison with it is false and a plain clamp can let it through.
    QelGraphics::fillColor(nullptr, {1, 1}, kRed, kBlack, 0);
    auto empty = engine::makeRef<engine::Image>();
    QelGraphics::fillColor(empty.get(), {0, 0}, kRed, kBlack, 0);
    QelGraphics::fillColor(image.get(), {NAN, 1}, kRed, kBlack, 0);
}

TEST(QelGraphicsFill, SeedOnTheFillColourEndsAtOnce) {
    // Painting red on red leaves no trace of where the fill has been, so the fill colour has to
    // stop the spread just as the boundary does. What matters here is that the call returns.
    auto image = solidImage(8, 8, kRed);
    QelGraphics::fillColor(image.get(), {4, 4}, kRed, kBlack, 0);
    EXPECT_EQ(countColor(image.get(), kRed), 64);
}

// --- alpha ----------------------------------------------------------------------------------

TEST(QelGraphicsAlpha, BlendMultipliesByAlpha) {
    auto image = solidImage(1, 1, {200, 100, 51, 128});
    QelGraphics::blendAlpha(image.get());
    // 200 * 128 / 255 is 100.4 and 51 * 128 / 255 is 25.6, stored as 100 and 25: the result is cut
    // off, not rounded. Alpha itself is not scaled.
    EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), 0, 0), Color4B(100, 50, 25, 128));
}

TEST(QelGraphicsAlpha, UnblendAfterBlendGivesTheChannelsBackUpToTruncation) {
    for (int alpha : {1, 17, 128, 254, 255}) {
        for (int channel : {0, 1, 99, 128, 200, 255}) {
            auto c = static_cast<uint8_t>(channel);
            auto a = static_cast<uint8_t>(alpha);
            auto image = solidImage(1, 1, {c, c, c, a});
            QelGraphics::blendAlpha(image.get());
            QelGraphics::unblendAlpha(image.get());
            Color4B back = QelGraphics::getImagePointColor(image.get(), 0, 0);
            EXPECT_LE(back.r, channel) << channel << " at alpha " << alpha;
            // Blending cuts off less than one unit, and unblending magnifies that loss by 255 /
            // alpha, so the bound is this quotient rounded up. Channel 99 at alpha 128 blends to
            // 49 and comes back as 97, exactly the (255 + 127) / 128 = 2 that may be lost.
            EXPECT_GE(back.r, channel - (255 + alpha - 1) / alpha) << channel << " at " << alpha;
            EXPECT_EQ(back.a, alpha);
            // The bound above would still let a channel be off by one here, but at full alpha
            // nothing is lost and the value must be exact.
            if (alpha == 255) {
                EXPECT_EQ(back.r, channel);
            }
        }
    }
}

TEST(QelGraphicsAlpha, TransparentPixelsStayAsTheyAre) {
    auto image = solidImage(1, 1, {90, 60, 30, 0});
    // With alpha 0 there is nothing to divide by, so unblending leaves the pixel alone. It has to
    // run before the blend, which multiplies the colour by zero and wipes it.
    QelGraphics::unblendAlpha(image.get());
    EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), 0, 0), Color4B(90, 60, 30, 0));
    QelGraphics::blendAlpha(image.get());
    EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), 0, 0), Color4B(0, 0, 0, 0));
}

TEST(QelGraphicsAlpha, UnblendOfAnImpossiblePixelSaturates) {
    auto image = solidImage(1, 1, {250, 10, 10, 100});  // colour above its alpha
    // 250 * 255 / 100 is 637, which does not fit a byte and is held at 255 instead of wrapping
    // round. The other channels are in range: 10 * 255 / 100 = 25.5 is cut to 25.
    QelGraphics::unblendAlpha(image.get());
    EXPECT_EQ(QelGraphics::getImagePointColor(image.get(), 0, 0), Color4B(255, 25, 25, 100));
}

}  // namespace
