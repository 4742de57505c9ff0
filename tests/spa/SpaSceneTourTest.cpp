// A headless tour of the spa: every page's tools used in order on the heroine, with a
// screenshot after each treatment (in spa-tour/ of the test's working folder).
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/2d/RenderTexture.h"
#include "game/makeover/MakeupGlobals.h"
#include "tests/spa/SpaSceneFixture.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Points of the spa face document.
const std::vector<engine::Vec2> kAcrossTheHair = {{180, 1000}, {560, 1000}, {200, 960}, {540, 960}};
const std::vector<engine::Vec2> kOverTheFace = {{300, 560}, {460, 560}, {300, 660},
                                                {460, 660}, {380, 740}, {380, 520}};

// Draw calls of one frame while foam and water run: the still interface is one picture
// while a tool works, and the menu's pictures share one texture.
constexpr int kFrameDrawCallBudget = 20;

class SpaSceneTour : public SpaSceneFixture {
protected:
    size_t children(QelLayer* layer) const {
        return layer != nullptr ? layer->getChildrenCount() : 0;
    }
    engine::Node* faceNode(const char* name) const {
        return spaFace->getFaceDocument()->getSubNode(name);
    }
};

TEST_F(SpaSceneTour, EveryToolOnTheHeroineInOrder) {
    ASSERT_NE(enterSpaScene(), nullptr);
    ASSERT_NE(spaFace, nullptr);
    ASSERT_EQ(spa->getScroll()->getItemCount(), P003::kPageCount);
    shot("arrival");

    // Page 1: a flower for the hair.
    harness->tap(toolCentre(0, "flower02"));
    harness->step(0.8);
    EXPECT_EQ(spa->getChosenFlower(), "02");
    EXPECT_TRUE(spa->getSceneJson()->getSubNode("flower02")->isVisible());
    shot("flower");

    // Page 2: shampoo lathered into the hair, then rinsed with the kettle.
    showPage(1);
    touchTool(1, "conditioner02");
    EXPECT_TRUE(spa->isHandMode());
    rub(kAcrossTheHair);
    const size_t lather = children(spaFace->getHairBubbleLayer());
    EXPECT_GT(lather, 20u);
    EXPECT_LE(lather, static_cast<size_t>(SpaFaceModel::kHairBubbleCap));
    shot("shampoo");
    useTool(1, "kettle_5", kAcrossTheHair);
    EXPECT_LT(children(spaFace->getHairBubbleLayer()), lather / 2) << "the kettle rinses the foam";
    shot("rinse-hair");

    // Page 3: conditioner worked in and showered off until the hair is washed, then kelp.
    showPage(2);
    EXPECT_EQ(children(spaFace->getHairBubbleLayer()), 0u) << "leaving the shampoo takes its foam";
    touchTool(2, "conditioner_close");
    rub(kAcrossTheHair);
    EXPECT_TRUE(spaFace->isConditionerUsed());
    EXPECT_GT(painted(RenderConditionerWater), 0.001);
    shot("conditioner");
    std::vector<engine::Vec2> longShower;
    for (int i = 0; i < 6; ++i)
        longShower.insert(longShower.end(), kAcrossTheHair.begin(), kAcrossTheHair.end());
    useTool(2, "showerNozzle", longShower, 10);
    EXPECT_EQ(spaFace->getHairStatus(), 2) << "the hair look changed";
    EXPECT_TRUE(faceNode("hair01")->isVisible());
    shot("washed-hair");
    useTool(2, "kelp", {{380, 650}});
    EXPECT_EQ(spaFace->getHairStatus(), 3);
    EXPECT_TRUE(faceNode("hair03")->isVisible());
    shot("kelp");

    // Page 4: cleansing foam on the face, showered off; the wet shower washes the soot.
    showPage(3);
    const double sooty = painted(RenderSoot);
    useTool(3, "facialCleanser", kOverTheFace);
    const size_t foam = children(spaFace->getBubbleLayer());
    EXPECT_GT(foam, 10u);
    EXPECT_LE(foam, static_cast<size_t>(SpaFaceModel::kFaceBubbleCap));
    shot("cleansing-foam");
    mostDrawCalls = 0;
    useTool(3, "showerNozzle", kOverTheFace, 20, 1.0);
    EXPECT_LT(children(spaFace->getBubbleLayer()), foam);
    EXPECT_GT(children(spaFace->getWaterLayer()), 0u);
    EXPECT_LT(painted(RenderSoot), sooty) << "the shower washes the soot away";
    const int rinseDrawCalls = mostDrawCalls;
    shot("rinse-face");

    // Page 5: steam, then the towel.
    showPage(4);
    useTool(4, "steamer", kOverTheFace);
    EXPECT_GT(children(spaFace->getWaterLayer()), 0u) << "steam leaves drops";
    shot("steam");
    useTool(4, "neat01", kOverTheFace, 20);
    EXPECT_LT(painted(RenderSoot), sooty * 0.05) << "washed and towelled, the face is clean";
    shot("towel");

    // Page 6: a mask from the first bowl.
    showPage(5);
    harness->tap(toolCentre(5, "bowl01"));
    harness->step(0.6);
    useTool(5, "brush01", kOverTheFace, 20);
    EXPECT_GT(painted(RenderFaceMask), 0.002);
    shot("mask");

    // Page 7: cucumber slices on both eyes.
    showPage(6);
    useTool(6, "cuke01", {{283, 598}});
    useTool(6, "cuke02", {{477, 598}});
    EXPECT_TRUE(spaFace->getCuke1()->isVisible());
    EXPECT_TRUE(spaFace->getCuke2()->isVisible()) << "cucumbers on the eyes";
    shot("cucumbers");

    // Page 8: the towel takes the mask off.
    showPage(7);
    const double masked = painted(RenderFaceMask);
    useTool(7, "neat02", kOverTheFace, 20);
    EXPECT_LT(painted(RenderFaceMask), masked);
    shot("mask-off");

    // Page 9: arriving takes the slices and the mask; tweezers pluck, the brush takes the pouches.
    showPage(8);
    harness->step(3.0);
    EXPECT_FALSE(spaFace->getCuke1()->isVisible());
    EXPECT_FALSE(spaFace->getCuke2()->isVisible());
    EXPECT_LT(painted(RenderFaceMask), 0.0001);
    std::vector<engine::Vec2> brow;
    for (const auto& hair : spaFace->getEyebrowHairs()) {
        brow.push_back(spaFace->getFaceDocument()->convertToNodeSpace(
            hair->getParent()->convertToWorldSpace(hair->getPosition())));
    }
    useTool(8, "tweezers", brow, 50);
    harness->step(1.0);
    const int standing = spaFace->countStandingEyebrowHairs();
    EXPECT_LT(standing, 12) << "hairs plucked";
    shot("plucked");
    const double pouches = painted(RenderEyePouch);
    useTool(8, "brush", {{300, 580}, {460, 580}, {300, 570}, {460, 570}}, 20);
    EXPECT_LT(painted(RenderEyePouch), pouches);
    shot("eye-cream");

    // Page 10: the soaking cream; the last page offers the next scene.
    showPage(9);
    useTool(9, "brush1", kOverTheFace, 20);
    harness->step(2.5);
    EXPECT_EQ(spaFace->getActionByTag(SpaFaceModel::kCreamFadeTag), nullptr)
        << "the cream soaked in";
    shot("cream");
    if (spa->getNextButton() != nullptr) EXPECT_TRUE(spa->getNextButton()->isVisible());

    std::printf(
        "spa tour: 60 simulated frames per second; at most %d draw calls in a frame while "
        "foam and water run\n",
        rinseDrawCalls);
    EXPECT_LE(rinseDrawCalls, kFrameDrawCallBudget);
    EXPECT_TRUE(g_makeUpVector.empty()) << "nothing of the spa is handed on";
}

}  // namespace
