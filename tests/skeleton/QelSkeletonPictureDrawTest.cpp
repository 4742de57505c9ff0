/*
 * Draws the girl in a headless GL scene and reads back pixels to see what her slots really show.
 * Pictures put on the badge slot are checked for box, orientation and opacity, and rewritten atlas
 * regions for their effect on each slot that shows them. Each test changes a slot, steps the
 * harness so that a frame is drawn, and only then samples colours around the badge's centre.
 */
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Create.h"
#include "engine/platform/Image.h"
#include "spine/engine/TextureRegistry.h"
#include "tests/skeleton/SkeletonNodeTest.h"
#include "tests/support/LogCapture.h"

using engine::Vec2;

namespace {

constexpr engine::Color4B kRed{230, 40, 40, 255};
constexpr engine::Color4B kBlue{40, 60, 230, 255};
// The badge slot's setup box: 40 x 40 centred 60 left of and 60 above the root.
const Vec2 kCharacter{384.0f, 680.0f};
// This is (324, 740), so the badge covers x 304 to 344 and y 720 to 760.
const Vec2 kBadgeCentre = kCharacter + Vec2(-60.0f, 60.0f);

// 8 x 16 pixels, stored top row first: the upper half red, the lower half blue.
engine::RefPtr<engine::Texture2D> twoColourPicture() {
    auto texture = engine::makeRef<engine::Texture2D>();
    std::vector<uint8_t> pixels;
    for (int row = 0; row < 16; ++row) {
        const engine::Color4B& colour = row < 8 ? kRed : kBlue;
        for (int column = 0; column < 8; ++column) {
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        }
    }
    texture->initWithData(pixels.data(), pixels.size(), 8, 16, true);
    return texture;
}

engine::RefPtr<engine::Image> solidImage(int width, int height, const engine::Color4B& colour) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    auto image = engine::makeRef<engine::Image>();
    image->initWithRawData(pixels.data(), width, height, true);
    return image;
}

// Each colour channel may be off by at most 9, and alpha is not compared. Red and blue are 190
// apart in two channels, so neither can pass for the other.
bool near(const engine::Color4B& actual, const engine::Color4B& expected) {
    return std::abs(actual.r - expected.r) < 10 && std::abs(actual.g - expected.g) < 10 &&
           std::abs(actual.b - expected.b) < 10;
}

class QelSkeletonPictureDraw : public SkeletonNodeTest {
protected:
    QelSkeletonPictureDraw() : SkeletonNodeTest({.gl = true, .frameSize = {768.0f, 1363.0f}}) {}
    void SetUp() override {
        SkeletonNodeTest::SetUp();
        // Skipping returns from SetUp and the test body does not run, so without GL the girl and
        // the picture are never made.
        if (!harness.hasGL()) GTEST_SKIP() << "no headless GL";
        girl = addGirl(kCharacter);
        ASSERT_NE(girl, nullptr);
        picture = twoColourPicture();
    }
    engine::Color4B at(const Vec2& offsetFromBadgeCentre) {
        return harness.pixelAtWorld(kBadgeCentre + offsetFromBadgeCentre);
    }

    QelSkeletonAnimation* girl = nullptr;
    // Holds a reference for the whole test, because the slots go on drawing the picture after the
    // call that sets it.
    engine::RefPtr<engine::Texture2D> picture;
};

TEST_F(QelSkeletonPictureDraw, SmallPictureIsStretchedOverTheSetupBoxUpright) {
    // The name form looks the picture up in the registry; the base fixture's TearDown clears it
    // again.
    spine::TextureRegistry::getInstance().add("two-colour", picture.get());
    girl->setSlotTexture("badge", "two-colour", "RGBA8888", false);
    harness.stepFrames(1);
    // Stretched to 40 high, each colour fills 20 units, so 12 above the centre is well inside the
    // upper half. The corner samples at 17 lie 3 inside the edge, and the last one at 25 lies 5
    // outside.
    EXPECT_TRUE(near(at({0.0f, 12.0f}), kRed));
    EXPECT_TRUE(near(at({-17.0f, 17.0f}), kRed)) << "corner of the 40 x 40 box";
    EXPECT_TRUE(near(at({0.0f, -12.0f}), kBlue));
    EXPECT_TRUE(near(at({17.0f, -17.0f}), kBlue));
    EXPECT_FALSE(near(at({0.0f, 25.0f}), kRed)) << "nothing outside the box";
}

