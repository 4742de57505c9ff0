// The outlined pen: two pens, each stamping into its own render.
#include "engine/2d/RenderTexture.h"
#include "engine/base/RefPtr.h"
#include "tests/paint/PaintFixture.h"
#include "toolkit/paint/QelPenDouble.h"

namespace {

// The brushes differ in size and colour, and the opacity of 200 is given to the outer pen alone,
// so each pixel tells which pen left it.
class PenDouble : public PaintFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        if (IsSkipped()) return;
        outerPicture = makeBrush("outer", 5, 5, {255, 0, 0, 255});
        innerPicture = makeBrush("inner", 1, 1, {0, 0, 255, 255});
        pen = QelPenDouble::create(outerPicture, 200, innerPicture);
        ASSERT_TRUE(pen);
    }

    std::string outerPicture;
    std::string innerPicture;
    engine::RefPtr<QelPenDouble> pen;
};

TEST_F(PenDouble, HoldsTheInnerPenAsAChildAbove) {
    QelPen* inner = pen->getInnerPen();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), pen.get());
    EXPECT_EQ(inner->getLocalZOrder(), 1);
    EXPECT_TRUE(pen->isDoublePen());
    EXPECT_FALSE(inner->isDoublePen());
    // The opacity passed to create belongs to the outer pen; the inner one stays fully opaque.
    EXPECT_EQ(pen->getPenOpacity(), 200);
    EXPECT_EQ(inner->getPenOpacity(), 255);
}

TEST_F(PenDouble, EachPenStampsIntoItsOwnRender) {
    engine::RenderTexture* outer = makeTarget(40, 20);
    engine::RenderTexture* inner = makeTarget(40, 20);
    // The first render takes the outer pen's stamps and the second the inner pen's, so neither
    // covers the other.
    pen->setPenRender(outer, inner);
    pen->setDrawStep(6);
    pen->beginDrawContinuousLine();
    // The line ends at x = 25.5 and the smooth line goes on from that very point, so pixels well
    // past it can come from the curve alone.
    pen->drawLine({5.5f, 10.5f}, {25.5f, 10.5f});
    pen->drawSmoothLine({{25.5f, 10.5f}, {30.5f, 12.5f}, {38.5f, 10.5f}}, 0.0f);
    pen->resetBatchIndex();
    pen->getInnerPen()->resetBatchIndex();
    pen->endDrawContinuousLine();

    auto outerImage = readTarget(outer);
    auto innerImage = readTarget(inner);
    ASSERT_TRUE(outerImage && innerImage);
    // Stamps at 5, 11, 17, 23: the outer brush is five pixels wide and tall, the inner one
    // a single pixel, each in its own render.
    EXPECT_EQ(pixelUp(*outerImage, 17, 12), engine::Color4B(200, 0, 0, 200));
    // Row 12 is two above the path. The outer brush reaches it, with red scaled by its opacity to
    // 200, while the single inner pixel stays in row 10.
    EXPECT_EQ(pixelUp(*innerImage, 17, 12).a, 0);
    EXPECT_EQ(pixelUp(*innerImage, 17, 10), engine::Color4B(0, 0, 255, 255));
    // Column 14 lies between the stamps at 11 and 17, so the step of 6 holds for the inner pen
    // too.
    EXPECT_EQ(pixelUp(*innerImage, 14, 10).a, 0);
    // Tells whether a row has a lit pixel to the right of the column. The outer brush reaches two
    // pixels beyond its centre, so the straight line alone cannot light anything past column 29.
    auto litPastColumn = [](const engine::Image& image, int column) {
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x : litColumns(image, y)) {
                if (x > column) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(litPastColumn(*outerImage, 29)) << "the curve goes through the outer pen";
    EXPECT_TRUE(litPastColumn(*innerImage, 29)) << "and through the inner pen";
    // Both pens stamp at the same centres and the outer brush is the larger, so wherever the inner
    // pen left paint the outer must have some as well.
    for (int y = 0; y < 20; ++y) {
        for (int x : litColumns(*innerImage, y)) EXPECT_GT(pixelUp(*outerImage, x, y).a, 0);
    }
}

TEST_F(PenDouble, SizeAndStepGoToBothPens) {
    pen->setPenSize(2.0f);
    pen->setDrawStep(6);
    EXPECT_FLOAT_EQ(pen->getInnerPen()->getPenSize(), 2.0f);
    EXPECT_EQ(pen->getInnerPen()->getDrawStep(), 6);
    // The forwarding goes one way: a size set on the inner pen leaves the outer one, and what
    // getPenSize answers, as it was.
    pen->getInnerPen()->setPenSize(3.0f);
    EXPECT_FLOAT_EQ(pen->getPenSize(), 2.0f) << "read from the outer pen";
}

TEST_F(PenDouble, CloneIsADoublePenWithTheSameInnerPen) {
    pen->setPenSize(1.5f);
    // Set on the inner pen directly, so the copy can know this colour only by taking it from
    // there.
    pen->getInnerPen()->setPenColor({1, 2, 3});
    pen->setDrawStep(4);
    engine::RefPtr<QelPen> copy = pen->clone();
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->isDoublePen());
    // The downcast is sound because isDoublePen was asserted just before it.
    auto* copyDouble = static_cast<QelPenDouble*>(copy.get());
    EXPECT_EQ(copyDouble->getPenOpacity(), 200);
    EXPECT_FLOAT_EQ(copyDouble->getPenSize(), 1.5f);
    QelPen* innerCopy = copyDouble->getInnerPen();
    ASSERT_NE(innerCopy, nullptr);
    // The copy must have an inner pen of its own, hung below the copy. A child count of 1 shows
    // that cloning did not add a second one beside it.
    EXPECT_NE(innerCopy, pen->getInnerPen());
    EXPECT_EQ(innerCopy->getParent(), copy.get());
    EXPECT_EQ(copyDouble->getChildrenCount(), 1u);
    EXPECT_EQ(innerCopy->getPenImageFileName(), innerPicture);
    EXPECT_EQ(innerCopy->getPenColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(innerCopy->getDrawStep(), 4);
}

TEST_F(PenDouble, MissingInnerPictureMakesNoPen) {
    // Both pictures are needed: when either is missing, create answers null rather than a pen with
    // half its parts.
    EXPECT_EQ(QelPenDouble::create(outerPicture, 255, (folder / "none.png").string()), nullptr);
    EXPECT_EQ(QelPenDouble::create((folder / "none.png").string(), 255, innerPicture), nullptr);
}

}  // namespace
