// Where stamps land along lines and curves, in queued and in immediate painting.
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/base/RefPtr.h"
#include "tests/paint/PaintFixture.h"
#include "tests/paint/ProbePen.h"
#include "toolkit/paint/QelPen.h"
#include "toolkit/paint/QelRenderQueueMode.h"

using engine::Vec2;

namespace {

// The modes differ in when stamps are drawn; queued is passed on to QelRenderQueueMode unchanged.
struct PaintMode {
    const char* name;
    bool queued;
};
void PrintTo(const PaintMode& test, std::ostream* out) {
    *out << test.name;
}

// A 1 x 1 white brush placed at x + 0.5 covers exactly column x.
constexpr float kRow = 4.5f;
// at(10) is (10.5, 4.5), the centre of a pixel in row 4, which is the row stampedColumns() reads
// back.
Vec2 at(float column) {
    return {column + 0.5f, kRow};
}
// A curve's end a little past a stamp, so rounding along the curve cannot lose that stamp.
Vec2 pastStamp(float column) {
    return {column + 0.75f, kRow};
}

// Runs each TEST_P once per PaintMode. Both modes have to leave the same columns, so the tests
// hold one expectation for the two.
class PenStroke : public PaintFixture, public ::testing::WithParamInterface<PaintMode> {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        // A skip in the base SetUp only leaves that function, so this one has to stop by itself
        // before it builds a pen and a target.
        if (IsSkipped()) return;
        QelRenderQueueMode::setEnabled(GetParam().queued);
        pen = ProbePen::create(makeBrush("dot", 1, 1, engine::Color4B::WHITE));
        ASSERT_TRUE(pen);
        target = makeTarget(64, 8);
    }

    // Opens the target the way the canvas does, runs `strokes` and closes it again.
    void paint(engine::RenderTexture* into, const std::function<void()>& strokes) {
        // paintInto() takes the immediate flag, the opposite of queued.
        paintInto(into, !GetParam().queued, strokes);
        // Lets the next paint() use the same stamp sprites again. It comes after paintInto() has
        // returned, since queued stamps need their sprites until they are drawn.
        pen->resetBatchIndex();
    }
    void paint(const std::function<void()>& strokes) { paint(target, strokes); }

    std::vector<int> stampedColumns(engine::RenderTexture* from = nullptr) {
        auto image = readTarget(from ? from : target);
        // -1 is no column, so a failed read cannot pass for an empty target where a test expects
        // no stamps.
        return image ? litColumns(*image, 4) : std::vector<int>{-1};
    }

    engine::RefPtr<ProbePen> pen;
    engine::RenderTexture* target = nullptr;
};

using Columns = std::vector<int>;

TEST_P(PenStroke, StampsStayOneStepApartAcrossSegments) {
    pen->setDrawStep(10);
    // An outer draw held open over all three paints makes the lines one stroke. The distance since
    // the last stamp then carries over: 5 is left at 25, 8 at 28, and the next stamp falls 2 into
    // the last line, at 30; 40 would lie beyond its end at 38.
    pen->beginDraw();
    paint([&] { pen->drawLine(at(0), at(25)); });
    EXPECT_EQ(stampedColumns(), (Columns{0, 10, 20}));
    paint([&] { pen->drawLine(at(25), at(28)); });
    EXPECT_EQ(stampedColumns(), (Columns{0, 10, 20})) << "a short segment carries over";
    paint([&] { pen->drawLine(at(28), at(38)); });
    EXPECT_EQ(stampedColumns(), (Columns{0, 10, 20, 30})) << "measured from the stamp at 20";
    pen->endDraw();
}

TEST_P(PenStroke, EachOutermostDrawStartsANewStroke) {
    pen->setDrawStep(10);
    paint([&] {
        pen->drawLine(at(0), at(5));    // shorter than a step: one stamp at its end
        pen->drawLine(at(20), at(22));  // a new stroke, not a continuation of the first
    });
    // A continued stroke would have gone on from the stamp at 5. Here the 2 units from 20 to 22
    // count alone and give one stamp at the end.
    EXPECT_EQ(stampedColumns(), (Columns{5, 22}));
}

TEST_P(PenStroke, AutoRotateStampsTheStartOnlyInAContinuousLine) {
    pen->setDrawStep(10);
    pen->setPenAutoRotate(true);
    paint([&] { pen->drawLine(at(0), at(20)); });
    EXPECT_EQ(stampedColumns(), (Columns{10, 20}));

    engine::RenderTexture* second = makeTarget(64, 8);
    pen->beginDrawContinuousLine();
    paint(second, [&] { pen->drawLine(at(0), at(20)); });
    // Ending the line can still stamp, as PenTap shows for an auto-rotating pen, so the target is
    // open for it.
    paint(second, [&] { pen->endDrawContinuousLine(); });
    EXPECT_EQ(stampedColumns(second), (Columns{0, 10, 20}));
}

