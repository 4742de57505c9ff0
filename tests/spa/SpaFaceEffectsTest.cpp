// Water, foam, hair looks, plucking and cucumbers of the spa face.
#include <gtest/gtest.h>

#include "engine/2d/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "tests/spa/SpaFaceFixture.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Inside the face foam area, the hair foam area and the water layer all at once is not
// possible; these points each lie inside the one they are named after.
const engine::Vec2 kCheek(380.0f, 600.0f);
const engine::Vec2 kHairTop(380.0f, 1000.0f);
// Foam and water calls must refuse this point and leave their layers' counts as they were.
const engine::Vec2 kOutside(40.0f, 40.0f);

// The cases use advanceMillis to get past the face's time gates, and harness steps to let running
// actions play out.
class SpaFaceEffects : public SpaFaceFixture {
protected:
    // Tells what is shown, whereas areEyesOpenNow gives the face's own state. A missing node
    // counts as not closed.
    bool eyesShownClosed() const {
        engine::Node* closed = spa->getFaceDocument()->getSubNode("eyeClose");
        return closed != nullptr && closed->isVisible();
    }
};

TEST_F(SpaFaceEffects, StartsDirtyWithTheUnwashedHairAndHiddenSlices) {
    // Status 1 goes with the picture hair02. Later cases reach 2 by washing with conditioner and
    // set 3 for the finished look.
    EXPECT_EQ(spa->getHairStatus(), 1);
    EXPECT_TRUE(spa->getFaceDocument()->getSubNode("hair02")->isVisible());
    EXPECT_FALSE(spa->getFaceDocument()->getSubNode("hair01")->isVisible());
    EXPECT_FALSE(spa->getCuke1()->isVisible());
    EXPECT_FALSE(spa->getCuke2()->isVisible());
    EXPECT_EQ(spa->countStandingEyebrowHairs(), 16);
    auto soot = picture(spa->getRenderByType(RenderSoot));
    auto mask = picture(spa->getRenderByType(RenderFaceMask));
    ASSERT_TRUE(soot && mask);
    EXPECT_GT(opaqueCount(*soot, 10), 1000) << "the face starts sooty";
    EXPECT_EQ(opaqueCount(*mask, 10), 0);
}

TEST_F(SpaFaceEffects, WaterDropsAreGatedAndCapped) {
    spa->addWater(at(kCheek), 2.0f);
    EXPECT_EQ(spa->getWaterLayer()->getChildrenCount(), 1u);
    // The gate is 800 ms, so 500 is too early for another drop.
    advanceMillis(500);
    spa->addWater(at(kCheek), 2.0f);
    EXPECT_EQ(spa->getWaterLayer()->getChildrenCount(), 1u) << "a second drop within 800 ms";
    // The first turn comes 1300 ms after the accepted drop, the later ones exactly 800 ms after
    // the last, which is enough. Three more drops make four.
    for (int i = 0; i < 3; ++i) {
        advanceMillis(800);
        spa->addWater(at(kCheek + engine::Vec2(20.0f * i, 0.0f)), 5.0f);
    }
    EXPECT_EQ(spa->getWaterLayer()->getChildrenCount(), 4u);
    // The gate is open again, so only the cap of four can refuse the next drop.
    advanceMillis(800);
    spa->addWater(at(kCheek), 5.0f);
    EXPECT_EQ(spa->getWaterLayer()->getChildrenCount(), 4u) << "a fifth drop while four run";
    advanceMillis(800);
    // A touch outside must change nothing, whether it adds a drop or wipes one.
    spa->addWater(at(kOutside), 5.0f);
    spa->removeWater(at(kOutside));
    EXPECT_EQ(spa->getWaterLayer()->getChildrenCount(), 4u);
    // A towel over the drops dries them.
    advanceMillis(20);
    spa->removeWater(at(kCheek + engine::Vec2(20.0f, -10.0f)));
    harness->step(0.5);
    // Only a drop in the count is required, not a number, since the drops may have run some way
    // before the wipe.
    EXPECT_LT(spa->getWaterLayer()->getChildrenCount(), 4u);
    harness->step(6.0);
    EXPECT_EQ(spa->getWaterLayer()->getChildrenCount(), 0u) << "drops run down and go";
}

