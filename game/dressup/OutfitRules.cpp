/*
 * Turns a category and a two-digit item into an `OutfitChange`: the slots to clear, the pictures
 * to show and the anchor slots. `change` decides whether the item means nothing worn, then fills
 * in simple categories itself and passes the others to a builder such as `waist` or `coat`. The
 * builders pick slots with `isItemIn` and append them through `show`, which gets the path from
 * `picture`. Nothing here touches a skeleton, and the result depends only on the arguments and
 * fixed tables.
 */
#include "game/dressup/OutfitRules.h"

#include <cstdlib>
#include <map>

#include "game/career/MUtils.h"

namespace {

using Change = OutfitChange;

// `atoi` reads decimal, so "08" gives 8; an empty or non-numeric item gives 0.
int numberOf(const std::string& item) {
    return std::atoi(item.c_str());
}

// folder + text + NN + "_" + slot + ".png", below the part folder.
std::string picture(const std::string& folder, const char* text, const std::string& slot, int n) {
    return MUtils::getSkeletonSlotFilename(std::string(OutfitRules::kPartFolder) + folder, text,
                                           slot, n, false);
}

// The slot name also goes into the file name, while `folder` is given apart because several slots
// may share one folder.
void show(Change& change, const std::string& slot, const std::string& folder, const char* text,
          int n) {
    change.shown.push_back({slot, picture(folder, text, slot, n)});
}

void waist(Change& c, const std::string& item, int n) {
    c.anchorSlot = "body";
    // Exactly one of the two body slots is filled. Item "20" gives
    // "clothes/body/cloth20_body03.png" below the part folder and item "02" gives
    // "clothes/body/cloth02_body.png".
    show(c, OutfitRules::isItemIn(item, "01,10,12,14,19,20") ? "body03" : "body", "clothes/body/",
         "cloth", n);
    if (OutfitRules::isItemIn(item, "03,05,07,08,09,14,16,20")) {
        show(c, "armls01", "clothes/armls01/", "cloth", n);
        show(c, "armrs01", "clothes/armrs01/", "cloth", n);
        // This second pair of sleeves has its own slots, but its pictures lie in the folders of
        // the first pair.
        if (item == "09") {
            show(c, "armls02", "clothes/armls01/", "cloth", n);
            show(c, "armrs02", "clothes/armrs01/", "cloth", n);
        }
    }
    if (OutfitRules::isItemIn(item, "05,07,08,14,20")) {
        show(c, "armlx01", "clothes/armlx01/", "cloth", n);
        show(c, "armrx01", "clothes/armrx01/", "cloth", n);
    }
    if (item == "08") {
        show(c, "tasselys", "clothes/tassely/", "cloth", n);
        show(c, "tasselyx", "clothes/tassely/", "cloth", n);
        show(c, "tasselzs", "clothes/tasselz/", "cloth", n);
        show(c, "tasselzx", "clothes/tasselz/", "cloth", n);
    }
}

void pants(Change& c, const std::string& item, int n) {
    c.anchorSlot = "bottoms01";
    show(c, "bottoms01", "bottoms/", "cloth", n);
    // The two lists share no item, so trousers have one, two or three pieces: "06" adds bottoms02,
    // while "13" adds bottoms03 and bottoms04.
    if (OutfitRules::isItemIn(item, "06,09,12,16,19,20"))
        show(c, "bottoms02", "bottoms/", "cloth", n);
    if (OutfitRules::isItemIn(item, "13,15,17")) {
        show(c, "bottoms03", "bottoms/", "cloth", n);
        show(c, "bottoms04", "bottoms/", "cloth", n);
    }
}

void dress(Change& c, const std::string& item, int n) {
    c.anchorSlot = "body01";
    static const std::pair<const char*, const char*> kExtras[] = {
        {"body02", "02,08,09,10,14,16,17,19"},
        {"arml01s", "04,06,07,08,11,15,16"},
        {"arml02s", "06"},
        {"armr01s", "04,06,07,13,15"},
        {"arml01x", "07,16"},
        {"armr02s", "06,15"}};
    show(c, "body01", "suit/body01/", "suit", n);
    // Here the folder is named after the slot. Item "06" matches arml01s, arml02s, armr01s and
    // armr02s, which makes five pieces with body01.
    for (const auto& [slot, items] : kExtras) {
        if (OutfitRules::isItemIn(item, items))
            show(c, slot, std::string("suit/") + slot + "/", "suit", n);
    }
}

// `item` is the number as chosen and picks the slots; `m` is one lower and goes into the file
// names. Mixing them up would give a coat the pieces of its neighbour.
void coat(Change& c, const std::string& item, int m) {
    c.anchorSlot = "body04";
    static const std::pair<const char*, const char*> kBodies[] = {
        {"body04", "05,09,11,14"},
        {"body05", "06,07,08,09,11,12,14,15"},
        {"body06", "11"},
        {"body08", "07"},
        {"body07", "02,03,04,06,07,08,10,12,13"}};
    // Every body piece is the body04 picture with its own number: clothMM_body0K.png.
    for (const auto& [slot, items] : kBodies) {
        // An item may match several rows: "11" fills body04, body05 and body06, all with number 10
        // in the file name.
        if (OutfitRules::isItemIn(item, items)) show(c, slot, "coat/body/", "cloth", m);
    }
    // Only these coats have sleeves, and they are the same ones that fill body04, so the two lists
    // must change together.
    if (!OutfitRules::isItemIn(item, "05,09,11,14")) return;
    show(c, "armls03", "coat/armls03/", "cloth", m);
    show(c, "armlx02", "coat/armlx02/", "cloth", m);
    // Coat "05" has no such piece. For the others the picture comes from the armlx02 folder, with
    // armlx03 in its file name.
    if (item != "05") show(c, "armlx03", "coat/armlx02/", "cloth", m);
    show(c, "armrs04", "coat/armrs04/", "cloth", m);
    show(c, "armrx02", "coat/armrx02/", "cloth", m);
    if (item != "05") show(c, "armrx03", "coat/armrx02/", "cloth", m);
}

void tiara(Change& c, const std::string& item, int m) {
    c.anchorSlot = "tiara01";
    show(c, "tiara01", "tiara/", "cloth", m);
    if (item == "12") {
        // The reference points into `shown` and would dangle if a later `show` made the vector
        // grow, so it is used up before tiara02 is added. Item "12" turns "cloth11_tiara01.png"
        // into "cloth11_tiara01_001.png".
        const std::string& first = c.shown.back().picture;
        c.blinkPicture = first.substr(0, first.size() - 4) + "_001.png";
    }
    if (OutfitRules::isItemIn(item, "03,15")) show(c, "tiara02", "tiara/", "cloth", m);
}

// An item fills at most one of the three prop slots: "14" goes to props01 with number 13 in its
// file name.
void prop(Change& c, const std::string& item, int m) {
    if (item == "14") {
        c.anchorSlot = "props01";
        show(c, "props01", "props/props01/", "cloth", m);
    } else if (OutfitRules::isItemIn(item, "04,05,07,08,09,10,11,13,15,16,17")) {
        c.anchorSlot = "props02";
        show(c, "props02", "props/props02/", "cloth", m);
    } else {
        c.anchorSlot = "props03";
        // Set for the whole branch, so an item in none of the lists still gets the offset and the
        // props03 anchor, but no picture.
        c.propOffset = true;
        if (OutfitRules::isItemIn(item, "02,03,06,12,18"))
            show(c, "props03", "props/props03/", "cloth", m);
    }
}

}  // namespace