TEST_P(PenStroke, StraightCubicCurveStampsEveryStep) {
    pen->setDrawStep(10);
    // The uneven control points make the curve run at about 30 columns per unit of t at its start
    // and 45 in the middle. Even stamps thus show that the pen measures length along the curve,
    // not t.
    paint([&] { pen->drawBezier(at(0), at(10), at(30), pastStamp(40)); });
    EXPECT_EQ(stampedColumns(), (Columns{0, 10, 20, 30, 40}));
}

TEST_P(PenStroke, QuadraticCurveOnALineStampsEveryStep) {
    pen->setDrawStep(8);
    paint([&] { pen->drawQuadraticBezier(at(0), at(12), pastStamp(32)); });
    EXPECT_EQ(stampedColumns(), (Columns{0, 8, 16, 24, 32}));
}

TEST_P(PenStroke, SmoothLineThroughCollinearPointsIsUnbroken) {
    // No step is set: the pen's default has to fill each column from 2 to 50, also across the
    // joins at 12 and 30.
    paint([&] { pen->drawSmoothLine({at(2), at(12), at(30), pastStamp(50)}, 0.0f); });
    Columns expected;
    for (int x = 2; x <= 50; ++x) expected.push_back(x);
    EXPECT_EQ(stampedColumns(), expected);
    // Four points make three pieces, the two outer ones of one kind and the middle one of another.
    EXPECT_EQ(pen->kinds(), "QCQ");
}

TEST_P(PenStroke, ContinuousLineDrawsIntoItsOwnRender) {
    engine::RenderTexture* own = makeTarget(64, 8);
    pen->setDrawStep(10);
    pen->setDrawContinuousLineRender(own);
    pen->beginDrawContinuousLine();
    // Drawn without paint(): the pen itself opens and closes its own render, so the batch is reset
    // by hand.
    pen->drawLine(at(0), at(20));
    pen->resetBatchIndex();
    EXPECT_FALSE(own->isImmediateMode()) << "handed back in queued mode";
    pen->endDrawContinuousLine();
    EXPECT_EQ(stampedColumns(own), (Columns{0, 10, 20}));

    // Outside a continuous line the pen draws into whatever is open.
    paint([&] { pen->drawLine(at(40), at(40)); });
    EXPECT_EQ(stampedColumns(), (Columns{40}));
    EXPECT_EQ(stampedColumns(own), (Columns{0, 10, 20}));
}

TEST_P(PenStroke, PointsThatAreNotFiniteDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    paint([&] {
        pen->drawLine(at(0), Vec2(nan, kRow));
        pen->drawBezier(at(0), Vec2(inf, 0), at(5), at(9));
        // One bad point refuses the whole line, including the finite points before and after it.
        pen->drawSmoothLine({at(0), Vec2(nan, nan), at(9)}, 0.0f);
    });
    EXPECT_EQ(stampedColumns(), Columns{});
    EXPECT_TRUE(logged("QelPen: a line to a point that is not finite"));
    EXPECT_TRUE(logged("QelPen: a curve through a point that is not finite"));
}

TEST_P(PenStroke, NestedDrawsOpenTheContinuousLineRenderOnce) {
    engine::RenderTexture* own = makeTarget(64, 8);
    pen->setDrawContinuousLineRender(own);
    pen->beginDrawContinuousLine();
    pen->beginDraw();
    // The curve pieces and the line below are draws inside beginDraw(), itself inside the
    // continuous line. The line begins at 50.75, where the curve ended, so the spacing runs on
    // without a gap.
    pen->drawSmoothLine({at(2), at(12), at(30), pastStamp(50)}, 0.0f);
    pen->drawLine(pastStamp(50), at(60));
    pen->endDraw();
    pen->resetBatchIndex();
    pen->endDrawContinuousLine();
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
    Columns expected;
    for (int x = 2; x <= 60; ++x) expected.push_back(x);
    EXPECT_EQ(stampedColumns(own), expected) << "one stroke over all pieces";
}