TEST_F(SpaFaceEffects, RandomDropsAreAddedOnlyWhileFewAreRunning) {
    // The count is tested before adding, not after: 0 grows to 3, 3 still grows to 6, and 6 is
    // refused. The calls follow each other without a pause, so the 800 ms gate does not hold here.
    spa->addWaterRandom(3);
    EXPECT_EQ(spa->getWaterLayer()->getChildrenCount(), 3u);
    spa->addWaterRandom(3);
    EXPECT_EQ(spa->getWaterLayer()->getChildrenCount(), 6u)
        << "three drops are not more than three";
    spa->addWaterRandom(3);
    EXPECT_EQ(spa->getWaterLayer()->getChildrenCount(), 6u);
}

// A frantic finger: every event a few milliseconds after the last, far more than the caps.
TEST_F(SpaFaceEffects, FoamNeverExceedsItsCapsUnderAFranticDrag) {
    struct Case {
        const char* what;
        engine::Vec2 start;
        QelLayer* layer;
        size_t cap;
        bool hair;
    };
    // Hair foam needs a shampoo number; without it the hair case would stay at zero bubbles.
    spa->setHairBubbleNumber("02");
    const Case cases[] = {
        {"face", kCheek, spa->getBubbleLayer(), SpaFaceModel::kFaceBubbleCap, false},
        {"hair", kHairTop, spa->getHairBubbleLayer(), SpaFaceModel::kHairBubbleCap, true},
    };
    for (const Case& c : cases) {
        // The highest count over the whole drag, so going over the cap for a single move is caught
        // even if foam disappears later.
        size_t most = 0;
        for (int i = 0; i < 10000; ++i) {
            // Moves x from -60 to 57 and y from -32 to 32 around the start. The periods 40 and 17
            // share no factor, so a place comes back only after 680 moves.
            const engine::Vec2 wiggle(static_cast<float>(i % 40) * 3.0f - 60.0f,
                                      static_cast<float>(i % 17) * 4.0f - 32.0f);
            // At 7 ms a move, the 10000 moves span 70 s of clock time.
            advanceMillis(7);
            if (c.hair) {
                spa->addHairBubble(at(c.start + wiggle));
            } else {
                spa->addBubble(at(c.start + wiggle));
            }
            // One frame for every 50 moves, so actions advance while touches far outnumber frames.
            if (i % 50 == 0) harness->stepFrames(1);
            most = std::max(most, c.layer->getChildrenCount());
        }
        EXPECT_EQ(most, c.cap) << c.what << " foam fills up to its cap and no further";
        EXPECT_FALSE(spa->areEyesOpenNow()) << c.what;
    }
}

TEST_F(SpaFaceEffects, FoamNeedsItsAreaAndHairFoamAShampoo) {
    spa->addBubble(at(kOutside));
    EXPECT_EQ(spa->getBubbleLayer()->getChildrenCount(), 0u);
    // The same point is accepted further down once a number is set, so the missing shampoo is the
    // only cause of this refusal.
    spa->addHairBubble(at(kHairTop));
    EXPECT_EQ(spa->getHairBubbleLayer()->getChildrenCount(), 0u) << "no shampoo picked up";
    spa->setHairBubbleNumber("03");
    advanceMillis(20);
    spa->addHairBubble(at(kHairTop));
    ASSERT_EQ(spa->getHairBubbleLayer()->getChildrenCount(), 1u);
    auto* bubble = dynamic_cast<QelSprite*>(spa->getHairBubbleLayer()->getChildren().front());
    ASSERT_NE(bubble, nullptr);
    // The shampoo number becomes part of the picture name: "03" gives bubble003.png.
    EXPECT_EQ(bubble->getSpriteFileName(), "game/03_spa/01_washHair/bubble003.png");
}

