// The soaking cream: the stroke fades into the skin and sparkles where it covered enough.
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "tests/spa/SpaFaceFixture.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/paint/QelCanvas.h"

namespace {

// Draws strokes of a chosen coverage and follows them through the fade, the sparkles and their
// end.
class SpaFaceCream : public SpaFaceFixture {
protected:
    // A cream stroke whose canvas covers a band across the whole inner width, `rows` tall.
    void creamStroke(float rows) {
        spa->clearRenderData();
        spa->setCurRenderType(RenderSpaFacial);
        spa->setCurSpriteImage(spa->getSpriteCloneByRenderType(RenderSpaFacial));
        spa->setCanvasPen("pen/solid_brush.png", engine::Vec2::ZERO, 1.0f);
        QelCanvas* canvas = spa->getCanvas();
        engine::Sprite* band = solidSprite();
        const engine::Size pixel = band->getContentSize();
        const engine::Size size = canvas->getContentSize();
        // The inner area is 200 narrower and 400 lower than the canvas.
        band->setScaleX((size.width - 200.0f) / pixel.width);
        // A sprite 8 high needs a scale of 10 for 80 rows. The band has the full inner width, so
        // its share of the inner rows is its share of the inner area.
        band->setScaleY(rows / pixel.height);
        canvas->drawSprite(band, {size.width / 2, size.height / 2});
        // The band went straight onto the canvas without began or moved events. Ending the touch
        // hands it to the fade.
        spa->doCanvasTouchEnded(nullptr);
    }

    // An opaque white square of 8 x 8 pixels.
    engine::Sprite* solidSprite() {
        // Four bytes for each of 64 pixels, all 255: white at full alpha.
        std::vector<uint8_t> pixels(8 * 8 * 4, 255);
        engine::Image image;
        image.initWithRawData(pixels.data(), 8, 8, false);
        auto texture = engine::makeRef<engine::Texture2D>();
        texture->initWithImage(&image);
        return engine::Sprite::createWithTexture(texture.get());
    }

    int sparkles() const {
        int count = 0;
        for (engine::Node* child : spa->getFaceDocument()->getChildren()) {
            // Picks sparkles out by name, since the face document holds other children too.
            if (child->getName() == SpaFaceModel::kSparkleName) ++count;
        }
        return count;
    }

    // Uses the same 400 that creamStroke leaves out, so a share of these rows is a share of the
    // measured area.
    float innerRows() const { return spa->getCanvas()->getContentSize().height - 400.0f; }
};

TEST_F(SpaFaceCream, SparklesFollowHowMuchTheCreamCovered) {
    struct Case {
        const char* what;
        float share;
        int sparkles;
    };
    // Just over each mark, so the band's soft edge cannot tip the count.
    const Case cases[] = {
        {"under a fifth makes none", 0.10f, 0},
        {"two fifths make fifteen", 0.405f, 15},
        {"four fifths or more make thirty", 0.90f, 30},
    };
    // The cases share one face, so each has to end with an empty canvas and no sparkles before the
    // next stroke.
    for (const Case& c : cases) {
        creamStroke(innerRows() * c.share);
        // One second is halfway through the fade. The next step brings the total to 2.05 s, just
        // past its end.
        harness->step(1.0);
        EXPECT_EQ(sparkles(), 0) << c.what << ": nothing before the cream has soaked in";
        std::vector<engine::Vec2> points;
        EXPECT_GT(SpaFaceModel::getCanvasEffectiveRate(spa->getCanvas(), points), 0.0f)
            << c.what << ": the stroke stays on the canvas while it fades";
        harness->step(1.05);
        EXPECT_EQ(sparkles(), c.sparkles) << c.what;
        // The list is filled by the call, so it is emptied before being used again.
        points.clear();
        EXPECT_EQ(SpaFaceModel::getCanvasEffectiveRate(spa->getCanvas(), points), 0.0f)
            << c.what << ": the canvas is cleared after two seconds";
        harness->step(3.0);
        EXPECT_EQ(sparkles(), 0) << c.what << ": sparkles go out";
    }
}

TEST_F(SpaFaceCream, ASecondStrokeWhileTheCreamFadesStartsNoSecondFade) {
    creamStroke(innerRows() * 0.5f);
    EXPECT_NE(spa->getActionByTag(SpaFaceModel::kCreamFadeTag), nullptr);
    harness->step(0.5);
    creamStroke(innerRows() * 0.5f);
    // This is 2.1 s after the first stroke but only 1.6 s after the second. A fade restarted by
    // the second stroke would still be running and be found by its tag.
    harness->step(1.6);
    EXPECT_EQ(spa->getActionByTag(SpaFaceModel::kCreamFadeTag), nullptr);
    // Four fifths covered give the full thirty, so one half gives 0.5 / 0.8 = 5/8 of them: 18.75,
    // cut to 18 by the integer division. A second fade would add sparkles of its own.
    EXPECT_EQ(sparkles(), 30 * 5 / 8) << "one fade, measured once";
    auto cream = picture(spa->getRenderByType(RenderSpaFacial));
    ASSERT_TRUE(cream);
    EXPECT_EQ(opaqueCount(*cream, 10), 0) << "the cream has soaked in";
}

}  // namespace
