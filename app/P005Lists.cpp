// The dress-up scene's thumbnail lists: one vertical list per category.
#include <cstdio>
#include <optional>

#include "app/P005.h"
#include "app/P005Categories.h"
#include "engine/event/Touch.h"
#include "engine/platform/FileUtils.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "toolkit/QelScrollItem.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelVScrollLayer.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Upper limit for the search for numbered pictures, which normally ends earlier at the first
// missing file.
constexpr int kMaxItems = 50;
constexpr float kListWidth = 140.0f;
constexpr float kListHeight = 700.0f;
constexpr float kItemWidth = 110.0f;
constexpr float kItemHeight = 130.0f;
constexpr float kThumbX = 70.0f;
constexpr float kNoneDrop = 50.0f;
constexpr engine::Vec2 kListPosition{10.0f, 30.0f};

// Rows must stay in the order of ScrollType, because they are indexed by it directly; a swapped
// pair would send choices to the wrong handler. The "haircolor" row has no button and no prefix,
// since its list is opened by doChangeHair and built by initHairDyeScrollThumb.
const P005Category kCategories[P005::ScrollTypeCount] = {
    {P005::ScrollHair, "hair", "hairUI", 1, "game/05_dressUp/01_hair/thumb/0", &P005::doChangeHair,
     false},
    {P005::ScrollHairColor, "haircolor", nullptr, 0, nullptr, &P005::doChangeHairDye, true},
    {P005::ScrollTiara, "tiara", "tiaraUI", 2, "game/05_dressUp/07_tiara/thumb/0",
     &P005::doChangeTiara, true},
    {P005::ScrollWaist, "waist", "waistUI", 1, "game/05_dressUp/02_waist/thumb/0",
     &P005::doChangeWaist, false},
    {P005::ScrollPants, "pants", "pantsUI", 1, "game/05_dressUp/03_pants/thumb/0",
     &P005::doChangePants, false},
    {P005::ScrollDress, "dress", "dressUI", 1, "game/05_dressUp/04_dress/thumb/0",
     &P005::doChangeDress, false},
    {P005::ScrollCoat, "coat", "coatUI", 1, "game/05_dressUp/05_coat/thumb/0", &P005::doChangeCoat,
     true},
    {P005::ScrollShoes, "shoes", "shoesUI", 1, "game/05_dressUp/06_shoe/thumb/0",
     &P005::doChangeShoes, false},
    {P005::ScrollNecklace, "necklace", "necklaceUI", 2, "game/05_dressUp/08_necklace/thumb/0",
     &P005::doChangeNecklace, true},
    {P005::ScrollEarings, "earings", "earingsUI", 2, "game/05_dressUp/09_earings/thumb/0",
     &P005::doChangeEarings, true},
    {P005::ScrollBracelet, "bracelet", "braceletUI", 2, "game/05_dressUp/10_bracelet/thumb/0",
     &P005::doChangeBracelet, true},
    {P005::ScrollProp, "prop", "propUI", 2, "game/05_dressUp/11_prop/thumb/0", &P005::doChangeProp,
     true},
};

// Pads to two digits: 7 gives "07" and 12 gives "12". These strings serve both as picture numbers
// and as item names.
std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

const P005Category* p005Categories() {
    return kCategories;
}

// Searches the rows by word and returns null when none matches, so callers must test the result.
const P005Category* p005Category(const std::string& word) {
    for (const P005Category& category : kCategories) {
        if (word == category.word) return &category;
    }
    return nullptr;
}

// Indexes without a check; type has to be below ScrollTypeCount.
const P005Category& p005Category(P005::ScrollType type) {
    return kCategories[type];
}

const char* P005::categoryWord(ScrollType type) {
    return kCategories[type].word;
}