TEST_F(SpaFaceEffects, RinsingFoamAwayOpensTheEyes) {
    // Lays foam over a stretch of 40 beginning at the cheek. A single rinse at that beginning has
    // to clear all of it.
    for (int i = 0; i < 5; ++i) {
        advanceMillis(25);
        spa->addBubble(at(kCheek + engine::Vec2(10.0f * i, 0.0f)));
    }
    // Closes the eyes explicitly, so that their opening later can be put down to rinsing.
    spa->eyeClose();
    EXPECT_FALSE(spa->areEyesOpenNow());
    advanceMillis(100);
    spa->removeBubble(at(kCheek));
    harness->step(0.5);
    EXPECT_EQ(spa->getBubbleLayer()->getChildrenCount(), 0u);
    EXPECT_FALSE(spa->areEyesOpenNow()) << "the eyes open on the next rinse";
    advanceMillis(100);
    // The first rinse still had foam to remove. This one meets an empty layer, and that is what
    // opens the eyes.
    spa->removeBubble(at(kCheek));
    EXPECT_TRUE(spa->areEyesOpenNow());
    spa->eyeOpen();
    EXPECT_FALSE(eyesShownClosed());
}

TEST_F(SpaFaceEffects, TwoHundredConditionerMovesWashTheHair) {
    // 250 moves are more than the 200 that suffice later, so moves without conditioner must not be
    // counted at all.
    for (int i = 0; i < 250; ++i) spa->hairChange(at(kHairTop));
    EXPECT_EQ(spa->getHairStatus(), 1) << "without the conditioner nothing changes";
    EXPECT_FLOAT_EQ(spa->getHairChangeProgress(), 0.0f);
    spa->setUsedConditioner(true);
    // Stops one move short. The washed look is nearly opaque by now, as a linear fade at 199/200
    // of 255 would be about 253, yet the status must not change early.
    for (int i = 0; i < 199; ++i) spa->hairChange(at(kHairTop));
    EXPECT_EQ(spa->getHairStatus(), 1);
    EXPECT_TRUE(spa->getFaceDocument()->getSubNode("hair01")->isVisible());
    EXPECT_GT(spa->getFaceDocument()->getSubNode("hair01")->getOpacity(), 240);
    // Move 200 changes the status and uses up the conditioner in the same call.
    spa->hairChange(at(kHairTop));
    EXPECT_EQ(spa->getHairStatus(), 2);
    EXPECT_FALSE(spa->isConditionerUsed());
    // The old look is checked only after this step, which gives it time to disappear.
    harness->step(0.6);
    EXPECT_FALSE(spa->getFaceDocument()->getSubNode("hair02")->isVisible());
}

TEST_F(SpaFaceEffects, TheFinishedLookClearsTheConditionerWater) {
    engine::RenderTexture* water = spa->getRenderByType(RenderConditionerWater);
    ASSERT_NE(water, nullptr);
    // Fills the whole target with opaque white, so a count of zero afterwards can only come from
    // clearing it.
    water->beginWithClear(1, 1, 1, 1);
    water->end();
    spa->setHairStatus(3);
    // A frame has to run so that queued drawing reaches the texture before it is read back.
    harness->stepFrames(1);
    auto image = picture(water);
    ASSERT_TRUE(image);
    EXPECT_EQ(opaqueCount(*image, 0), 0);
    EXPECT_TRUE(spa->getHair3()->isVisible());
    EXPECT_FALSE(spa->getFaceDocument()->getSubNode("hair02")->isVisible());
}

