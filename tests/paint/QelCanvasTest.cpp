/*
 * Drives a QelCanvas inside a running scene with simulated fingers and checks the picture read
 * back from it. Touches are sent in scene coordinates, a canvas point plus kCorner, and frames are
 * stepped before the result is read. The tests switch the drawing modes on one at a time, then
 * cover undo, copying and creation. Pictures are judged by the alpha at chosen points, by the
 * number of lit pixels, or byte for byte where an exact earlier state must come back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "tests/paint/PaintFixture.h"
#include "toolkit/paint/QelCanvas.h"
#include "toolkit/paint/QelPen.h"

using engine::Vec2;

namespace {

// The canvas's corner sits here in the scene, so canvas point p is world point p + kCorner.
const Vec2 kCorner{100.0f, 200.0f};
constexpr int kWidth = 300;
constexpr int kHeight = 200;

class QelCanvasTest : public PaintFixture {
protected:
    // A skip in the base SetUp returns from that method alone, so this one has to ask for it
    // before it uses the harness.
    void SetUp() override {
        PaintFixture::SetUp();
        if (IsSkipped()) return;
        scene = engine::Scene::create();
        harness->runScene(scene);
        canvas = QelCanvas::create(kWidth, kHeight);
        canvas->setPosition(kCorner);
        canvas->setPen(QelPen::create(makeBrush("dot", 8, 8, {255, 0, 0, 255})));
        // Judging by the tests below, the last three flags turn on temporary-only drawing, smooth
        // strokes and point-only stamps, in that order. All are off here, so a test gets plain
        // strokes unless it says otherwise.
        canvas->setTouchDrawEnabled(true, false, false, false);
        scene->addChild(canvas);
        harness->stepFrames(1);
    }

    // Reads the picture anew at each call, so an image taken before a stroke can be compared with
    // one taken after it.
    engine::RefPtr<engine::Image> picture() {
        auto image = engine::RefPtr<engine::Image>::adopt(canvas->getCanvasImageNew());
        return image;
    }
    engine::RefPtr<engine::Image> temporary() { return readTarget(canvas->getTempRender()); }

    // Touch down, ten equal moves and a lift, with a frame after each event. From (50, 100) to
    // (250, 100) the moves are 20 apart: x = 70, 90 and so on up to 250.
    void stroke(const Vec2& from, const Vec2& to, int finger = 0) {
        harness->touchDown(finger, kCorner + from);
        harness->stepFrames(1);
        for (int i = 1; i <= 10; ++i) {
            harness->touchMove(finger, kCorner + from + (to - from) * (i / 10.0f));
            harness->stepFrames(1);
        }
        harness->touchUp(finger, kCorner + to);
        harness->stepFrames(1);
    }

    // Alpha of the picture at a canvas point (y up).
    int alphaAt(const engine::Image& image, int x, int y) { return pixelUp(image, x, y).a; }

    engine::Scene* scene = nullptr;
    QelCanvas* canvas = nullptr;
};

// The lengths are compared first, so memcmp never reads past the shorter buffer.
bool samePixels(const engine::Image& a, const engine::Image& b) {
    return a.getDataLen() == b.getDataLen() &&
           std::memcmp(a.getData(), b.getData(), a.getDataLen()) == 0;
}

TEST_F(QelCanvasTest, AStrokePaintsAlongItsPathOnly) {
    stroke({50, 100}, {250, 100});
    auto image = picture();
    ASSERT_TRUE(image);
    // Both ends of the stroke are among the samples, since the brush is stamped there too. The
    // empty points checked next lie 50 above the path and 30 beyond either end, far more than the
    // 4 pixels the brush reaches from its centre.
    for (int x : {50, 100, 150, 200, 250}) EXPECT_GT(alphaAt(*image, x, 100), 200) << x;
    EXPECT_EQ(alphaAt(*image, 150, 150), 0);
    EXPECT_EQ(alphaAt(*image, 20, 100), 0);
    EXPECT_EQ(alphaAt(*image, 280, 100), 0);
    EXPECT_FALSE(canvas->isTouchDrawing());
}

TEST_F(QelCanvasTest, TouchesOutsideTheRectangleAreRefusedUnlessAllowed) {
    // The stroke starts and ends outside this rectangle, so the touch down itself is refused and
    // the moves after it have nothing to continue. The same stroke paints once drawing outside is
    // allowed.
    canvas->setCustomizeTouchRect(engine::Rect(0, 0, 100, 100));
    stroke({150, 150}, {250, 150});
    EXPECT_EQ(litCount(*picture()), 0);
    canvas->setTouchDrawOutside(true);
    stroke({150, 150}, {250, 150});
    EXPECT_GT(alphaAt(*picture(), 200, 150), 200);

    canvas->setTouchDrawOutside(false);
    // A new canvas size replaces the custom rectangle: its height goes from 10 to 200 + 50 = 250.
    canvas->setCustomizeTouchRect(engine::Rect(0, 0, 10, 10));
    canvas->setCanvasSize(kWidth, kHeight + 50);
    EXPECT_EQ(canvas->getTouchDrawRect().size.height, kHeight + 50.0f);
}

TEST_F(QelCanvasTest, ASecondFingerDuringAStrokeIsNotClaimed) {
    harness->touchDown(0, kCorner + Vec2(50, 50));
    // The second finger goes down, moves and lifts while the first is still held, so its whole
    // life falls inside the other's stroke. The first lifts where it went down and leaves just its
    // own mark.
    harness->touchDown(1, kCorner + Vec2(250, 150));
    harness->touchMove(1, kCorner + Vec2(260, 160));
    harness->touchUp(1, kCorner + Vec2(260, 160));
    harness->touchUp(0, kCorner + Vec2(50, 50));
    harness->stepFrames(1);
    auto image = picture();
    EXPECT_GT(alphaAt(*image, 50, 50), 200);
    EXPECT_EQ(alphaAt(*image, 250, 150), 0);
}

TEST_F(QelCanvasTest, PointOnlyStampsTheTouchDown) {
    // With the last flag on, the ten moves of the stroke paint nothing: the start is marked and
    // the middle of the path, x = 150, stays empty.
    canvas->setTouchDrawEnabled(true, false, false, true);
    stroke({50, 50}, {250, 50});
    auto image = picture();
    EXPECT_GT(alphaAt(*image, 50, 50), 200);
    EXPECT_EQ(alphaAt(*image, 150, 50), 0);
}

TEST_F(QelCanvasTest, TempOnlyShowsTheStrokeWhileDownAndKeepsThePicture) {
    canvas->setTouchDrawEnabled(true, true, false, false);
    harness->touchDown(0, kCorner + Vec2(50, 100));
    harness->touchMove(0, kCorner + Vec2(200, 100));
    // The checks up to the lift must run while the finger is down, because the temporary render is
    // hidden as soon as the stroke ends. The stroke is never merged, so the picture is empty both
    // before and after.
    harness->stepFrames(1);
    EXPECT_TRUE(canvas->getTempRender()->isVisible());
    EXPECT_GT(alphaAt(*temporary(), 120, 100), 200);
    EXPECT_EQ(litCount(*picture()), 0);
    harness->touchUp(0, kCorner + Vec2(200, 100));
    harness->stepFrames(1);
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    EXPECT_EQ(litCount(*picture()), 0);
}

TEST_F(QelCanvasTest, SmoothStrokesIgnoreTinyMovesAndAreMergedWhenDone) {
    canvas->setTouchDrawEnabled(true, false, true, false);
    int drawing = 0;
    canvas->setOnTouchDrawing([&](QelCanvas*, engine::Touch*) { ++drawing; });
    harness->touchDown(0, kCorner + Vec2(50, 100));
    // This move is (3, 1), about 3.2 pixels long, and is dropped: no callback and no recorded
    // point. The next two, 100 and 60 pixels long, both count, which makes three points with the
    // touch down.
    harness->touchMove(0, kCorner + Vec2(53, 101));
    EXPECT_EQ(drawing, 0);
    harness->touchMove(0, kCorner + Vec2(150, 100));
    harness->touchMove(0, kCorner + Vec2(150, 40));
    EXPECT_EQ(drawing, 2);
    EXPECT_EQ(canvas->getTouchDrawPoints().size(), 3u);
    EXPECT_EQ(litCount(*picture()), 0) << "the stroke stays in the temporary render";
    harness->touchUp(0, kCorner + Vec2(150, 40));
    harness->stepFrames(1);
    // Three points thin to their two ends, so the redrawn stroke cuts the corner.
    auto image = picture();
    // (100, 70) is halfway along the straight line from (50, 100) to (150, 40). The corner at
    // (150, 100) and the first leg at (100, 100) were drawn in the temporary render and must not
    // reach the picture.
    EXPECT_GT(alphaAt(*image, 100, 70), 150);
    EXPECT_EQ(alphaAt(*image, 150, 100), 0);
    EXPECT_EQ(alphaAt(*image, 100, 100), 0);
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
}

TEST_F(QelCanvasTest, FlipYMirrorsTouchPoints) {
    canvas->setCanvasSize(kWidth, 100);
    canvas->setTouchDrawEnabled(true, false, true, false);
    canvas->setTouchDrawFlipY(true);
    harness->touchDown(0, kCorner + Vec2(40, 30));
    // The point is read before the lift ends the stroke. At a canvas height of 100, a touch at y =
    // 30 is recorded at 100 - 30 = 70.
    ASSERT_EQ(canvas->getTouchDrawPoints().size(), 1u);
    EXPECT_NEAR(canvas->getTouchDrawPoints()[0].y, 70.0f, 1e-3f);
    harness->touchUp(0, kCorner + Vec2(40, 30));
}

TEST_F(QelCanvasTest, UndoRestoresTheExactEarlierPicturesTwentyDeep) {
    canvas->setEnableUndo(true, 20);
    std::vector<engine::RefPtr<engine::Image>> before;
    for (int i = 0; i < 20; ++i) {
        // Taken before the stroke, so before[i] is what undoing stroke i must bring back.
        before.push_back(picture());
        const float y = 10.0f + i * 9.0f;
        // Each stroke has its own height and ends, so no two snapshots are alike. The last one
        // runs from y = 181 to 186, still inside the canvas height of 200.
        stroke({20.0f + i * 5, y}, {280.0f - i * 3, y + 5});
    }
    EXPECT_EQ(canvas->getUndoSize(), 20u);
    // Undo goes backwards: the first call takes away stroke 19 and must give before[19]. After
    // twenty calls the stack is empty, and one more answers false without touching the blank
    // picture.
    for (int i = 19; i >= 0; --i) {
        ASSERT_TRUE(canvas->undo());
        EXPECT_TRUE(samePixels(*picture(), *before[static_cast<size_t>(i)])) << "step " << i;
    }
    EXPECT_FALSE(canvas->undo());
    EXPECT_EQ(litCount(*picture()), 0);
}

TEST_F(QelCanvasTest, AFullStackDropsItsOldestSnapshot) {
    std::vector<CanvasUndoType> reports;
    canvas->setOnUndoChanged([&](QelCanvas*, CanvasUndoType type) { reports.push_back(type); });
    canvas->setEnableUndo(true, 3);
    engine::RefPtr<engine::Image> beforeSecond;
    // Snapshots are pushed before strokes 0, 1, 2 and 3. With room for three, the fourth push
    // drops the one before stroke 0, so three undos lead back to the picture before stroke 1 and
    // no further.
    for (int i = 0; i < 4; ++i) {
        if (i == 1) beforeSecond = picture();
        stroke({20.0f, 20.0f + i * 40}, {280.0f, 20.0f + i * 40});
    }
    EXPECT_EQ(reports, (std::vector<CanvasUndoType>{UndoPushed, UndoPushed, UndoPushed,
                                                    UndoPushedDropFirst}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(canvas->undo());
    EXPECT_FALSE(canvas->undo());
    EXPECT_TRUE(samePixels(*picture(), *beforeSecond));
    canvas->clearUndo(true);
    EXPECT_EQ(reports.back(), UndoCleared);
}

TEST_F(QelCanvasTest, ACopyHasThePictureAndAPenOfItsOwn) {
    stroke({50, 100}, {250, 100});
    // The cast gives null for a clone of another type, so the assertion checks the type as well as
    // the copy.
    auto* copy = dynamic_cast<QelCanvas*>(canvas->clone(false, false));
    ASSERT_NE(copy, nullptr);
    auto mine = picture();
    auto theirs = engine::RefPtr<engine::Image>::adopt(copy->getCanvasImageNew());
    EXPECT_TRUE(samePixels(*mine, *theirs));
    ASSERT_NE(copy->getPen(), nullptr);
    // The copy must not share the pen, or a change of size or colour on one canvas would show on
    // the other.
    EXPECT_NE(copy->getPen(), canvas->getPen());
}

TEST_F(QelCanvasTest, ACanvasNoTextureCanHoldIsRefused) {
    // Creation answers null and logs the reason instead of handing out a canvas without a render,
    // so callers have to check the result.
    EXPECT_EQ(QelCanvas::create(20000, 100), nullptr);
    EXPECT_TRUE(logged("larger than a texture"));
}

}  // namespace
