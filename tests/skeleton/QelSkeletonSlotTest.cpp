/*
 * Exercises the slots of a skeleton node through its state: which attachment a slot shows, how
 * many replacements and fades the node holds, and the slot's opacity. A picture set on a slot
 * becomes a new region attachment that takes its box from the setup attachment, and clearing
 * empties the slot. Fades advance with the harness clock and are kept per slot, so tests start
 * one, step the time and read the opacity back. The expected values assume that slots start fully
 * opaque.
 */
#include <string>

#include "spine/AtlasRegion.h"
#include "spine/RegionAttachment.h"
#include "spine/Slot.h"
#include "spine/engine/TextureRegistry.h"
#include "tests/skeleton/SkeletonNodeTest.h"
#include "tests/support/LogCapture.h"

namespace {

class QelSkeletonSlots : public SkeletonNodeTest {
protected:
    void SetUp() override {
        SkeletonNodeTest::SetUp();
        face = skeleton_test::registerPicture("face.png", 64, 32);
        girl = addGirl();
        ASSERT_NE(girl, nullptr);
    }
    // The name must be a slot of the skeleton, as the lookup is used unchecked. Null means that
    // the slot is empty or shows something other than a region; the type check is what makes the
    // cast below valid.
    const spine::RegionAttachment* shown(const char* slot) {
        spine::Attachment* attachment = girl->getSkeleton().findSlot(slot)->getAttachment();
        if (attachment == nullptr || attachment->getType() != spine::AttachmentType::Region) {
            return nullptr;
        }
        return static_cast<const spine::RegionAttachment*>(attachment);
    }

