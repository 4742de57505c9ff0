// What each stamp looks like: rotation, size, colour sequences, blending, copies.
#include <ostream>
#include <set>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"
#include "tests/paint/PaintFixture.h"
#include "tests/paint/ProbePen.h"
#include "toolkit/paint/QelPen.h"

using engine::Color3B;
using engine::Vec2;

namespace {

// A white brush of one pixel makes each stamp a single pixel, so a column of the render stands for
// one stamp and shows the stamp's colour unchanged.
class PenLook : public PaintFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        if (IsSkipped()) return;
        pen = ProbePen::create(makeBrush("dot", 1, 1, engine::Color4B::WHITE));
        ASSERT_TRUE(pen);
        target = makeTarget(128, 8);
    }

    // One queued stroke of `stamps` stamps, a sprite each, along row 4.
    // Answers the sprites of the stroke's stamps, in order.
    std::vector<QelPenSprite*> stroke(int stamps) {
        target->begin();
        pen->setDrawStep(1);
        // With a step of 1 the stamps fall on pixel centres: six of them run from x = 0.5 to 5.5
        // and light columns 0 to 5. The render is 128 wide, which is the longest stroke that fits.
        pen->drawLine({0.5f, 4.5f}, {stamps - 0.5f, 4.5f});
        target->end();
        // Ends the batch, so the next stroke starts again at the first sprite instead of adding to
        // this one.
        pen->resetBatchIndex();
        std::vector<QelPenSprite*> used;
        // The list may hold more sprites from a longer stroke before, so the count limits the
        // loop. A missing sprite ends it early and the size check below reports that.
        for (int i = 0; i < stamps && pen->getStampSprite(i); ++i) {
            used.push_back(pen->getStampSprite(i));
        }
        EXPECT_EQ(used.size(), static_cast<size_t>(stamps)) << "a sprite a stamp";
        return used;
    }
    std::vector<float> strokeRotations(int stamps) {
        std::vector<float> rotations;
        for (QelPenSprite* sprite : stroke(stamps)) rotations.push_back(sprite->getRotation());
        return rotations;
    }

    engine::RefPtr<ProbePen> pen;
    engine::RenderTexture* target = nullptr;
};

TEST_F(PenLook, RandomRotationStaysWithinTheMaximum) {
    pen->setRandomPenRotate(true, 30);
    std::set<float> seen;
    for (float rotation : strokeRotations(100)) {
        // The range is open below and closed above: -30 itself must not come up, while 30 may.
        EXPECT_GT(rotation, -30.0f);
        EXPECT_LE(rotation, 30.0f);
        seen.insert(rotation);
    }
    EXPECT_GT(seen.size(), 10u) << "the stamps turn differently";
    // A set is sorted, so its first and last entries are the smallest and largest turn. One below
    // and one above zero show that the stamps turn both ways.
    EXPECT_LT(*seen.begin(), 0.0f);
    EXPECT_GT(*seen.rbegin(), 0.0f);
}

TEST_F(PenLook, StampRotationFallsBackToThePenRotation) {
    pen->setPenRotate(15);
    pen->setRandomPenRotate(true, 0);  // no range: no random turn, and no division by zero
    for (float rotation : strokeRotations(5)) EXPECT_FLOAT_EQ(rotation, 15.0f);

    pen->setRandomPenRotate(true, 40);
    // Leaves random turns on the sprites that the next stroke uses again. With the random mode
    // off, each must be put back to the pen's 15 degrees.
    stroke(5);
    pen->setRandomPenRotate(false, 40);
    for (float rotation : strokeRotations(5))
        EXPECT_FLOAT_EQ(rotation, 15.0f) << "no leftover turn";
    EXPECT_FLOAT_EQ(pen->getPenRotation(), 15.0f);
}

TEST_F(PenLook, AutoRotationFollowsThePath) {
    pen->setPenAutoRotate(true);
    target->begin();
    pen->drawLine({10, 10}, {10, 0});  // straight down: 270 degrees counter-clockwise
    target->end();
    ASSERT_NE(pen->getStampSprite(0), nullptr);
    // A sprite's rotation grows clockwise while the path's angle is measured counter-clockwise,
    // hence the minus sign.
    EXPECT_NEAR(pen->getStampSprite(0)->getRotation(), -270.0f, 1e-3);
}

