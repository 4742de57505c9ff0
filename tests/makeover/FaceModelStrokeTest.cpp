/*
 * Paints and wipes the face with scripted strokes and measures the result in pixels.
 * prepareStroke() sets up one stroke, with a picture to reveal or layers to wipe, and stroke()
 * carries it out; ending it empties the canvas and the preview and drops the pen, so a further
 * stroke needs its own preparation. Results are compared with a geometric area or with a state
 * recorded earlier. Some tests send touches one at a time instead, because what they measure is
 * there only before the stroke ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/base/Create.h"
#include "engine/event/Touch.h"
#include "engine/platform/Image.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "tests/makeover/FaceFixture.h"
#include "toolkit/QelSprite.h"
#include "toolkit/paint/QelCanvas.h"
#include "toolkit/paint/QelPen.h"

using engine::Vec2;

namespace {

class FaceModelStroke : public FaceFixture {
protected:
    void SetUp() override {
        FaceFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_NE(enterScene(), nullptr);
        corner = face->getFaceRectInDocument().origin;
    }
    // A document point in a layer's pixels (y up).
    int layerX(float x) const { return static_cast<int>(x - corner.x); }
    int layerY(float y) const { return static_cast<int>(y - corner.y); }

    // Lower left of the face rectangle in document units, where a layer's pixel (0, 0) lies. Read
    // once in SetUp(), so it holds for the face entered there.
    Vec2 corner;
};

// Projects p onto the line and clamps t to the segment, so beyond an end the distance is to that
// end. With a (0, 0), b (10, 0) and p (13, 4), t is 130/100, clamped to 1, and the result is 5. a
// and b must differ, or ab.dot(ab) is zero and the division has no meaning.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0f, 1.0f);
    return p.distance(a + ab * t);
}

bool samePixels(const engine::Image& a, const engine::Image& b) {
    // Equal lengths come first, so memcmp() does not read past the end of b.
    return a.getDataLen() == b.getDataLen() &&
           std::memcmp(a.getData(), b.getData(), a.getDataLen()) == 0;
}

}  // namespace

TEST_F(FaceModelStroke, AStrokeRevealsThePictureOnlyWhereTheBrushWent) {
    const Vec2 from{230, 520};
    const Vec2 to{530, 520};
    const float penSize = 1.2f;
    prepareStroke(RenderFacial, face->getSpriteCloneByRenderType(RenderFacial), penSize);
    stroke({from, to});
    auto layer = picture(face->getRenderByType(RenderFacial));
    ASSERT_TRUE(layer);

    const float r = kPenRadius * penSize;
    // A round brush moved in a line covers a rectangle 2r wide and 300 long plus a half disc at
    // each end, together one full disc.
    const float swept = 2 * r * from.distance(to) + static_cast<float>(M_PI) * r * r;
    EXPECT_NEAR(opaqueCount(*layer), swept, swept * 0.04f);
    // Nothing revealed away from the path.
    const Vec2 a{from.x - corner.x, from.y - corner.y};
    const Vec2 b{to.x - corner.x, to.y - corner.y};
    int strays = 0;
    for (int y = 0; y < layer->getHeight(); ++y) {
        for (int x = 0; x < layer->getWidth(); ++x) {
            // Alpha up to 8 and a margin of 2 pixels are let pass, for the soft edge of the brush.
            if (alphaAt(*layer, x, y) > 8 && distanceToSegment(Vec2(x, y), a, b) > r + 2) ++strays;
        }
    }
    EXPECT_EQ(strays, 0);
    // What shows is the foundation picture itself.
    engine::Image foundation;
    ASSERT_TRUE(foundation.initWithImageFile("game/04_makeUp/02_facial/facial001.png"));
    const int x = layerX(380);
    const int y = layerY(520);
    // Image rows run from the top while y counts from the bottom, hence height - 1 - y; each pixel
    // takes 4 bytes. Layer and picture each get an index from their own width and height.
    const size_t inLayer =
        (static_cast<size_t>(layer->getHeight() - 1 - y) * layer->getWidth() + x) * 4;
    const size_t inPicture =
        (static_cast<size_t>(foundation.getHeight() - 1 - y) * foundation.getWidth() + x) * 4;
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_NEAR(layer->getData()[inLayer + channel], foundation.getData()[inPicture + channel],
                    3)
            << channel;
    }
    EXPECT_FALSE(face->isPenSet());
    EXPECT_EQ(alphaSum(*picture(face->getPreviewRender())), 0);
    EXPECT_EQ(alphaSum(*picture(face->getCanvas()->getRender())), 0);
}

TEST_F(FaceModelStroke, CleaningRestoresTheBareFace) {
    harness->stepFrames(1);
    const engine::Data bare = harness->readPixels();
    prepareStroke(RenderBlusherMatte, face->getSpriteCloneByRenderType(RenderBlusherMatte), 1.8f);
    stroke({{200, 490}, {560, 490}});
    prepareStroke(RenderEyeShadow, face->getSpriteCloneByRenderType(RenderEyeShadow), 1.8f);
    stroke({{220, 640}, {540, 640}});
    harness->stepFrames(1);
    // Without visible paint here, the comparison with the bare frame at the end would prove
    // nothing.
    ASSERT_NE(harness->readPixels(), bare);

    // The cheek cotton wipes both blushers' layer; the eye cotton the liner and the shadow,
    // by turns, so the eye stroke goes over twice.
    prepareStroke(RenderNone, nullptr, 4, RenderBlusherMatte, RenderBlusherBlink);
    // Wider than the paint it removes: pen 4 against 1.8, and 20 units further at both ends.
    stroke({{180, 490}, {580, 490}});
    prepareStroke(RenderNone, nullptr, 4, RenderEyeLiner, RenderEyeShadow);
    stroke({{200, 640}, {560, 640}, {200, 640}});
    for (RenderType type : {RenderBlusherMatte, RenderEyeShadow}) {
        EXPECT_EQ(alphaSum(*picture(face->getRenderByType(type))), 0) << type;
    }
    harness->stepFrames(1);
    const engine::Data cleaned = harness->readPixels();
    ASSERT_FALSE(bare.empty());
    EXPECT_EQ(cleaned, bare);
}

struct SecondCoatCase {
    RenderType type;
    bool deepens;
};

// WithParamInterface adds only the parameter: FaceModelStroke already brings the Test base, and
// TestWithParam would bring a second one.
class FaceModelSecondCoat : public FaceModelStroke,
                            public ::testing::WithParamInterface<SecondCoatCase> {};

TEST_P(FaceModelSecondCoat, BuildsUpOrReplacesAsTheTypeDoes) {
    const RenderType type = GetParam().type;
    const std::vector<Vec2> path{{220, 640}, {540, 640}};
    prepareStroke(type, face->getSpriteCloneByRenderType(type), 1.8f);
    stroke(path);
    const long first = alphaSum(*picture(face->getRenderByType(type)));
    ASSERT_GT(first, 0);
    prepareStroke(type, face->getSpriteCloneByRenderType(type), 1.8f);
    stroke(path);
    const long second = alphaSum(*picture(face->getRenderByType(type)));
    if (GetParam().deepens) {
        // From a first sum of 1000, a deepening type must pass 1100 and a replacing one stay
        // within 990 to 1010.
        EXPECT_GT(second, first * 1.1);
    } else {
        EXPECT_NEAR(second, first, first * 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, FaceModelSecondCoat,
                         ::testing::Values(SecondCoatCase{RenderEyeShadow, true},
                                           SecondCoatCase{RenderFacial, false},
                                           SecondCoatCase{RenderEyeBrow, false}));

TEST_F(FaceModelStroke, AStrokeWithoutAPictureChangesNoLayer) {
    std::vector<long> before;
    for (engine::RenderTexture* layer : g_makeUpVector) before.push_back(alphaSum(*picture(layer)));
    prepareStroke(RenderEyeShadow, nullptr, 1.8f);
    stroke({{220, 640}, {540, 640}});
    for (size_t i = 0; i < g_makeUpVector.size(); ++i) {
        EXPECT_EQ(alphaSum(*picture(g_makeUpVector[i])), before[i]) << i;
    }
    EXPECT_EQ(alphaSum(*picture(face->getCanvas()->getRender())), 0);
}

TEST_F(FaceModelStroke, CoverageIsZeroOnACleanCanvasAndFullOverTheWholeFace) {
    QelCanvas* canvas = face->getCanvas();
    std::vector<Vec2> points;
    EXPECT_EQ(FaceModel::getCanvasEffectiveRate(canvas, points), 0.0f);
    EXPECT_TRUE(points.empty());

    // A wide brush swept row by row over the face rectangle; the stroke is measured before
    // it ends, as the cream does.
    const engine::Rect rect = face->getFaceRectInDocument();
    prepareStroke(RenderNone, nullptr, 4);
    auto touch = engine::makeRef<engine::Touch>();
    touch->setTouchInfo(0, rect.origin, rect.origin);
    face->doCanvasTouchBegan(touch.get());
    // Rows lie 40 apart and may run up to 40 past the top, so the upper edge is covered too. From
    // one row to the next the brush crosses back diagonally.
    for (float y = rect.getMinY(); y <= rect.getMaxY() + 40; y += 40) {
        for (float x : {rect.getMinX(), rect.getMaxX()}) {
            touch->setTouchInfo(0, {x, y}, {x, y});
            face->doCanvasTouchMoved(touch.get());
        }
        harness->stepFrames(1);
    }
    const float rate = FaceModel::getCanvasEffectiveRate(canvas, points);
    EXPECT_GT(rate, 99.0f);
    EXPECT_LE(rate, 100.0f);
    // Only the inner part is measured: 100 is left off at the left and right and 200 at the top
    // and bottom, so the expected number of points is that area times the rate.
    const size_t inner = static_cast<size_t>((rect.size.width - 200) * (rect.size.height - 400));
    EXPECT_NEAR(static_cast<float>(points.size()), rate / 100 * inner, 1.0f);
    for (const Vec2& point : points) {
        // x includes its lower limit and y its upper one, which gives width - 200 columns and
        // height - 400 rows.
        ASSERT_TRUE(point.x >= 100 && point.x < rect.size.width - 100 && point.y > 200 &&
                    point.y <= rect.size.height - 200)
            << point.x << "," << point.y;
    }
    face->doCanvasTouchEnded(touch.get());
    points.clear();
    EXPECT_EQ(FaceModel::getCanvasEffectiveRate(canvas, points), 0.0f);
}

TEST_F(FaceModelStroke, ACanvasPaintedAllOverCountsEveryInnerPixel) {
    QelCanvas* canvas = face->getCanvas();
    canvas->clear(1, 1, 1, 1);
    std::vector<Vec2> points;
    EXPECT_FLOAT_EQ(FaceModel::getCanvasEffectiveRate(canvas, points), 100.0f);
    const engine::Size size = canvas->getCanvasSize();
    EXPECT_EQ(points.size(), static_cast<size_t>((size.width - 200) * (size.height - 400)));
}

TEST_F(FaceModelStroke, CompositingRunsAtMostOncePerGateInterval) {
    prepareStroke(RenderEyeShadow, face->getSpriteCloneByRenderType(RenderEyeShadow), 1.8f);
    auto touch = engine::makeRef<engine::Touch>();
    const Vec2 start{220, 640};
    touch->setTouchInfo(0, start, start);
    face->doCanvasTouchBegan(touch.get());
    // No sum is negative, so the first frame always counts as a change.
    long last = -1;
    int changes = 0;
    const int frames = 60;
    for (int frame = 1; frame <= frames; ++frame) {
        const Vec2 point = start + Vec2(5.0f * frame, 0);
        touch->setTouchInfo(0, point, point);
        face->doCanvasTouchMoved(touch.get());
        harness->stepFrames(1);
        const long now = alphaSum(*picture(face->getPreviewRender()));
        // The finger moves 5 units every frame, so the preview's sum is expected to stay the same
        // only in frames that skip compositing. Counting the changes counts the composites.
        if (now != last) ++changes;
        last = now;
    }
    face->doCanvasTouchEnded(touch.get());
    // One second of frames at 60 per second: the first step and one every 100 ms after.
    EXPECT_LE(changes, 11);
    EXPECT_GE(changes, 9);
}

struct IntervalCase {
    int64_t frameMs;
    int64_t intervalMs;
};

class FaceModelGate : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(FaceModelGate, SlowFramesCompositeLessOften) {
    EXPECT_EQ(FaceModel::compositeIntervalMs(GetParam().frameMs), GetParam().intervalMs);
}

// In these cases the interval stays at 100 ms for frames of up to 17 ms and grows at 32, 50 and
// 100 ms.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FaceModelGate,
                         ::testing::Values(IntervalCase{8, 100}, IntervalCase{16, 100},
                                           IntervalCase{17, 100}, IntervalCase{32, 500},
                                           IntervalCase{50, 900}, IntervalCase{100, 2100}));

TEST_F(FaceModelStroke, UndoReturnsTheFaceCanvasToItsEarlierPixelsTwentyStepsDeep) {
    QelCanvas* canvas = face->getCanvas();
    canvas->setEnableUndo(true, 20);
    std::vector<engine::RefPtr<engine::Image>> states;
    for (int i = 0; i < 22; ++i) {
        // Taken before the line is drawn, so states[i] is what undoing step i must bring back.
        states.push_back(picture(canvas->getRender()));
        canvas->pushUndo();
        canvas->beginDraw();
        // Each line starts 20 further right than the last, so no two states look alike.
        canvas->drawLine({30.0f + 20 * i, 100}, {60.0f + 20 * i, 700});
        canvas->endDraw();
        harness->stepFrames(1);
    }
    EXPECT_EQ(canvas->getUndoSize(), 20u);
    // 22 snapshots went into a history of 20, so those of steps 0 and 1 are gone. Undo runs from
    // step 21 down to step 2, and the call after that has nothing left.
    for (int i = 21; i >= 2; --i) {
        ASSERT_TRUE(canvas->undo()) << i;
        EXPECT_TRUE(samePixels(*picture(canvas->getRender()), *states[static_cast<size_t>(i)]))
            << i;
    }
    EXPECT_FALSE(canvas->undo());
}
