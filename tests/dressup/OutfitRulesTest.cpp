/*
 * Tests the rules that turn an outfit category and an item number into slot pictures. A table of
 * expected results is compared with what OutfitRules::change returns, with the part folder cut off
 * each path, and smaller tests cover items that show nothing, the second tiara picture and the
 * search in item lists. These call the rules directly, without the engine fixture. The last test
 * walks the thumbnails in the content and asks for the pictures of each item found, so it runs in
 * the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "game/dressup/OutfitRules.h"
#include "tests/dressup/DressUpFixture.h"

namespace {

using Shown = std::map<std::string, std::string>;

// One expected result: the category and item go into OutfitRules::change, and shown has to equal
// the whole set of slots that comes back. An extra slot fails the row just as a missing one does,
// and an empty map says that the item shows nothing.
struct Case {
    OutfitCategory category;
    const char* item;
    Shown shown;  // slot -> picture below the part folder
};

// Turns a change into the form of the table. The map sorts by slot, so the order in which the
// rules list their pictures does not matter to the comparison; if a slot came twice, the last
// picture would stay.
Shown shownOf(const OutfitChange& change) {
    Shown shown;
    const std::string folder = OutfitRules::kPartFolder;
    for (const auto& [slot, picture] : change.shown) {
        // rfind from position 0 can match only at the very start, so 0 means that the path begins
        // with the part folder, the piece the next line cuts off.
        EXPECT_EQ(picture.rfind(folder, 0), 0u) << picture;
        shown[slot] = picture.substr(folder.size());
    }
    return shown;
}

// Rows written from the outfit tables, one per rule that an item can meet.
const std::vector<Case>& cases() {
    using C = OutfitCategory;
    // File numbers differ by category. Tops, bottoms, dresses and shoes use the item's own number,
    // while in the coat, tiara, necklace, earring, bracelet and prop rows the file is one lower:
    // coat 05 shows cloth04 pictures. A slot's folder need not carry its name either, since the
    // armls02 picture is found under armls01, and both earring slots share one picture.
    static const std::vector<Case> table = {
        {C::Waist, "01", {{"body03", "clothes/body/cloth01_body03.png"}}},
        {C::Waist, "02", {{"body", "clothes/body/cloth02_body.png"}}},
        {C::Waist,
         "03",
         {{"body", "clothes/body/cloth03_body.png"},
          {"armls01", "clothes/armls01/cloth03_armls01.png"},
          {"armrs01", "clothes/armrs01/cloth03_armrs01.png"}}},
        {C::Waist,
         "08",
         {{"body", "clothes/body/cloth08_body.png"},
          {"armls01", "clothes/armls01/cloth08_armls01.png"},
          {"armrs01", "clothes/armrs01/cloth08_armrs01.png"},
          {"armlx01", "clothes/armlx01/cloth08_armlx01.png"},
          {"armrx01", "clothes/armrx01/cloth08_armrx01.png"},
          {"tasselys", "clothes/tassely/cloth08_tasselys.png"},
          {"tasselyx", "clothes/tassely/cloth08_tasselyx.png"},
          {"tasselzs", "clothes/tasselz/cloth08_tasselzs.png"},
          {"tasselzx", "clothes/tasselz/cloth08_tasselzx.png"}}},
        {C::Waist,
         "09",
         {{"body", "clothes/body/cloth09_body.png"},
          {"armls01", "clothes/armls01/cloth09_armls01.png"},
          {"armrs01", "clothes/armrs01/cloth09_armrs01.png"},
          {"armls02", "clothes/armls01/cloth09_armls02.png"},
          {"armrs02", "clothes/armrs01/cloth09_armrs02.png"}}},
        {C::Waist,
         "14",
         {{"body03", "clothes/body/cloth14_body03.png"},
          {"armls01", "clothes/armls01/cloth14_armls01.png"},
          {"armrs01", "clothes/armrs01/cloth14_armrs01.png"},
          {"armlx01", "clothes/armlx01/cloth14_armlx01.png"},
          {"armrx01", "clothes/armrx01/cloth14_armrx01.png"}}},
        {C::Pants, "01", {{"bottoms01", "bottoms/cloth01_bottoms01.png"}}},
        {C::Pants,
         "06",
         {{"bottoms01", "bottoms/cloth06_bottoms01.png"},
          {"bottoms02", "bottoms/cloth06_bottoms02.png"}}},
        {C::Pants,
         "13",
         {{"bottoms01", "bottoms/cloth13_bottoms01.png"},
          {"bottoms03", "bottoms/cloth13_bottoms03.png"},
          {"bottoms04", "bottoms/cloth13_bottoms04.png"}}},
        {C::Dress, "01", {{"body01", "suit/body01/suit01_body01.png"}}},
        {C::Dress,
         "06",
         {{"body01", "suit/body01/suit06_body01.png"},
          {"arml01s", "suit/arml01s/suit06_arml01s.png"},
          {"arml02s", "suit/arml02s/suit06_arml02s.png"},
          {"armr01s", "suit/armr01s/suit06_armr01s.png"},
          {"armr02s", "suit/armr02s/suit06_armr02s.png"}}},
        {C::Dress,
         "16",
         {{"body01", "suit/body01/suit16_body01.png"},
          {"body02", "suit/body02/suit16_body02.png"},
          {"arml01s", "suit/arml01s/suit16_arml01s.png"},
          {"arml01x", "suit/arml01x/suit16_arml01x.png"}}},
        {C::Coat, "01", {}},
        {C::Coat, "02", {{"body07", "coat/body/cloth01_body07.png"}}},
        {C::Coat,
         "05",
         {{"body04", "coat/body/cloth04_body04.png"},
          {"armls03", "coat/armls03/cloth04_armls03.png"},
          {"armlx02", "coat/armlx02/cloth04_armlx02.png"},
          {"armrs04", "coat/armrs04/cloth04_armrs04.png"},
          {"armrx02", "coat/armrx02/cloth04_armrx02.png"}}},
        {C::Coat,
         "07",
         {{"body05", "coat/body/cloth06_body05.png"},
          {"body07", "coat/body/cloth06_body07.png"},
          {"body08", "coat/body/cloth06_body08.png"}}},
        {C::Coat,
         "09",
         {{"body04", "coat/body/cloth08_body04.png"},
          {"body05", "coat/body/cloth08_body05.png"},
          {"armls03", "coat/armls03/cloth08_armls03.png"},
          {"armlx02", "coat/armlx02/cloth08_armlx02.png"},
          {"armlx03", "coat/armlx02/cloth08_armlx03.png"},
          {"armrs04", "coat/armrs04/cloth08_armrs04.png"},
          {"armrx02", "coat/armrx02/cloth08_armrx02.png"},
          {"armrx03", "coat/armrx02/cloth08_armrx03.png"}}},
        {C::Coat,
         "11",
         {{"body04", "coat/body/cloth10_body04.png"},
          {"body05", "coat/body/cloth10_body05.png"},
          {"body06", "coat/body/cloth10_body06.png"},
          {"armls03", "coat/armls03/cloth10_armls03.png"},
          {"armlx02", "coat/armlx02/cloth10_armlx02.png"},
          {"armlx03", "coat/armlx02/cloth10_armlx03.png"},
          {"armrs04", "coat/armrs04/cloth10_armrs04.png"},
          {"armrx02", "coat/armrx02/cloth10_armrx02.png"},
          {"armrx03", "coat/armrx02/cloth10_armrx03.png"}}},
        {C::Shoes,
         "01",
         {{"shoesl", "shoes/cloth01_shoesl.png"}, {"shoesr", "shoes/cloth01_shoesr.png"}}},
        {C::Tiara, "01", {}},
        {C::Tiara,
         "03",
         {{"tiara01", "tiara/cloth02_tiara01.png"}, {"tiara02", "tiara/cloth02_tiara02.png"}}},
        {C::Tiara, "12", {{"tiara01", "tiara/cloth11_tiara01.png"}}},
        {C::Necklace, "01", {}},
        {C::Necklace, "02", {{"necklace", "necklace/cloth01_necklace.png"}}},
        {C::Earings,
         "03",
         {{"earingy", "earings/cloth02_earings.png"}, {"earingz", "earings/cloth02_earings.png"}}},
        {C::Bracelet, "02", {{"bracelet", "bracelet/cloth01_bracelet.png"}}},
        {C::Prop, "01", {}},
        {C::Prop, "14", {{"props01", "props/props01/cloth13_props01.png"}}},
        {C::Prop, "04", {{"props02", "props/props02/cloth03_props02.png"}}},
        {C::Prop, "03", {{"props03", "props/props03/cloth02_props03.png"}}},
    };
    return table;
}

TEST(OutfitRules, ItemsGiveThePicturesOfTheirSlots) {
    for (const Case& row : cases()) {
        // The trace also marks failures raised inside shownOf. It carries the number only, and 01
        // occurs in several categories.
        SCOPED_TRACE(std::string("item ") + row.item);
        const OutfitChange change = OutfitRules::change(row.category, row.item);
        EXPECT_EQ(shownOf(change), row.shown);
        const std::vector<std::string>& cleared = OutfitRules::slotsOf(row.category);
        // The cleared slots are the category's full list in the same order, whatever the item
        // uses: top 01 shows only body03 and still clears the sleeve slots that top 03 fills.
        EXPECT_EQ(change.cleared, cleared);
        for (const auto& shown : change.shown) {
            // A slot that was set but is not in the cleared list would keep its picture when the
            // next item of the category is put on.
            EXPECT_NE(std::find(cleared.begin(), cleared.end(), shown.slot), cleared.end())
                << shown.slot << " is set but never cleared";
        }
    }
}

TEST(OutfitRules, EmptyItemsAndNoneItemsShowNothing) {
    using C = OutfitCategory;
    for (C category : {C::Waist, C::Pants, C::Dress, C::Coat, C::Shoes, C::Tiara, C::Necklace,
                       C::Earings, C::Bracelet, C::Prop}) {
        EXPECT_TRUE(OutfitRules::change(category, "").shown.empty());
        // Compares two answers, so it checks both ways: where the first item means none, as with
        // coats, 01 must show nothing, and elsewhere, as with tops, it must show something.
        EXPECT_EQ(OutfitRules::change(category, "01").shown.empty(),
                  OutfitRules::firstMeansNone(category));
    }
}

TEST(OutfitRules, TiaraTwelveAlternatesWithItsSecondPicture) {
    // The second picture comes as a full path, while the table's rows leave out the part folder.
    EXPECT_EQ(OutfitRules::change(OutfitCategory::Tiara, "12").blinkPicture,
              "game/05_dressUp/part/tiara/cloth11_tiara01_001.png");
    EXPECT_TRUE(OutfitRules::change(OutfitCategory::Tiara, "11").blinkPicture.empty());
}

TEST(OutfitRules, ItemListsMatchWholeNumbersOnly) {
    EXPECT_TRUE(OutfitRules::isItemIn("10", "01,10,12"));
    EXPECT_TRUE(OutfitRules::isItemIn("12", "01,10,12"));
    // A plain text search would find 1 inside 01, 10 and 12, and 0 inside 01 and 10; both have to
    // fail because neither is a whole entry.
    EXPECT_FALSE(OutfitRules::isItemIn("1", "01,10,12"));
    EXPECT_FALSE(OutfitRules::isItemIn("0", "01,10,12"));
    EXPECT_FALSE(OutfitRules::isItemIn("11", "01,10,12"));
    EXPECT_FALSE(OutfitRules::isItemIn("", "01"));
}

class OutfitContent : public DressUpFixture {};

// Every item of every list: the content holds each picture the rules name, and the rig each
// slot. The item counts are the lists' own (up to the first missing thumbnail).
TEST_F(OutfitContent, EveryItemOfEveryListHasItsPictures) {
    struct List {
        OutfitCategory category;
        // Path up to the item number, including a leading zero: with item 01 the first top's
        // thumbnail is game/05_dressUp/02_waist/thumb/001.png.
        const char* thumbs;
        // A lower bound, so a list may grow without a change here.
        int atLeast;
    };
    const List lists[] = {
        {OutfitCategory::Waist, "game/05_dressUp/02_waist/thumb/0", 20},
        {OutfitCategory::Pants, "game/05_dressUp/03_pants/thumb/0", 20},
        {OutfitCategory::Dress, "game/05_dressUp/04_dress/thumb/0", 20},
        {OutfitCategory::Coat, "game/05_dressUp/05_coat/thumb/0", 15},
        {OutfitCategory::Shoes, "game/05_dressUp/06_shoe/thumb/0", 6},
        {OutfitCategory::Tiara, "game/05_dressUp/07_tiara/thumb/0", 15},
        {OutfitCategory::Necklace, "game/05_dressUp/08_necklace/thumb/0", 7},
        {OutfitCategory::Earings, "game/05_dressUp/09_earings/thumb/0", 7},
        {OutfitCategory::Bracelet, "game/05_dressUp/10_bracelet/thumb/0", 7},
        {OutfitCategory::Prop, "game/05_dressUp/11_prop/thumb/0", 18},
    };
    auto* files = engine::FileUtils::getInstance();
    for (const List& list : lists) {
        int items = 0;
        // The list ends at the first gap, so 50 is only an upper limit; items beyond it would not
        // be checked.
        for (int n = 1; n <= 50; ++n) {
            char item[8];
            std::snprintf(item, sizeof item, "%02d", n);
            if (!files->isFileExist(std::string(list.thumbs) + item + ".png")) break;
            ++items;
            const OutfitChange change = OutfitRules::change(list.category, item);
            for (const auto& shown : change.shown) {
                EXPECT_TRUE(files->isFileExist(shown.picture)) << shown.picture;
            }
            if (!change.blinkPicture.empty()) {
                EXPECT_TRUE(files->isFileExist(change.blinkPicture)) << change.blinkPicture;
            }
        }
        // Catches a thumbnail missing early in the list, which would otherwise end the loop
        // quietly: without the shoes' 004.png only 3 items are counted, below the 6 required.
        EXPECT_GE(items, list.atLeast) << list.thumbs;
    }
}

}  // namespace
