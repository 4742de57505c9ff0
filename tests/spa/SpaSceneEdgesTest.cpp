// The spa scene's edges: loops that must stop, leaving mid-treatment, the page changes and the
// cucumber slots.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/makeover/MakeupGlobals.h"
#include "tests/spa/SpaSceneFixture.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// In face document space, so it has to go through onFace before it is used as a touch.
const engine::Vec2 kCheek(380.0f, 600.0f);

class SpaSceneEdges : public SpaSceneFixture {
protected:
    // Down on a tool, held until it is picked up, then carried onto the cheek; still held.
    void pickOntoCheek(int page, const std::string& name) {
        const engine::Vec2 start = toolCentre(page, name);
        harness->touchDown(0, start);
        harness->step(0.25);
        for (int k = 1; k <= 20; ++k) {
            harness->touchMove(0, start + (onFace(kCheek) - start) * (k / 20.0f));
            harness->stepFrames(1);
        }
    }
    size_t foam() const { return spaFace->getBubbleLayer()->getChildrenCount(); }
};

TEST_F(SpaSceneEdges, LoopingSoundsStopWhenTheToolIsLifted) {
    ASSERT_NE(enterSpaScene(), nullptr);
    struct Case {
        int page;
        const char* tool;
        const char* sound;
    };
    // Each tool is listed with the page it lies on and the loop it plays while it works.
    const Case cases[] = {
        {1, "kettle_5", "Spa:spa_003"},
        {4, "steamer", "Spa:spa_005"},
        {3, "facialCleanser", "Spa:spa_004"},
    };
    for (const Case& c : cases) {
        showPage(c.page);
        pickOntoCheek(c.page, c.tool);
        EXPECT_TRUE(isPlaying(c.sound)) << c.tool << " plays while it works";
        // The sound must be gone within two frames of the lift, well before the tool has had its
        // half second to settle for the next case.
        harness->touchUp(0, onFace(kCheek));
        harness->stepFrames(2);
        EXPECT_FALSE(isPlaying(c.sound)) << c.tool << " is silent once put down";
        EXPECT_TRUE(spa->getLoopSoundKey().empty());
        harness->step(0.5);
    }
}