struct SizeCase {
    const char* name;
    float min, max;
};
void PrintTo(const SizeCase& test, std::ostream* out) {
    *out << test.name;
}

// Takes the pen and render from PenLook and adds the parameter through the interface class, since
// a second full test base could not be combined with it.
class PenSize : public PenLook, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PenSize, StampScalesLieInTheRange) {
    const SizeCase& test = GetParam();
    pen->setRandomPenSize(test.min, test.max);
    std::set<float> seen;
    for (QelPenSprite* sprite : stroke(50)) {
        float scale = sprite->getScaleX();
        EXPECT_GE(scale, test.min);
        // Equal bounds give exactly that size. Otherwise the range includes the minimum but not
        // the maximum.
        if (test.min == test.max) {
            EXPECT_FLOAT_EQ(scale, test.min);
        } else {
            EXPECT_LT(scale, test.max);
        }
        seen.insert(scale);
    }
    // One comparison covers both cases: several sizes must turn up when the bounds differ, and a
    // single one when they are equal.
    EXPECT_EQ(seen.size() > 1, test.min != test.max);
    EXPECT_FLOAT_EQ(pen->getMinPenSize(), test.min);
    EXPECT_FLOAT_EQ(pen->getMaxPenSize(), test.max);
}

INSTANTIATE_TEST_SUITE_P(Ranges, PenSize,
                         ::testing::Values(SizeCase{"equal_is_fixed", 0.5f, 0.5f},
                                           SizeCase{"random", 0.5f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PenLook, EqualRandomSizeIsTheFixedSize) {
    pen->setRandomPenSize(0.5f, 0.5f);
    // Equal bounds also set the plain pen size, so both ways of asking for 0.5 must lead to the
    // same stamp.
    EXPECT_FLOAT_EQ(pen->getPenSize(), 0.5f);
    engine::RefPtr<QelPen> fixed =
        QelPen::create(makeBrush("square", 8, 8, engine::Color4B::WHITE));
    engine::RefPtr<QelPen> ranged =
        QelPen::create(makeBrush("square", 8, 8, engine::Color4B::WHITE));
    fixed->setPenSize(0.5f);
    ranged->setRandomPenSize(0.5f, 0.5f);
    long sums[2] = {0, 0};
    int i = 0;
    for (QelPen* each : {fixed.get(), ranged.get()}) {
        // Each pen gets a render of its own, so the sums cannot mix.
        engine::RenderTexture* into = makeTarget(32, 32);
        into->begin();
        // A line of no length still leaves one stamp.
        each->drawLine({16, 16}, {16, 16});
        into->end();
        sums[i++] = alphaSum(*readTarget(into));
    }
    // The 8 x 8 brush at size 0.5 covers 4 * 4 = 16 opaque pixels, an alpha sum of 4080.
    EXPECT_EQ(sums[0], 16 * 255) << "a 4 x 4 stamp";
    EXPECT_EQ(sums[1], sums[0]);
}

TEST_F(PenLook, TextureSizeIsTheLargerSideAtThePenSize) {
    engine::RefPtr<QelPen> wide = QelPen::create(makeBrush("wide", 8, 4, engine::Color4B::WHITE));
    ASSERT_TRUE(wide);
    wide->setPenSize(2.0f);
    // The larger side of the 8 x 4 picture counts: 8 * 2 = 16.
    EXPECT_FLOAT_EQ(wide->getPenTextureSize(), 16.0f);
}

// --- colours --------------------------------------------------------------------------------

const Color3B kRed(255, 0, 0);
const Color3B kBlue(0, 0, 255);
const Color3B kGreen(0, 255, 0);

TEST_F(PenLook, RandomColourPerStampComesFromTheList) {
    // Green is not in the list, so a stamp that took the pen's own colour would be noticed at
    // once.
    pen->setPenColor(kGreen);
    pen->setPenColorArray({kRed, kBlue});
    pen->setRandomPenColorEveryPoint(true);
    // Collects 0 for blue and 1 for red, so a size of 2 means that both came up. Forty stamps make
    // it all but impossible to miss one by chance.
    std::set<int> reds;
    for (QelPenSprite* sprite : stroke(40)) {
        Color3B color = sprite->getColor();
        EXPECT_TRUE(color == kRed || color == kBlue);
        reds.insert(color == kRed);
    }
    EXPECT_EQ(reds.size(), 2u) << "both colours appear";
    EXPECT_EQ(pen->getPenColor(), kGreen) << "the stamps' colours leave the pen's alone";

    // With the mode off the pen's own green returns. The second stroke lies on top of the first
    // and is opaque, so the pixel shows nothing of the earlier colours.
    pen->setRandomPenColorEveryPoint(false);
    stroke(40);
    auto image = readTarget(target);
    EXPECT_EQ(pixelUp(*image, 7, 4), engine::Color4B(0, 255, 0, 255));
}

TEST_F(PenLook, RandomColourWithoutAListIsAnyColour) {
    std::set<int> reds;
    // Without a list the channels are free. More than ten different reds in fifty draws rules out
    // a fixed colour or a short built-in choice.
    for (int i = 0; i < 50; ++i) reds.insert(pen->getPenRandomColor().r);
    EXPECT_GT(reds.size(), 10u);
}

TEST_F(PenLook, SmoothColourPerStampRunsThroughTheList) {
    pen->setPenColorArray({kRed, kBlue});
    pen->setSmoothPenColorEveryPoint(true, 2);
    // The position moves on before a stamp is coloured, so the first stamp is already at step 1 of
    // 2, halfway from red to blue. Each colour has the steps 0 to 2, and the last step of one
    // looks like step 0 of the next. That is why blue and red both come twice, and why six stamps
    // go once round the list.
    pen->setSmoothPenColor(0, 0);
    std::vector<QelPenSprite*> sprites = stroke(6);
    ASSERT_EQ(sprites.size(), 6u);
    const Color3B expected[] = {{128, 0, 127}, kBlue, kBlue, {127, 0, 128}, kRed, kRed};
    auto image = readTarget(target);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sprites[i]->getColor(), expected[i]) << i;
        engine::Color4B pixel = pixelUp(*image, i, 4);
        // The drawn pixel may be off by a little from rounding in the blend; the sprite's own
        // colour must match exactly.
        EXPECT_NEAR(pixel.r, expected[i].r, 2) << i;
        EXPECT_NEAR(pixel.b, expected[i].b, 2) << i;
    }
}