// `list` must be two-character entries parted by single commas. For item "10" in "01,10,12", the
// first entry fails, the step of 3 lands on "10" and it matches. Items of another length never
// match, so "1" is not found in "10".
bool OutfitRules::isItemIn(const std::string& item, const char* list) {
    if (item.size() != 2) return false;
    for (const char* at = list; *at != '\0'; at += (at[2] == ',' ? 3 : 2)) {
        if (item.compare(0, 2, at, 2) == 0) return true;
        if (at[2] == '\0') break;
    }
    return false;
}

// In these categories "01" is the empty choice, so their pictures are numbered one below the item:
// necklace "02" shows cloth01. Elsewhere "01" is a real item and the numbers agree.
bool OutfitRules::firstMeansNone(OutfitCategory category) {
    switch (category) {
        case OutfitCategory::Coat:
        case OutfitCategory::Tiara:
        case OutfitCategory::Necklace:
        case OutfitCategory::Earings:
        case OutfitCategory::Bracelet:
        case OutfitCategory::Prop:
            return true;
        default:
            return false;
    }
}

// A category's list must name each slot its builder can fill; a slot left out would not be cleared
// and would keep its piece when the item changes.
const std::vector<std::string>& OutfitRules::slotsOf(OutfitCategory category) {
    static const std::map<OutfitCategory, std::vector<std::string>> kSlots = {
        {OutfitCategory::Waist,
         {"body", "body03", "armls01", "armls02", "armlx01", "armrs01", "armrs02", "armrx01",
          "tasselys", "tasselyx", "tasselzs", "tasselzx"}},
        {OutfitCategory::Pants, {"bottoms01", "bottoms02", "bottoms03", "bottoms04"}},
        {OutfitCategory::Dress,
         {"body01", "body02", "arml01s", "arml02s", "armr01s", "arml01x", "armr02s"}},
        {OutfitCategory::Coat,
         {"body04", "body05", "body06", "body07", "body08", "armls03", "armlx02", "armlx03",
          "armrs04", "armrx02", "armrx03"}},
        {OutfitCategory::Shoes, {"shoesl", "shoesr"}},
        {OutfitCategory::Tiara, {"tiara01", "tiara02"}},
        {OutfitCategory::Necklace, {"necklace"}},
        {OutfitCategory::Earings, {"earingy", "earingz"}},
        {OutfitCategory::Bracelet, {"bracelet"}},
        {OutfitCategory::Prop, {"props01", "props02", "props03"}},
    };
    // `at` throws for a category without an entry, so a new category needs its row above. The
    // reference stays valid because the map is static.
    return kSlots.at(category);
}