// Collects pictures numbered from 01 and stops at the first gap: with 01, 02 and 04 present, the
// list gets two items. A new picture therefore has to continue the numbering.
QelScrollLayer* P005::addScrollThumb(ScrollType type, const std::string& prefix,
                                     const std::string& word) {
    std::vector<std::string> pictures;
    for (int i = 1; i <= kMaxItems; ++i) {
        const std::string picture = prefix + twoDigits(i) + ".png";
        if (!engine::FileUtils::getInstance()->isFileExist(picture)) break;
        pictures.push_back(picture);
    }
    return addScrollThumb(type, pictures, word);
}

// Builds a hidden list and registers it in _lists. On failure it returns null and leaves the slot
// as it was, which is why users of _lists test for null.
QelScrollLayer* P005::addScrollThumb(ScrollType type, const std::vector<std::string>& pictures,
                                     const std::string& word) {
    QelVScrollLayer* list = QelVScrollLayer::create();
    if (list == nullptr || _thumbLayer == nullptr) return nullptr;
    list->setContentSize({kListWidth, kListHeight});
    list->setPosition(kListPosition);
    QelScrollLayer::Items items;
    for (size_t i = 0; i < pictures.size(); ++i) {
        QelSprite* thumb = QelSprite::create(pictures[i].c_str(), true);
        if (thumb == nullptr) continue;
        // The dye list counts from "00" (no dye), the others from "01".
        const int first = type == ScrollHairColor ? 0 : 1;
        // The name comes from the picture's index, not from the count of thumbnails made. If the
        // second picture fails to load, the names run "01", "03", and each still matches its own
        // picture. In the dye list index 0 is "00".
        thumb->setName(twoDigits(static_cast<int>(i) + first));
        thumb->setUserString(word);
        thumb->setPositionX(kThumbX);
        // Only touches inside the list's window pick a thumbnail.
        thumb->setOnTouchAble([list](engine::Node*, QelTouchEvent* event) {
            // Without a touch or a parent there is no point to test, so the thumbnail refuses the
            // touch.
            if (event == nullptr || event->touch == nullptr || list->getParent() == nullptr) {
                return false;
            }
            // The touch is converted into the space of the list's parent before it is compared
            // with the list's touch rectangle. Thumbnails scrolled out of the window thus can't be
            // picked through whatever covers them.
            const engine::Vec2 point =
                list->getParent()->convertToNodeSpace(event->touch->getLocation());
            return list->getTouchRect().containsPoint(point);
        });
        items.emplace_back(QelScrollItem::create(thumb, kItemWidth, kItemHeight));
    }
    if (!list->initWithItems(items, list->getBoundingBox(), std::nullopt, false, 255,
                             engine::Color3B::GRAY, true, false, true, 20, 0)) {
        return nullptr;
    }
    // The captured type tells doItemClick which list the item belongs to, since item names such as
    // "01" occur in many lists.
    list->setOnItemClick(
        [this, type](engine::Node* node, QelTouchEvent*) { doItemClick(node, type); });
    list->setScrollFirstLastSpace(0, 10);
    list->setDrawsOnlyItemsInWindow(true);
    // Leaves the list at its last page, where the opening scroll in moveScrollThumbIn begins.
    list->setPosition(list->getLastPagePosition());
    list->setFirstPageLoaded(true);
    for (int i = 0; i < list->getItemCount(); ++i) {
        engine::Node* node = list->getItem(i)->getContentNode();
        // The tag is the position in the list, without gaps, and so may differ from the number in
        // the name if a picture failed to load.
        node->setTag(i);
        // A "none" item is set 50 lower than the layout put it: from y 100 to y 50.
        if (i == 0 && kCategories[type].firstIsNone)
            node->setPositionY(node->getPositionY() - kNoneDrop);
    }
    // Stays invisible until refreshScrollThumb opens it.
    list->setVisible(false);
    _thumbLayer->addChild(list, kListZOrder);
    _lists[type] = list;
    return list;
}