// The index and step are 64 bits wide on the way in, while the position read back is a plain int
// that has been brought into range.
struct SmoothCase {
    const char* name;
    int64_t index, step;
    int expectedIndex, expectedStep;
    Color3B color;
};
void PrintTo(const SmoothCase& test, std::ostream* out) {
    *out << test.name;
}

class SmoothPenColor : public PenLook, public ::testing::WithParamInterface<SmoothCase> {};

TEST_P(SmoothPenColor, LandsOnTheGradient) {
    // Black to (200, 100, 0) and back, four stamps a colour.
    pen->setPenColorArray({{0, 0, 0}, {200, 100, 0}});
    // Four steps a colour: index 0, step 2 is 2 / 4 of the way from black to (200, 100, 0), which
    // gives (100, 50, 0).
    pen->setSmoothPenColorEveryPoint(true, 4);
    const SmoothCase& test = GetParam();
    pen->setSmoothPenColor(test.index, test.step);
    EXPECT_EQ(pen->getSmoothColorIndex(), test.expectedIndex);
    EXPECT_EQ(pen->getSmoothColorStep(), test.expectedStep);
    EXPECT_EQ(pen->getPenColor(), test.color);
}

// Steps beyond 4 carry over into the index: 9 is two colours on plus 1, and two colours on in a
// list of two is index 0 again. An exact multiple such as 8 stays at step 4, the end of the
// colour, and not at step 0, which would be black. Index 5 wraps to 1, and so does -1, where step
// 1 has gone a quarter of the way back to black.
INSTANTIATE_TEST_SUITE_P(
    Positions, SmoothPenColor,
    ::testing::Values(SmoothCase{"within_a_colour", 0, 2, 0, 2, {100, 50, 0}},
                      SmoothCase{"past_the_steps", 0, 9, 0, 1, {50, 25, 0}},
                      SmoothCase{"negative", 0, -6, 1, 2, {100, 50, 0}},
                      SmoothCase{"exact_multiple_moves_to_the_end", 0, 8, 0, 4, {200, 100, 0}},
                      SmoothCase{"index_off_the_list_wraps", 5, 0, 1, 0, {200, 100, 0}},
                      SmoothCase{"negative_index_wraps", -1, 1, 1, 1, {150, 75, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PenLook, SmoothColourSequenceAdvancesAndWraps) {
    pen->setPenColorArray({{0, 0, 0}, {200, 100, 0}});
    pen->setSmoothPenColorEveryPoint(true, 4);
    pen->setSmoothPenColor(0, 0);
    // Each colour takes five calls, steps 0 to 4, so the end of one and the start of the next show
    // the same colour twice. Two colours make a cycle of ten, and the eleventh call repeats the
    // first.
    const Color3B expected[] = {{50, 25, 0},   {100, 50, 0}, {150, 75, 0}, {200, 100, 0},
                                {200, 100, 0}, {150, 75, 0}, {100, 50, 0}, {50, 25, 0},
                                {0, 0, 0},     {0, 0, 0},    {50, 25, 0}};
    for (const Color3B& color : expected) EXPECT_EQ(pen->getNextSmoothPenColor(), color);
}

TEST_F(PenLook, ColourFunctionsWithoutAListOrStepsStaySane) {
    // With no list there is nothing to run through: both calls leave the pen at white, whatever
    // position is asked for.
    EXPECT_EQ(pen->getNextSmoothPenColor(), Color3B::WHITE);
    pen->setSmoothPenColor(3, 7);
    EXPECT_EQ(pen->getPenColor(), Color3B::WHITE);
    pen->setPenColorArray({kRed, kBlue});
    pen->setSmoothPenColorEveryPoint(true, 0);  // taken as one step a colour
    pen->setSmoothPenColor(0, 0);
    // At one step a colour the positions after the start are (0, 1), (1, 0), (1, 1) and (0, 0),
    // which gives each colour twice in a row.
    for (const Color3B& color : {kBlue, kBlue, kRed, kRed}) {
        EXPECT_EQ(pen->getNextSmoothPenColor(), color);
    }
}

TEST_F(PenLook, RandomPenColourPicksAStartInSmoothMode) {
    pen->setPenColor(kGreen);
    pen->setPenColorArray({kRed, kBlue, {1, 2, 3}});
    pen->setSmoothPenColorEveryPoint(true, 5);
    std::set<std::pair<int, int>> starts;
    for (int i = 0; i < 30; ++i) {
        // In smooth mode this call moves the position and leaves the pen's colour alone, which is
        // still green afterwards. Three colours with steps 0 to 4 allow 15 starts, so thirty calls
        // should find more than three.
        pen->randomPenColor();
        EXPECT_LT(pen->getSmoothColorIndex(), 3);
        EXPECT_LT(pen->getSmoothColorStep(), 5);
        starts.insert({pen->getSmoothColorIndex(), pen->getSmoothColorStep()});
    }
    EXPECT_GT(starts.size(), 3u);
    EXPECT_EQ(pen->getPenColor(), kGreen);

    // With smooth mode off, the same call sets the pen's colour itself, and it must come from the
    // list.
    pen->setSmoothPenColorEveryPoint(false, 5);
    pen->randomPenColor();
    Color3B picked = pen->getPenColor();
    EXPECT_TRUE(picked == kRed || picked == kBlue || picked == Color3B(1, 2, 3));
}

TEST_F(PenLook, BackupRestoresColourIndexAndStep) {
    pen->setPenColorArray({kRed, kBlue});
    pen->setSmoothPenColorEveryPoint(true, 4);
    pen->setSmoothPenColor(1, 3);
    Color3B saved = pen->getPenColor();
    pen->backupPenColor();
    // Colour and position are both disturbed after the backup. Seven calls in a cycle of ten
    // cannot come back to index 1, step 3, so the checks pass only if the restore really puts the
    // position back.
    pen->setPenColor(kGreen);
    for (int i = 0; i < 7; ++i) pen->getNextSmoothPenColor();
    pen->restorePenColor();
    EXPECT_EQ(pen->getPenColor(), saved);
    EXPECT_EQ(pen->getSmoothColorIndex(), 1);
    EXPECT_EQ(pen->getSmoothColorStep(), 3);
}

// --- blending, opacity, copies --------------------------------------------------------------

TEST_F(PenLook, EraserTakesPaintAway) {
    // The eraser needs paint to remove, so the render starts out opaque red. The stamped pixel
    // must lose its alpha while its neighbour stays whole.
    target->clear(1, 0, 0, 1);
    pen->setPenEraserMode(true);
    target->begin();
    pen->drawLine({5.5f, 4.5f}, {5.5f, 4.5f});
    target->end();
    auto image = readTarget(target);
    EXPECT_EQ(pixelUp(*image, 5, 4).a, 0);
    EXPECT_EQ(pixelUp(*image, 4, 4), engine::Color4B(255, 0, 0, 255));
    pen->setPenEraserMode(false);
    // Leaving eraser mode brings back the blend for colours already multiplied by their alpha:
    // source in full, over what the source alpha leaves of the target.
    EXPECT_EQ(pen->getPenBlendMode(), (engine::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
}

TEST_F(PenLook, OpacityAppliesToEveryStampSprite) {
    stroke(4);  // four sprites in the list
    pen->setPenOpacity(128);
    // The sprites of the first stroke exist before the opacity changes and are used again here, so
    // the new value has to reach them as well.
    for (QelPenSprite* sprite : stroke(4)) EXPECT_EQ(sprite->getOpacity(), 128);
    // A new render, because the strokes already on the shared one would show through a
    // half-transparent stamp and raise its alpha.
    engine::RenderTexture* fresh = makeTarget(8, 8);
    fresh->begin();
    pen->drawLine({2.5f, 2.5f}, {2.5f, 2.5f});
    fresh->end();
    EXPECT_NEAR(pixelUp(*readTarget(fresh), 2, 2).a, 128, 2);
}

TEST_F(PenLook, AntiAliasingFiltersTheSharedStampTexture) {
    stroke(3);  // batch copies share the main stamp's texture
    engine::Texture2D* texture = pen->getStampSprite(0)->getTexture();
    ASSERT_EQ(pen->getStampSprite(2)->getTexture(), texture);
    // Sets nearest-pixel filtering first, so that the linear filter found afterwards can only come
    // from the pen's call. Since the sprites share one texture, changing it once is enough for all
    // of them.
    texture->setAliasTexParameters();
    pen->setAntiAliasTexParameters();
    EXPECT_EQ(texture->getTexParameters().magFilter, static_cast<GLenum>(GL_LINEAR));
    EXPECT_EQ(texture->getTexParameters().minFilter, static_cast<GLenum>(GL_LINEAR));
}

TEST_F(PenLook, CloneCarriesTheSettings) {
    pen->setRandomPenSize(0.5f, 1.5f);
    pen->setPenSize(1.25f);
    // The range is given again after the fixed size. The copy must report this later range, 0.75
    // to 1.75, and still the size of 1.25, so the two are separate settings and both are carried
    // over.
    pen->setRandomPenSize(0.75f, 1.75f);
    pen->setPenColor({10, 20, 30});
    pen->setPenOpacity(77);
    pen->setPenRotate(33);
    pen->setPenBlendMode(engine::BlendFunc::ADDITIVE);
    pen->setDrawStep(7);
    engine::RefPtr<QelPen> copy = pen->clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getPenImageFileName(), pen->getPenImageFileName());
    EXPECT_FLOAT_EQ(copy->getPenSize(), 1.25f);
    EXPECT_FLOAT_EQ(copy->getMinPenSize(), 0.75f);
    EXPECT_FLOAT_EQ(copy->getMaxPenSize(), 1.75f);
    EXPECT_EQ(copy->getPenColor(), Color3B(10, 20, 30));
    EXPECT_EQ(copy->getPenOpacity(), 77);
    EXPECT_FLOAT_EQ(copy->getPenRotation(), 33.0f);
    EXPECT_EQ(copy->getPenBlendMode(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(copy->getDrawStep(), 7);
    EXPECT_FALSE(copy->isDoublePen());
}

TEST_F(PenLook, DrawStepIgnoresNonPositiveValues) {
    pen->setDrawStep(6);
    // A step of 0 would never get along a line and a negative one would lead away from its end, so
    // both are ignored and the last good value, 6, stays.
    pen->setDrawStep(0);
    pen->setDrawStep(-3);
    EXPECT_EQ(pen->getDrawStep(), 6);
}

TEST_F(PenLook, MissingPictureMakesNoPen) {
    // Creation answers null when the picture cannot be loaded, so a caller has to check the pen
    // before using it.
    EXPECT_EQ(QelPen::create((folder / "missing.png").string()), nullptr);
    EXPECT_EQ(QelPen::create(""), nullptr);
}

}  // namespace