OutfitChange OutfitRules::change(OutfitCategory category, const std::string& item) {
    Change c;
    // Also lists slots that are about to be filled, so `cleared` has to be applied before `shown`.
    c.cleared = slotsOf(category);
    // An empty item means nothing worn in every category. The anchor slots are still set then, but
    // `shown` stays empty.
    const bool none = item.empty() || (firstMeansNone(category) && item == "01");
    const int n = numberOf(item);
    switch (category) {
        case OutfitCategory::Waist:
            if (none)
                c.anchorSlot = "body";
            else
                waist(c, item, n);
            break;
        case OutfitCategory::Pants:
            if (none)
                c.anchorSlot = "bottoms01";
            else
                pants(c, item, n);
            break;
        case OutfitCategory::Dress:
            if (none)
                c.anchorSlot = "body01";
            else
                dress(c, item, n);
            break;
        case OutfitCategory::Coat:
            if (none)
                c.anchorSlot = "body04";
            else
                coat(c, item, n - 1);
            break;
        case OutfitCategory::Shoes:
            // Shoes are a pair with a picture for each foot, hence two anchors and two file names.
            c.anchorSlot = "shoesl";
            c.secondAnchorSlot = "shoesr";
            if (!none) {
                show(c, "shoesl", "shoes/", "cloth", n);
                show(c, "shoesr", "shoes/", "cloth", n);
            }
            break;
        case OutfitCategory::Tiara:
            if (none)
                c.anchorSlot = "tiara01";
            else
                tiara(c, item, n - 1);
            break;
        case OutfitCategory::Necklace:
            c.anchorSlot = "necklace";
            if (!none) show(c, "necklace", "necklace/", "cloth", n - 1);
            break;
        case OutfitCategory::Earings:
            c.anchorSlot = "earingy";
            c.secondAnchorSlot = "earingz";
            if (!none) {
                // One picture serves both ears.
                const std::string both = picture("earings/", "cloth", "earings", n - 1);
                // The file name ends in "earings", which is not a slot name, so `show` cannot
                // build it and the entries are added directly.
                c.shown.push_back({"earingy", both});
                c.shown.push_back({"earingz", both});
            }
            break;
        case OutfitCategory::Bracelet:
            c.anchorSlot = "bracelet";
            if (!none) show(c, "bracelet", "bracelet/", "cloth", n - 1);
            break;
        case OutfitCategory::Prop:
            if (none)
                c.anchorSlot = "props01";
            else
                prop(c, item, n - 1);
            break;
    }
    return c;
}