// Leaves the scene with the cleanser still in hand and foam on the face, then enters again and
// checks that nothing came along: foam, water, soot, hair, eyes, hand mode, page or the global
// makeup list.
TEST_F(SpaSceneEdges, LeavingMidTreatmentAndComingBackStartsClean) {
    ASSERT_NE(enterSpaScene(), nullptr);
    // Measured on the untouched face of the first visit, as the yardstick for the second.
    const double cleanSoot = painted(RenderSoot);
    showPage(1);
    pickOntoCheek(1, "kettle_5");
    ASSERT_TRUE(isPlaying("Spa:spa_003"));
    harness->touchUp(0, onFace(kCheek));
    showPage(3);
    // The cleanser is still on the face when the player leaves.
    pickOntoCheek(3, "facialCleanser");
    for (int i = 0; i < 30; ++i) {
        // The offset runs from 0 to 72 in steps of 8 and then starts over, so 30 frames sweep the
        // cheek three times and leave foam.
        harness->touchMove(0,
                           onFace(kCheek + engine::Vec2(static_cast<float>(i % 10) * 8.0f, 0.0f)));
        harness->stepFrames(1);
    }
    ASSERT_GT(foam(), 0u);
    // Kept from the old scene because the finger stays down across the change. It is lifted only
    // after the scene has gone, and that late lift must do no harm.
    const engine::Vec2 finger = onFace(kCheek);
    harness->runScene(engine::Scene::create());
    harness->stepFrames(2);
    EXPECT_FALSE(isPlaying("Spa:spa_004")) << "the scene's end silences the tool";
    harness->touchUp(0, finger);

    ASSERT_NE(enterSpaScene(), nullptr);
    EXPECT_EQ(foam(), 0u);
    EXPECT_EQ(spaFace->getHairBubbleLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(spaFace->getWaterLayer()->getChildrenCount(), 0u);
    EXPECT_NEAR(painted(RenderSoot), cleanSoot, 0.001) << "the face is as dirty as at first";
    EXPECT_EQ(spaFace->getHairStatus(), 1);
    EXPECT_TRUE(spaFace->areEyesOpenNow());
    EXPECT_FALSE(spa->isHandMode());
    EXPECT_EQ(spa->getCurrentPage(), 0);
    EXPECT_TRUE(g_makeUpVector.empty()) << "nothing of the spa is handed on";
}

// The steamer is never put down here, so only the end of the scene can stop its loop.
TEST_F(SpaSceneEdges, TheSceneEndSilencesAToolStillInTheHand) {
    ASSERT_NE(enterSpaScene(), nullptr);
    showPage(4);
    pickOntoCheek(4, "steamer");
    ASSERT_TRUE(isPlaying("Spa:spa_005"));
    const engine::Vec2 finger = onFace(kCheek);
    harness->runScene(engine::Scene::create());
    harness->stepFrames(2);
    EXPECT_FALSE(isPlaying("Spa:spa_005"));
    harness->touchUp(0, finger);
}

TEST_F(SpaSceneEdges, TheHeroineComesCloseForTheTreatmentsAndStepsBackForTheFlowers) {
    ASSERT_NE(enterSpaScene(), nullptr);
    QelLayerJson* girl = spaFace->getFaceDocument();
    const float far = girl->getScale();
    showPage(2);
    // Dividing by 0.6 makes her about 1.67 times as large; a far scale of 0.6 would become 1.
    EXPECT_NEAR(girl->getScale(), far / 0.6f, 0.01f);
    // While close she is drawn in front of her saved place in the order; going back to page 0 has
    // to restore both scale and order.
    EXPECT_GT(spaFace->getLocalZOrder(), girl->getSavedZOrder());
    showPage(0);
    EXPECT_NEAR(girl->getScale(), far, 0.01f);
    EXPECT_EQ(spaFace->getLocalZOrder(), girl->getSavedZOrder());
}

// The first touch takes the bottle up, hides it on the page and sets the bubble number. The second
// has to undo all three and not count as the start of another wash.
TEST_F(SpaSceneEdges, TouchingTheShampooInUseOnlyPutsItBack) {
    ASSERT_NE(enterSpaScene(), nullptr);
    showPage(1);
    touchTool(1, "conditioner01");
    ASSERT_TRUE(spa->isHandMode());
    EXPECT_FALSE(spa->getScrollItemByKey(1, "conditioner01")->isVisible());
    EXPECT_EQ(spaFace->getHairBubbleNumber(), "01");
    touchTool(1, "conditioner01");
    EXPECT_FALSE(spa->isHandMode());
    EXPECT_TRUE(spa->getScrollItemByKey(1, "conditioner01")->isVisible());
    EXPECT_TRUE(spaFace->getHairBubbleNumber().empty()) << "no new wash starts";
}

TEST_F(SpaSceneEdges, SteamLeavesThreeDropsWhenTheSteamerIsPutDown) {
    ASSERT_NE(enterSpaScene(), nullptr);
    showPage(4);
    // Held still until the drops of the steaming have run off.
    useTool(4, "steamer", {kCheek}, 20, 2.6);
    // Read half a second after the lift, since useTool waits that long, so the three drops must
    // still be there then.
    EXPECT_EQ(spaFace->getWaterLayer()->getChildrenCount(), 3u);
}

// Follows a slice through its outcomes: dropped away from the eyes, laid on one, pushed off by the
// other slice, and taken off by a page change. Each time the slice has to come back visible, and
// the first one exactly to where it started.
TEST_F(SpaSceneEdges, CucumberSlicesFindTheirEyesOrFallBack) {
    ASSERT_NE(enterSpaScene(), nullptr);
    showPage(6);
    engine::Node* first = spa->getScrollItemByKey(6, "cuke01");
    engine::Node* second = spa->getScrollItemByKey(6, "cuke02");
    const engine::Vec2 firstHome = first->getPosition();
    // Far above the eyes, which the later drops reach at a height of 598, so neither slot may take
    // the slice.
    useTool(6, "cuke01", {{380.0f, 900.0f}});
    EXPECT_FALSE(spaFace->getCuke1()->isVisible());
    EXPECT_FALSE(spaFace->getCuke2()->isVisible());
    harness->step(2.5);
    EXPECT_TRUE(first->isVisible()) << "a slice dropped away from the eyes falls back to its plate";
    EXPECT_EQ(first->getPosition(), firstHome);

    useTool(6, "cuke01", {{283.0f, 598.0f}});
    ASSERT_TRUE(spaFace->getCuke1()->isVisible());
    EXPECT_FALSE(first->isVisible());
    // Dropped on the very same point, so the slot stays filled and only the object it remembers
    // changes.
    useTool(6, "cuke02", {{283.0f, 598.0f}});
    EXPECT_TRUE(spaFace->getCuke1()->isVisible());
    EXPECT_EQ(spaFace->getCuke1Object(), second) << "the second slice takes the slot";
    harness->step(2.5);
    EXPECT_TRUE(first->isVisible()) << "the first one went back to its plate";
    EXPECT_EQ(first->getPosition(), firstHome);

    showPage(8);
    harness->step(2.5);
    EXPECT_FALSE(spaFace->getCuke1()->isVisible()) << "the tweezers page takes the slices off";
    EXPECT_TRUE(second->isVisible());
}

// A real finger never rests: it goes down on the kettle and moves on every frame after. The
// kettle still tips over as it is taken up.
TEST_F(SpaSceneEdges, AFingerThatNeverRestsStillTipsTheKettle) {
    ASSERT_NE(enterSpaScene(), nullptr);
    showPage(1);
    engine::Vec2 finger = toolCentre(1, "kettle_5");
    harness->touchDown(0, finger);
    harness->stepFrames(1);
    // Forty moves of 6 carry the finger 240 units up in two thirds of a second, with only one
    // frame between the touch and the first move, so no pause helps the pickup.
    for (int k = 0; k < 40; ++k) {
        finger += engine::Vec2(0.0f, 6.0f);
        harness->touchMove(0, finger);
        harness->stepFrames(1);
    }
    engine::Node* kettle = spa->getDraggedTool();
    ASSERT_NE(kettle, nullptr) << "the kettle was taken up";
    EXPECT_NEAR(kettle->getRotation(), 15.0f, 0.5f) << "the kettle did not tip";
    harness->touchUp(0, finger);
    harness->step(0.5);
}

}  // namespace
