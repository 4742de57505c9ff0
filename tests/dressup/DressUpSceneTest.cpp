/*
 * Drives the whole dress-up scene: category buttons open and close lists, items chosen from them
 * change the global outfit numbers, and the model's slots and skin must follow. Choices call the
 * scene's click handlers directly, while the jewellery test taps nodes through the harness. Menus
 * and lists move over time, so the clock is stepped before their final state is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/P005.h"
#include "game/dressup/OutfitGlobals.h"
#include "spine/Skeleton.h"
#include "spine/Skin.h"
#include "tests/dressup/DressUpFixture.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelScrollItem.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

using dressup_test::slotPicture;

namespace {

class DressUpScene : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        // These two are static and outlive a scene, so without a reset the order of the tests
        // would change the results. They are set before the scene is created, so that it starts
        // from them.
        P005::s_isScrollFirstRun.fill(true);
        P005::s_chooseCounter = 0;
        scene = static_cast<P005*>(P005::createSceneNode(nullptr));
        ASSERT_NE(scene, nullptr);
        runInScene(scene);
        harness.step(1.0);
    }
    // Chooses the item named `name` of a list as a finger would.
    void choose(P005::ScrollType type, const std::string& name) {
        QelScrollLayer* list = scene->getList(type);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->getItemCount(); ++i) {
            engine::Node* item = list->getItem(i)->getContentNode();
            if (item->getName() == name) {
                // The handler gets the item's content node, the one that carries the name, and not
                // the list entry around it.
                scene->doItemClick(item, type);
                return;
            }
        }
        FAIL() << "no item " << name;
    }
    void open(const char* word) {
        QelButton* button = scene->getCategoryButton(word);
        ASSERT_NE(button, nullptr) << word;
        QelTouchEvent touch;
        scene->doButtonClick(button, &touch);
        // Leaves time for an open list to close and for the next to open, at about 0.3 seconds a
        // movement.
        harness.step(1.5);
    }

    P005* scene = nullptr;
};

TEST_F(DressUpScene, EveryListShowsItsThumbnails) {
    struct Count {
        P005::ScrollType type;
        int items;
    };
    const Count counts[] = {
        {P005::ScrollHair, 3},    {P005::ScrollHairColor, 3}, {P005::ScrollTiara, 15},
        {P005::ScrollWaist, 20},  {P005::ScrollPants, 20},    {P005::ScrollDress, 20},
        {P005::ScrollCoat, 15},   {P005::ScrollShoes, 8},     {P005::ScrollNecklace, 8},
        {P005::ScrollEarings, 8}, {P005::ScrollBracelet, 8},  {P005::ScrollProp, 18}};
    for (const Count& count : counts) {
        QelScrollLayer* list = scene->getList(count.type);
        ASSERT_NE(list, nullptr) << P005::categoryWord(count.type);
        EXPECT_EQ(list->getItemCount(), count.items) << P005::categoryWord(count.type);
        // Dyes are numbered from "00" and the other lists from "01".
        EXPECT_EQ(list->getItem(0)->getContentNode()->getName(),
                  count.type == P005::ScrollHairColor ? "00" : "01");
    }
    EXPECT_TRUE(missingFiles().empty()) << missingFiles().front();
}

TEST_F(DressUpScene, ACategoryButtonOpensItsListAndClosesItAgain) {
    // The menu's resting place is read before anything opens; open means shifted left of it by
    // kMenuSlide, and closed means back on it.
    const float saved = scene->getBottomMenu()->getSavedPosition().x;
    open("coat");
    EXPECT_EQ(scene->getOpenCategory(), "coat");
    EXPECT_EQ(scene->getShownList(), scene->getList(P005::ScrollCoat));
    EXPECT_TRUE(scene->getList(P005::ScrollCoat)->isVisible());
    EXPECT_NEAR(scene->getBottomMenu()->getPositionX(), saved - P005::kMenuSlide, 0.5f);
    open("shoes");
    EXPECT_FALSE(scene->getList(P005::ScrollCoat)->isVisible());
    EXPECT_TRUE(scene->getList(P005::ScrollShoes)->isVisible());
    // The same button a second time closes its list, while another category's button swaps the
    // lists.
    open("shoes");
    EXPECT_TRUE(scene->getOpenCategory().empty());
    EXPECT_NEAR(scene->getBottomMenu()->getPositionX(), saved, 0.5f);
}

TEST_F(DressUpScene, ADressRemovesTopAndBottomsAndATopPutsTheBottomsBack) {
    // The scene is already built, so these only change the numbers and not what the model wears.
    // They give the dress something to empty.
    g_flagWaist = "05";
    g_flagPants = "02";
    choose(P005::ScrollDress, "03");
    EXPECT_EQ(g_flagDress, "03");
    EXPECT_TRUE(g_flagWaist.empty());
    EXPECT_TRUE(g_flagPants.empty());
    QelSkeletonAnimation* model = scene->getModelSkeleton();
    EXPECT_EQ(slotPicture(model, "bottoms01"), "base/none.png");

    choose(P005::ScrollWaist, "07");
    EXPECT_TRUE(g_flagDress.empty());
    EXPECT_EQ(g_flagWaist, "07");
    // The earlier "02" was lost when the dress was chosen, so the top brings back the first
    // bottoms and not the former ones.
    EXPECT_EQ(g_flagPants, "01");
    EXPECT_EQ(slotPicture(model, "body01"), "base/none.png");
    EXPECT_EQ(slotPicture(model, "bottoms01"),
              "game/05_dressUp/part/bottoms/cloth01_bottoms01.png");
    EXPECT_EQ(slotPicture(model, "armlx01"),
              "game/05_dressUp/part/clothes/armlx01/cloth07_armlx01.png");
}

TEST_F(DressUpScene, AHairStyleDropsTheDyeAndOpensTheDyeList) {
    choose(P005::ScrollHairColor, "02");
    EXPECT_EQ(g_flagHairDye, "02");
    // The hair is still the first style, so dye 02 gives hairStyle001_002.
    EXPECT_EQ(scene->getModelSkeleton()->getSkeleton().getSkin()->getName(), "hairStyle001_002");
    choose(P005::ScrollHair, "03");
    harness.step(1.5);
    EXPECT_EQ(g_flagHair, "03");
    EXPECT_TRUE(g_flagHairDye.empty());
    // Without a dye the skin is named by the style alone.
    EXPECT_EQ(scene->getModelSkeleton()->getSkeleton().getSkin()->getName(), "003");
    // Nothing opened this list in the test; choosing a style does it.
    EXPECT_EQ(scene->getShownList(), scene->getList(P005::ScrollHairColor));
    choose(P005::ScrollHairColor, "01");
    EXPECT_EQ(scene->getModelSkeleton()->getSkeleton().getSkin()->getName(), "hairStyle003_001");
}

TEST_F(DressUpScene, EveryFifthChoiceStartsTheCountAgain) {
    // The counter runs 1, 2, 3, 4 and goes back to 0 on the fifth and tenth choice. Choosing the
    // same shoes again counts too.
    for (int choice = 1; choice <= 10; ++choice) {
        choose(P005::ScrollShoes, "02");
        EXPECT_EQ(P005::s_chooseCounter, choice % 5) << "choice " << choice;
    }
}

TEST_F(DressUpScene, ResetDressesTheFirstLookAgain) {
    choose(P005::ScrollCoat, "05");
    choose(P005::ScrollProp, "14");
    scene->resetGame();
    // For coat and prop "01" is the empty item, hence the empty pictures below; for the top it is
    // the first garment.
    EXPECT_EQ(g_flagCoat, "01");
    EXPECT_EQ(g_flagProp, "01");
    EXPECT_EQ(g_flagWaist, "01");
    EXPECT_EQ(slotPicture(scene->getModelSkeleton(), "body04"), "base/none.png");
    EXPECT_EQ(slotPicture(scene->getModelSkeleton(), "props01"), "base/none.png");
}

}  // namespace

namespace {

TEST_F(DressUpScene, TheJewelleryPageSlidesInAndOpensTheTiaras) {
    open("coat");
    ASSERT_TRUE(harness.tapNode("jewelryUI"));
    // The open list closes first (0.3 s), then the pages slide (0.3 s).
    harness.step(0.2);
    EXPECT_TRUE(scene->getOpenCategory().empty());
    // Now 1.2 seconds have passed, twice the 0.6 that the two movements take, so the pages are at
    // rest.
    harness.step(1.0);
    QelLayer* pageTwo = dynamic_cast<QelLayer*>(harness.findNode("page02"));
    QelLayer* pageOne = dynamic_cast<QelLayer*>(harness.findNode("page01"));
    ASSERT_NE(pageTwo, nullptr);
    ASSERT_NE(pageOne, nullptr);
    EXPECT_TRUE(pageTwo->isVisible());
    EXPECT_FALSE(pageOne->isVisible());
    EXPECT_NEAR(pageTwo->getPositionX(), pageTwo->getSavedPosition().x, 0.5f);
    EXPECT_EQ(scene->getOpenCategory(), "tiara");
    // Going back opens the hair list and not the coat list that was open before.
    ASSERT_TRUE(harness.tapNode("backUI"));
    harness.step(1.5);
    EXPECT_TRUE(pageOne->isVisible());
    EXPECT_FALSE(pageTwo->isVisible());
    EXPECT_EQ(scene->getOpenCategory(), "hair");
}

}  // namespace