    engine::RefPtr<engine::Texture2D> face;
    QelSkeletonAnimation* girl = nullptr;
};

TEST_F(QelSkeletonSlots, PictureFillsTheBoxOfTheSetupAttachment) {
    const spine::RegionAttachment* setup = shown("head");
    ASSERT_NE(setup, nullptr);
    girl->setSlotTexture("head", "face.png", "RGBA8888", false);
    const spine::RegionAttachment* picture = shown("head");
    ASSERT_NE(picture, nullptr);
    // The picture comes as a separate attachment, so the setup attachment is left as it was and
    // can still supply the box.
    EXPECT_NE(picture, setup);
    // The region keeps the picture's own 64 x 32 pixels while the placement keeps the setup's 20 x
    // 20, so the picture is stretched to fit.
    EXPECT_EQ(picture->getRegion()->width, 64);
    EXPECT_EQ(picture->getRegion()->height, 32);
    EXPECT_FLOAT_EQ(picture->getPlacement().x, 5.0f);
    EXPECT_FLOAT_EQ(picture->getPlacement().width, 20.0f);
    EXPECT_FLOAT_EQ(picture->getPlacement().height, 20.0f);
    EXPECT_TRUE(girl->hasSlotTexture("head"));
}

TEST_F(QelSkeletonSlots, ReplacingAgainKeepsOneReplacementInTheSameBox) {
    for (int i = 0; i < 5; ++i) girl->setSlotTexture("head", "face.png", "RGBA8888", false);
    girl->setSlotTexture("body", "face.png", "RGBA8888", false);
    // Six calls on two slots leave two replacements, because a newer picture takes the place of
    // the older one in its slot.
    EXPECT_EQ(girl->getSlotTextureCount(), 2u);
    ASSERT_NE(shown("head"), nullptr);
    EXPECT_FLOAT_EQ(shown("head")->getPlacement().x, 5.0f);
    // The body's setup region is turned 90 degrees, and the picture has to take over that turn
    // along with the box.
    EXPECT_FLOAT_EQ(shown("body")->getPlacement().rotation, 90.0f);
    harness.stepFrames(2);  // drawing data built over the pictures stays valid
}

TEST_F(QelSkeletonSlots, SlotWithoutSetupAttachmentKeepsThePictureBoxOfItsLastPicture) {
    girl->setSlotTexture("hat", "face.png", "RGBA8888", false);
    ASSERT_NE(shown("hat"), nullptr);
    // Copied by value, since the next call may replace the attachment this placement belongs to.
    spine::RegionPlacement first = shown("hat")->getPlacement();
    girl->setSlotTexture("hat", "face.png", "RGBA8888", false);
    EXPECT_FLOAT_EQ(shown("hat")->getPlacement().width, first.width);
    EXPECT_EQ(girl->getSlotTextureCount(), 1u);
}

TEST_F(QelSkeletonSlots, TextureFormIsRegisteredOnlyDuringTheCall) {
    girl->setSlotTexture("head", face.get(), true);
    ASSERT_NE(shown("head"), nullptr);
    // A negative original height marks a region whose rows are drawn upside down; without the flip
    // it stays positive.
    EXPECT_LT(shown("head")->getRegion()->originalHeight, 0.0f) << "flipped rows";
    // The texture is registered under this key only while the call runs, so the next texture set
    // this way can use the same key.
    EXPECT_EQ(spine::TextureRegistry::getInstance().get("_slotTextureKey_"), nullptr);
    girl->setSlotTexture("body", face.get(), false);
    EXPECT_GT(shown("body")->getRegion()->originalHeight, 0.0f);
}

TEST_F(QelSkeletonSlots, ClearingShowsNothingAndDropsTheReplacement) {
    girl->setSlotTexture("head", "face.png", "RGBA8888", false);
    girl->clearSlotTexture("head");
    // The body has no replacement, yet clearing still hides its setup attachment.
    girl->clearSlotTexture("body");
    EXPECT_EQ(girl->getSkeleton().findSlot("head")->getAttachment(), nullptr);
    EXPECT_EQ(girl->getSkeleton().findSlot("body")->getAttachment(), nullptr);
    EXPECT_EQ(girl->getSlotTextureCount(), 0u);
}

TEST_F(QelSkeletonSlots, UnknownSlotsAndPicturesChangeNothing) {
    const spine::RegionAttachment* setup = shown("head");
    LogCapture log;
    girl->setSlotTexture("tail", "face.png", "RGBA8888", false);
    girl->setSlotTexture(nullptr, "face.png", "RGBA8888", false);
    girl->setSlotTexture("head", "no-such-picture.png", "RGBA8888", false);
    girl->setSlotTexture("head", static_cast<engine::Texture2D*>(nullptr), false);
    girl->clearSlotTexture("tail");
    EXPECT_EQ(shown("head"), setup);
    EXPECT_EQ(girl->getSlotTextureCount(), 0u);
    // Two calls on the head fail, one for an unknown picture and one for a null texture, but only
    // one of them writes this message.
    EXPECT_EQ(log.count("setSlotTexture head"), 1u);
}

TEST_F(QelSkeletonSlots, OpacityIsTheSlotAlphaAsAByte) {
    girl->setSlotOpacity("head", 128);
    EXPECT_EQ(girl->getSlotOpacity("head"), 128);
    // The byte maps to 128 / 255, about 0.502, and has to come back as 128 when read.
    EXPECT_NEAR(girl->getSkeleton().findSlot("head")->color.a, 128 / 255.0f, 1e-6f);
    girl->setSlotOpacity("tail", 10);
    // An unknown or null slot reads as fully opaque, and setting it has no effect.
    EXPECT_EQ(girl->getSlotOpacity("tail"), 255);
    EXPECT_EQ(girl->getSlotOpacity(nullptr), 255);
}

// One fade request that must be ignored. The name becomes part of the test's name, and the slot
// may be null.
struct IgnoredFade {
    const char* name;
    const char* slot;
    float duration;
    uint8_t opacity;
};

class QelSkeletonIgnoredFade : public QelSkeletonSlots,
                               public ::testing::WithParamInterface<IgnoredFade> {};

TEST_P(QelSkeletonIgnoredFade, StartsNoFade) {
    // 200 equals the target of the SameOpacity case and differs from the 0 of the others, so a
    // fade of the head that did start would show in the final check.
    girl->setSlotOpacity("head", 200);
    girl->slotFadeTo(GetParam().slot, GetParam().duration, GetParam().opacity);
    EXPECT_EQ(girl->getSlotFadeCount(), 0u);
    harness.step(0.5);
    EXPECT_EQ(girl->getSlotOpacity("head"), 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, QelSkeletonIgnoredFade,
                         ::testing::Values(IgnoredFade{"SameOpacity", "head", 1.0f, 200},
                                           IgnoredFade{"ZeroDuration", "head", 0.0f, 0},
                                           IgnoredFade{"NegativeDuration", "head", -1.0f, 0},
                                           IgnoredFade{"UnknownSlot", "tail", 1.0f, 0},
                                           IgnoredFade{"NoSlotName", nullptr, 1.0f, 0}),
                         [](const ::testing::TestParamInfo<IgnoredFade>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores.
                             return info.param.name;
                         });

TEST_F(QelSkeletonSlots, FadeOutRunsWithTheClockAndStopsAtItsTarget) {
    girl->slotFadeOut("head", 1.0f);
    harness.step(0.5);
    // Half of a one second fade from 255 is about 127; the tolerance allows for frame steps that
    // do not land exactly on it.
    EXPECT_NEAR(girl->getSlotOpacity("head"), 127, 5);
    harness.step(0.6);
    EXPECT_EQ(girl->getSlotOpacity("head"), 0);
    EXPECT_EQ(girl->getSlotFadeCount(), 0u);
}

TEST_F(QelSkeletonSlots, ANewFadeReplacesTheRunningOneOfThatSlot) {
    girl->slotFadeOut("head", 1.0f);
    girl->slotFadeOut("body", 1.0f);
    harness.step(0.5);
    girl->slotFadeIn("head", 0.25f);
    // The head's fade out is replaced, not joined, by the fade in, so one fade per slot remains.
    EXPECT_EQ(girl->getSlotFadeCount(), 2u);
    harness.step(0.3);
    EXPECT_EQ(girl->getSlotOpacity("head"), 255);
    // The body has faded for 0.8 of its second, which leaves about 255 * 0.2 = 51.
    EXPECT_LT(girl->getSlotOpacity("body"), 80);
}

TEST_F(QelSkeletonSlots, StoppedFadeStaysWhereItStands) {
    girl->slotFadeTo("head", 1.0f, 55);
    harness.step(0.5);
    girl->stopSlotFadeTo("head");
    uint8_t stopped = girl->getSlotOpacity("head");
    // Half way from 255 to 55 is about 155, so the fade has clearly begun and not ended when it is
    // stopped.
    EXPECT_GT(stopped, 55);
    EXPECT_LT(stopped, 255);
    harness.step(1.0);
    EXPECT_EQ(girl->getSlotOpacity("head"), stopped);
    girl->slotFadeOut("head", 1.0f);
    girl->slotFadeOut("body", 1.0f);
    girl->clearSlotFadeTo();
    EXPECT_EQ(girl->getSlotFadeCount(), 0u);
}

TEST_F(QelSkeletonSlots, PausedAnimationStillFadesButAFrozenFrameDoesNot) {
    girl->pauseAllAnimation();
    girl->slotFadeOut("head", 1.0f);
    harness.step(0.5);
    EXPECT_LT(girl->getSlotOpacity("head"), 200) << "fades run on the frame time";
    uint8_t now = girl->getSlotOpacity("head");
    // A frame of zero length moves no time on, so the running fade must not take a step.
    girl->update(0);
    EXPECT_EQ(girl->getSlotOpacity("head"), now);
}

}  // namespace