// Three fixed entries: index 0 is the "00" choice without dye, followed by dyes "01" and "02" in
// the current hair style. With no style chosen it uses "01", so the first dye picture is
// "hairStyle001_001.png". doChangeHair swaps the two dye pictures when the style changes.
void P005::initHairDyeScrollThumb() {
    const std::string hair = g_flagHair.empty() ? "01" : g_flagHair;
    QelScrollLayer* list = addScrollThumb(
        ScrollHairColor,
        {"base/001.png", "game/05_dressUp/01_hair/thumb002/hairStyle0" + hair + "_001.png",
         "game/05_dressUp/01_hair/thumb002/hairStyle0" + hair + "_002.png"},
        "haircolor");
    // Pausing also makes moveScrollThumbIn use its short opening move for this list.
    if (list != nullptr) list->pauseScroll();
}

// Moves the thumbnail layer onto the interface layer, ties it to the menu and fills it with the
// lists. Without the layer or the menu no list is built, and opening a category then stops in
// refreshScrollThumb.
void P005::initScrollThumb() {
    _thumbLayer = _document == nullptr ? nullptr : _document->getSubLayer("scroll_thumb_layer");
    if (_thumbLayer == nullptr || _bottomMenu == nullptr) return;
    // Holds the layer while it has no parent, as its old parent may have had the last reference.
    engine::RefPtr<QelLayer> keep(_thumbLayer);
    const engine::Vec2 world =
        _thumbLayer->getParent()->convertToWorldSpace(_thumbLayer->getPosition());
    _thumbLayer->removeFromParentAndCleanup(false);
    _thumbLayer->setPosition(_interfaceLayer->convertToNodeSpace(world));
    _interfaceLayer->addChild(_thumbLayer, 1);
    // The offset is measured from the menu's saved position because initScrollMenu has already
    // shifted the menu itself to the right. With the menu resting at 600 and the layer at 620 the
    // offset is 20, so an open menu at 430 has the layer at 450.
    _thumbLayer->followNode(
        _bottomMenu, _thumbLayer->getPosition() - _bottomMenu->getSavedPosition(), false, false);
    initHairScrollThumb();
    initHairDyeScrollThumb();
    initTiaraScrollThumb();
    initWaistScrollThumb();
    initPantsScrollThumb();
    initDressScrollThumb();
    initCoatScrollThumb();
    initShoesScrollThumb();
    initNecklaceScrollThumb();
    initEaringsScrollThumb();
    initBraceletScrollThumb();
    initPropScrollThumb();
    // Comes after the builders, so that the thumbnails of every list are already under the layer
    // when the shared texture is made.
    _thumbnails.build(_thumbLayer, {});
}

// Defines a builder that takes prefix and word from the table row. It suits lists with numbered
// pictures; the dye list has a null prefix, which must not be turned into a std::string, so it has
// its own method.
#define P005_LIST_BUILDER(name, type)                                           \
    void P005::name() {                                                         \
        addScrollThumb(type, kCategories[type].prefix, kCategories[type].word); \
    }
P005_LIST_BUILDER(initHairScrollThumb, ScrollHair)
P005_LIST_BUILDER(initTiaraScrollThumb, ScrollTiara)
P005_LIST_BUILDER(initWaistScrollThumb, ScrollWaist)
P005_LIST_BUILDER(initPantsScrollThumb, ScrollPants)
P005_LIST_BUILDER(initDressScrollThumb, ScrollDress)
P005_LIST_BUILDER(initCoatScrollThumb, ScrollCoat)
P005_LIST_BUILDER(initShoesScrollThumb, ScrollShoes)
P005_LIST_BUILDER(initNecklaceScrollThumb, ScrollNecklace)
P005_LIST_BUILDER(initEaringsScrollThumb, ScrollEarings)
P005_LIST_BUILDER(initBraceletScrollThumb, ScrollBracelet)
P005_LIST_BUILDER(initPropScrollThumb, ScrollProp)
#undef P005_LIST_BUILDER
