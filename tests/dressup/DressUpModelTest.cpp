/*
 * Builds the heroine's model without the dress-up scene around it and checks which picture each
 * slot of the skeleton shows. The outfit lives in global item numbers: building a model scene
 * reads them and dresses the skeleton, while the change methods dress a model that already stands.
 * Tests therefore set the globals before building, or call a change method after it, and then
 * compare slot pictures.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/dressup/OutfitRules.h"
#include "spine/Skeleton.h"
#include "spine/Skin.h"
#include "spine/Slot.h"
#include "tests/dressup/DressUpFixture.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

using dressup_test::ModelScene;
using dressup_test::slotPicture;

namespace {

// The picture of a slot that is deliberately empty. It differs from the "" that slotPicture gives
// for a slot with nothing attached, so a comparison with it also proves that the slot exists.
const char* const kNone = "base/none.png";

std::string part(const std::string& rest) {
    return std::string(OutfitRules::kPartFolder) + rest;
}

class DressUpModel : public DressUpFixture {
protected:
    ModelScene* build() { return runModelScene(); }
    static QelSkeletonAnimation* modelOf(ModelScene* scene) { return scene->getModel(); }
    // Every outfit slot's picture.
    static std::map<std::string, std::string> look(QelSkeletonAnimation* model) {
        using C = OutfitCategory;
        // Keyed by slot name, so two looks can be compared as a whole with one equality check.
        std::map<std::string, std::string> pictures;
        for (C category : {C::Waist, C::Pants, C::Dress, C::Coat, C::Shoes, C::Tiara, C::Necklace,
                           C::Earings, C::Bracelet, C::Prop}) {
            for (const std::string& slot : OutfitRules::slotsOf(category)) {
                pictures[slot] = slotPicture(model, slot.c_str());
            }
        }
        return pictures;
    }
};

TEST_F(DressUpModel, TheRigHasEverySlotWithAPlacementBoxAndTheHairSkins) {
    ModelScene* scene = build();
    ASSERT_NE(scene, nullptr);
    QelSkeletonAnimation* model = modelOf(scene);
    ASSERT_NE(model, nullptr);
    // Counts the outfit slots and the four face slots together. With a total of 49, the outfit
    // categories account for 45, so a slot added to or dropped from the rules shows up here.
    int slots = 0;
    using C = OutfitCategory;
    for (C category : {C::Waist, C::Pants, C::Dress, C::Coat, C::Shoes, C::Tiara, C::Necklace,
                       C::Earings, C::Bracelet, C::Prop}) {
        for (const std::string& slot : OutfitRules::slotsOf(category)) {
            spine::Slot* found = model->getSkeleton().findSlot(slot);
            ASSERT_NE(found, nullptr) << slot;
            // The slot's setup attachment must exist under the name in its data, not just the slot
            // itself.
            EXPECT_NE(model->getSkeleton().getAttachment(slot, found->getData().attachmentName),
                      nullptr)
                << slot << " has no setup box";
            ++slots;
        }
    }
    for (const char* face : {"model10", "model11", "model12", "model13"}) {
        EXPECT_NE(model->getSkeleton().findSlot(face), nullptr) << face;
        ++slots;
    }
    EXPECT_EQ(slots, 49);
    // The plain numbers are hair styles without dye; the longer names join a style and a dye, as
    // in style 002 with dye 002.
    for (const char* skin :
         {"001", "002", "003", "hairStyle001_001", "hairStyle002_002", "hairStyle003_001"}) {
        EXPECT_TRUE(model->getSkeleton().setSkin(skin)) << skin;
    }
    EXPECT_NE(model->getAnimation("aniIdle"), nullptr);
    EXPECT_NE(model->getAnimation("aniSpecial"), nullptr);
}

// No flags are set beforehand, so building the scene itself must fill in the first look.
TEST_F(DressUpModel, AFreshGameWearsTheFirstTopBottomsAndShoesAndNoExtras) {
    ModelScene* scene = build();
    ASSERT_NE(scene, nullptr);
    QelSkeletonAnimation* model = modelOf(scene);
    EXPECT_EQ(slotPicture(model, "body03"), part("clothes/body/cloth01_body03.png"));
    EXPECT_EQ(slotPicture(model, "body"), kNone);
    EXPECT_EQ(slotPicture(model, "bottoms01"), part("bottoms/cloth01_bottoms01.png"));
    EXPECT_EQ(slotPicture(model, "shoesl"), part("shoes/cloth01_shoesl.png"));
    for (const char* slot : {"body01", "body04", "body07", "tiara01", "necklace", "earingy",
                             "bracelet", "props01", "props02", "props03"}) {
        EXPECT_EQ(slotPicture(model, slot), kNone) << slot;
    }
    EXPECT_EQ(model->getSkeleton().getSkin()->getName(), "001");
    // Item "01" means different things: for hair, top, bottoms and shoes it is the first real one,
    // while for the extras it is the item that shows nothing. That is why these flags are all "01"
    // although the slots above are empty.
    for (const std::string* flag :
         {&g_flagHair, &g_flagWaist, &g_flagPants, &g_flagShoes, &g_flagCoat, &g_flagTiara,
          &g_flagNecklace, &g_flagEarings, &g_flagBracelet, &g_flagProp}) {
        EXPECT_EQ(*flag, "01");
    }
    // A dress takes the place of top and bottoms, so the first look has none.
    EXPECT_TRUE(g_flagDress.empty());
}

TEST_F(DressUpModel, NoneItemsClearTheirSlotsToTheEmptyPicture) {
    ModelScene* scene = build();
    ASSERT_NE(scene, nullptr);
    QelSkeletonAnimation* model = modelOf(scene);
    struct Wear {
        // A pointer to the change method lets one loop run the same check for each kind of extra.
        engine::Vec2 (PBase::*change)(const std::string&);
        OutfitCategory category;
        const char* item;
    };
    const Wear worn[] = {{&PBase::changeCoat, OutfitCategory::Coat, "11"},
                         {&PBase::changeTiara, OutfitCategory::Tiara, "03"},
                         {&PBase::changeNecklace, OutfitCategory::Necklace, "04"},
                         {&PBase::changeEarings, OutfitCategory::Earings, "02"},
                         {&PBase::changeBracelet, OutfitCategory::Bracelet, "05"},
                         {&PBase::changeProp, OutfitCategory::Prop, "14"}};
    for (const Wear& wear : worn) {
        (scene->*wear.change)(wear.item);
        // The rules are asked which slot the item shows first, so each item in the table has to
        // show at least one.
        const std::string firstSlot = OutfitRules::change(wear.category, wear.item).shown[0].slot;
        // Something must be visible first, or the check after "01" would also pass on a slot that
        // was never filled.
        EXPECT_NE(slotPicture(model, firstSlot.c_str()), kNone) << firstSlot;
        (scene->*wear.change)("01");
        for (const std::string& slot : OutfitRules::slotsOf(wear.category)) {
            EXPECT_EQ(slotPicture(model, slot.c_str()), kNone) << slot;
        }
    }
}

TEST_F(DressUpModel, ADressHidesTopAndBottomsWhileTheirNumbersStay) {
    // All three are set at once, which lets the test see that the dress wins when the model is
    // built.
    g_flagWaist = "05";
    g_flagPants = "02";
    g_flagDress = "03";
    ModelScene* scene = build();
    ASSERT_NE(scene, nullptr);
    QelSkeletonAnimation* model = modelOf(scene);
    EXPECT_EQ(slotPicture(model, "body01"), part("suit/body01/suit03_body01.png"));
    for (const char* slot : {"body", "body03", "armls01", "armlx01", "bottoms01"}) {
        EXPECT_EQ(slotPicture(model, slot), kNone) << slot;
    }
    // Building only hides the pieces and leaves their numbers alone. Choosing a dress from the
    // list in the dress-up scene is different: it empties them.
    EXPECT_EQ(g_flagWaist, "05");
    EXPECT_EQ(g_flagPants, "02");
}

TEST_F(DressUpModel, TheLookSurvivesTheSceneChangeAndAModelBuiltAgainShowsIt) {
    g_flagHair = "02";
    g_flagHairDye = "01";
    g_flagWaist = "08";
    g_flagPants = "13";
    g_flagCoat = "09";
    g_flagShoes = "04";
    g_flagTiara = "03";
    g_flagNecklace = "05";
    g_flagEarings = "04";
    g_flagBracelet = "03";
    g_flagProp = "06";
    ModelScene* first = build();
    ASSERT_NE(first, nullptr);
    const auto worn = look(modelOf(first));
    // Tops keep their item number in the file name, 08 to cloth08. Extras are one lower because
    // their "01" is the empty item: coat 09 gives cloth08 and prop 06 gives cloth05.
    EXPECT_EQ(worn.at("tasselzx"), part("clothes/tasselz/cloth08_tasselzx.png"));
    EXPECT_EQ(worn.at("armrx03"), part("coat/armrx02/cloth08_armrx03.png"));
    EXPECT_EQ(worn.at("props03"), part("props/props03/cloth05_props03.png"));

    ModelScene* again = build();  // the next scene replaces the first
    ASSERT_NE(again, nullptr);
    harness.stepFrames(2);
    // Nothing is passed from the first scene to the second, so an equal look can only come from
    // the globals.
    EXPECT_EQ(look(modelOf(again)), worn);
    // Hair "02" with dye "01" selects the skin hairStyle002_001.
    EXPECT_EQ(modelOf(again)->getSkeleton().getSkin()->getName(), "hairStyle002_001");
    EXPECT_EQ(g_flagWaist, "08");
    EXPECT_EQ(g_flagCoat, "09");
}

TEST_F(DressUpModel, TiaraTwelveAlternatesUntilAnotherIsChosen) {
    ModelScene* scene = build();
    ASSERT_NE(scene, nullptr);
    QelSkeletonAnimation* model = modelOf(scene);
    scene->changeTiara("12");
    const std::string first = part("tiara/cloth11_tiara01.png");
    const std::string second = part("tiara/cloth11_tiara01_001.png");
    // The checks fall at 0.1, 0.6 and 1.1 seconds after the change, and the picture must have
    // switched between each and the next.
    harness.step(0.1);
    EXPECT_EQ(slotPicture(model, "tiara01"), first);
    harness.step(0.5);
    EXPECT_EQ(slotPicture(model, "tiara01"), second);
    harness.step(0.5);
    EXPECT_EQ(slotPicture(model, "tiara01"), first);
    scene->changeTiara("04");
    // This is longer than the two half-second steps above, so an alternation that was still
    // running would have had time to overwrite the new tiara. Item 04 shows cloth03.
    harness.step(1.2);
    EXPECT_EQ(slotPicture(model, "tiara01"), part("tiara/cloth03_tiara01.png"));
}

TEST_F(DressUpModel, ChangesAnswerWhereTheyShowAndNothingWithoutAModel) {
    ModelScene* scene = build();
    ASSERT_NE(scene, nullptr);
    QelSkeletonAnimation* model = modelOf(scene);
    // A change returns the world position where the item appears. Shoes have two slots, so theirs
    // is the midpoint between the left and the right one.
    EXPECT_EQ(
        scene->changeShoes("02"),
        (model->getSlotWorldPosition("shoesl") + model->getSlotWorldPosition("shoesr")) * 0.5f);
    EXPECT_EQ(scene->changeWaist("02"), model->getSlotWorldPosition("body"));
    // The shoes stand below the top, the tiara above both.
    EXPECT_LT(scene->changeShoes("02").y, scene->changeWaist("02").y);
    EXPECT_GT(scene->changeTiara("02").y, scene->changeWaist("02").y);

    // Without a model a change returns the zero vector. The two calls at the end have no result to
    // check; the test passes if they return normally.
    scene->setModelDocument(nullptr);
    EXPECT_EQ(scene->changeCoat("05"), engine::Vec2::ZERO);
    scene->initDressUpToGirl(true);
    scene->initMakeupToGirl();
}

}  // namespace