TEST_F(QelSkeletonPictureDraw, RenderTexturePicturesAreTurnedUprightWithFlipY) {
    // A picture stored bottom row first, as a render texture keeps it: flipY shows its
    // blue rows on top.
    girl->setSlotTexture("badge", picture.get(), true);
    harness.stepFrames(1);
    EXPECT_TRUE(near(at({0.0f, 12.0f}), kBlue));
    EXPECT_TRUE(near(at({0.0f, -12.0f}), kRed));
}

TEST_F(QelSkeletonPictureDraw, SlotOpacityFadesThePicture) {
    girl->setSlotTexture("badge", picture.get(), false);
    girl->setSlotOpacity("badge", 0);
    harness.stepFrames(1);
    EXPECT_FALSE(near(at({0.0f, 12.0f}), kRed));
    girl->slotFadeIn("badge", 0.5f);
    // Longer than the 0.5 second fade, so the slot is fully opaque again when it is sampled.
    harness.step(0.6);
    EXPECT_TRUE(near(at({0.0f, 12.0f}), kRed));
}

TEST_F(QelSkeletonPictureDraw, RewrittenRegionPixelsShowInEverySlotOfThatRegion) {
    // The badge and the body both show the atlas region "body" (16 x 16).
    harness.stepFrames(1);
    // Shows that the badge was not red before, so the red found later must come from the rewrite.
    EXPECT_FALSE(near(at({}), kRed));
    // The temporary image lives until the end of this statement, so the raw pointer is valid for
    // the call only.
    EXPECT_TRUE(girl->setSlotAttachmentTexture("badge", nullptr, solidImage(16, 16, kRed).get()));
    harness.stepFrames(1);
    EXPECT_TRUE(near(at({}), kRed));
    // The body slot was never touched itself. The slot position is the bone's, and the region's
    // centre lies 10 further along x.
    EXPECT_TRUE(
        near(harness.pixelAtWorld(girl->getSlotWorldPosition("body") + Vec2(10.0f, 0.0f)), kRed));
}

TEST_F(QelSkeletonPictureDraw, NoImageClearsTheRegion) {
    harness.stepFrames(1);
    engine::Color4B background = harness.pixelAtWorld({700.0f, 100.0f});
    // The badge has to be visible first; otherwise the final check would pass even if nothing was
    // cleared.
    ASSERT_FALSE(near(at({}), background));
    // A null image clears the region's pixels on the page. SetUp registers a new page for each
    // test, so the change does not carry over.
    EXPECT_TRUE(girl->setSlotAttachmentTexture("badge", "badge", nullptr));
    harness.stepFrames(1);
    EXPECT_TRUE(near(at({}), background));
}

TEST_F(QelSkeletonPictureDraw, RegionRewritesThatCannotFitAreRefused) {
    engine::RefPtr<engine::Image> red = solidImage(16, 16, kRed);
    LogCapture log;
    EXPECT_FALSE(girl->setSlotAttachmentTexture("badge", nullptr, solidImage(8, 8, kRed).get()));
    EXPECT_FALSE(girl->setSlotAttachmentTexture("badge", nullptr, solidImage(32, 16, kRed).get()));
    EXPECT_FALSE(girl->setSlotAttachmentTexture("tail", nullptr, red.get()));
    EXPECT_FALSE(girl->setSlotAttachmentTexture("badge", nullptr, std::string("none.png")));
    // Only the two images of the wrong size, 8 x 8 and 32 x 16, give this message. The unknown
    // slot and the missing file are refused without it.
    EXPECT_EQ(log.count("does not fit region body"), 2u);
    harness.stepFrames(1);
    EXPECT_FALSE(near(at({}), kRed));
}

}  // namespace