// The names become part of the test names, where GoogleTest takes letters, digits and underscores;
// the same holds for the tap cases.
INSTANTIATE_TEST_SUITE_P(Modes, PenStroke,
                         ::testing::Values(PaintMode{"queued", true},
                                           PaintMode{"immediate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- taps -----------------------------------------------------------------------------------

struct TapCase {
    const char* name;
    bool queued;
    bool autoRotate;
};
void PrintTo(const TapCase& test, std::ostream* out) {
    *out << test.name;
}

class PenTap : public PaintFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PenTap, LeavesExactlyOneStamp) {
    QelRenderQueueMode::setEnabled(GetParam().queued);
    // Half transparent, so a second stamp on the same spot would show: blended over the first it
    // gives about 9 * 192 = 1728, outside the allowed 1152 plus or minus 288.
    engine::RefPtr<QelPen> pen = QelPen::create(makeBrush("soft", 3, 3, {255, 255, 255, 128}));
    ASSERT_TRUE(pen);
    pen->setPenAutoRotate(GetParam().autoRotate);
    engine::RenderTexture* target = makeTarget(32, 32);
    auto paint = [&](const std::function<void()>& strokes) {
        paintInto(target, !GetParam().queued, strokes);
        pen->resetBatchIndex();
    };

    pen->beginDrawContinuousLine();
    paint([&] { pen->drawLine({16, 16}, {16, 16}); });
    long afterDown = alphaSum(*readTarget(target));
    paint([&] { pen->endDrawContinuousLine(); });
    long afterUp = alphaSum(*readTarget(target));

    const long oneStamp = 9 * 128;
    EXPECT_NEAR(afterUp, oneStamp, oneStamp / 4);
    // The auto-rotating pen waits for the end of the line to know it was a tap.
    EXPECT_EQ(afterDown, GetParam().autoRotate ? 0 : afterUp);
}

INSTANTIATE_TEST_SUITE_P(Cases, PenTap,
                         ::testing::Values(TapCase{"queued_fixed", true, false},
                                           TapCase{"queued_autoRotate", true, true},
                                           TapCase{"immediate_fixed", false, false},
                                           TapCase{"immediate_autoRotate", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- stamp sprites --------------------------------------------------------------------------

using PenSprites = PaintFixture;

TEST_F(PenSprites, QueuedBatchesReuseTheirSpritesAfterAReset) {
    engine::RefPtr<QelPen> pen = QelPen::create(makeBrush("dot", 1, 1, engine::Color4B::WHITE));
    ASSERT_TRUE(pen);
    engine::RenderTexture* target = makeTarget(64, 8);
    pen->setDrawStep(10);
    auto stroke = [&] {
        target->begin();
        pen->drawLine(at(0), at(40));
        target->end();
    };
    stroke();
    // Stamps at 0, 10, 20, 30 and 40. Queued drawing happens after drawLine() has placed them, so
    // each stamp holds a sprite of its own.
    EXPECT_EQ(pen->getStampSpriteCount(), 5u);
    pen->resetBatchIndex();
    stroke();
    EXPECT_EQ(pen->getStampSpriteCount(), 5u) << "steady painting makes no new sprites";
    stroke();
    EXPECT_EQ(pen->getStampSpriteCount(), 10u) << "without a reset the batch goes on";
    EXPECT_EQ(litColumns(*readTarget(target), 4), (Columns{0, 10, 20, 30, 40}));
}

TEST_F(PenSprites, AVeryLongQueuedLineKeepsItsSpriteListBounded) {
    engine::RefPtr<QelPen> pen = QelPen::create(makeBrush("dot", 1, 1, engine::Color4B::WHITE));
    ASSERT_TRUE(pen);
    engine::RenderTexture* target = makeTarget(2048, 8);
    target->begin();
    pen->drawLine(at(0), at(1999));
    target->end();
    // 2000 stamps from 1024 sprites: some are used twice within one line, which works if their
    // earlier stamps are drawn before they move.
    EXPECT_EQ(pen->getStampSpriteCount(), 1024u);
    EXPECT_EQ(litColumns(*readTarget(target), 4).size(), 2000u) << "every stamp still lands";
}

TEST_F(PenSprites, ImmediatePaintingDrawsOneSpriteAgainAndAgain) {
    QelRenderQueueMode::setEnabled(false);
    engine::RefPtr<QelPen> pen = QelPen::create(makeBrush("dot", 1, 1, engine::Color4B::WHITE));
    ASSERT_TRUE(pen);
    engine::RenderTexture* target = makeTarget(64, 8);
    pen->setDrawStep(10);
    paintInto(target, true, [&] { pen->drawLine(at(0), at(40)); });
    // Each stamp is drawn before the next one is placed, so moving one sprite five times is
    // enough.
    EXPECT_EQ(pen->getStampSpriteCount(), 1u);
    EXPECT_EQ(litColumns(*readTarget(target), 4), (Columns{0, 10, 20, 30, 40}));
}

}  // namespace