TEST_F(SpaFaceEffects, PluckingIsOneHairAtATimeAndEveryHairLeavesACleanBrow) {
    const std::vector<engine::RefPtr<engine::Node>>& hairs = spa->getEyebrowHairs();
    ASSERT_EQ(hairs.size(), 16u);
    // Takes a hair's place from its parent through world space into the face document, the space
    // in which the other touch points are given.
    auto hairPoint = [this](engine::Node* hair) {
        return spa->getFaceDocument()->convertToNodeSpace(
            hair->getParent()->convertToWorldSpace(hair->getPosition()));
    };
    bool plucked = false;
    advanceMillis(800);
    // Nothing is within reach here, but the miss still counts as an attempt and starts the wait.
    spa->removeEyebrow(at({40.0f, 40.0f}), plucked);
    EXPECT_FALSE(plucked);
    advanceMillis(500);
    // A hair is in reach this time, so only the wait can refuse. After 800 ms the same hair comes
    // out in the loop.
    spa->removeEyebrow(at(hairPoint(hairs[0].get())), plucked);
    EXPECT_FALSE(plucked) << "a second attempt 500 ms after a miss";
    for (const auto& hair : hairs) {
        advanceMillis(800);
        // Reset each time, so a true left by the previous hair cannot pass for this one.
        plucked = false;
        spa->removeEyebrow(at(hairPoint(hair.get())), plucked);
        EXPECT_TRUE(plucked) << hair->getName();
    }
    // Plucked hairs need time to leave before their visibility is checked.
    harness->step(1.0);
    EXPECT_EQ(spa->countStandingEyebrowHairs(), 0);
    for (const auto& hair : hairs) EXPECT_FALSE(hair->isVisible()) << hair->getName();
    advanceMillis(800);
    plucked = false;
    spa->removeEyebrow(at(hairPoint(hairs[3].get())), plucked);
    EXPECT_FALSE(plucked) << "a clean brow has nothing left to pluck";
}

TEST_F(SpaFaceEffects, ASliceTakenOffTheEyeFallsAndComesBackToItsTray) {
    QelSprite* tray = QelSprite::create("game/03_spa/00_face/cukeTake01.png", true);
    ASSERT_NE(tray, nullptr);
    tray->setPosition(600.0f, 100.0f);
    // Position and scale are saved while the tray is at rest; the returning slice is checked
    // against these values.
    tray->saveCurrentPosition();
    tray->saveCurrentScale();
    tray->setVisible(false);
    scene->addChild(tray);
    spa->restoreCukeObject(spa->getCuke1(), nullptr, true);
    spa->getCuke1()->setVisible(true);
    // Ties the tray to the first slice, so taking that slice off brings back this object.
    spa->setCuke1Object(tray);
    spa->removeCuke(at(centreOf("cuke02")));
    EXPECT_TRUE(spa->getCuke1()->isVisible()) << "too far from the first slice";
    spa->removeCuke(at(centreOf("cuke01")));
    EXPECT_FALSE(spa->getCuke1()->isVisible());
    // Gives the slice time to fall and the tray to reappear, now showing cuke01.png instead of the
    // cukeTake01.png it was created with.
    harness->step(3.0);
    EXPECT_TRUE(tray->isVisible());
    EXPECT_EQ(tray->getSpriteFileName(), "game/03_spa/00_face/cuke01.png");
    EXPECT_EQ(tray->getPosition(), engine::Vec2(600.0f, 100.0f));
    EXPECT_FLOAT_EQ(tray->getScale(), 1.0f);
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "the falling copy is gone";
}

TEST_F(SpaFaceEffects, HoldingAWetToolStillKeepsWashingUnderIt) {
    spa->clearRenderData();
    spa->setBeClearedRender(RenderSoot, RenderNone);
    spa->setCanvasPen("pen/solid_brush.png", engine::Vec2::ZERO, 0.01f);
    spa->setWashModeEnable(true);
    spa->doCanvasTouchBegan(at(kCheek));
    // Moves to the place already touched, so the finger does not travel and any further washing
    // comes from holding.
    spa->doCanvasTouchMoved(at(kCheek));
    // Read after the touch has had its first effect, so the comparison covers only the second of
    // holding.
    auto before = picture(spa->getRenderByType(RenderSoot));
    harness->step(1.0);
    auto after = picture(spa->getRenderByType(RenderSoot));
    ASSERT_TRUE(before && after);
    EXPECT_LT(alphaSum(*after), alphaSum(*before)) << "the brush keeps soaking the dirt away";
    spa->setWashModeEnable(false);
    // Turning wash mode off has to park the brush far outside the face, where it no longer touches
    // the dirt.
    EXPECT_EQ(spa->getWashBrush()->getPosition(), engine::Vec2(-1000.0f, -1000.0f));
    spa->doCanvasTouchEnded(at(kCheek));
}

}  // namespace
