// The dress-up scene's choices: a thumbnail dresses the heroine at once, with a sparkle.
#include "app/Common.h"
#include "app/P005.h"
#include "app/P005Categories.h"
#include "engine/2d/particles/ParticleSystem.h"
#include "engine/director/Director.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "toolkit/QelScrollItem.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

namespace {

constexpr const char* kClothesSparkle = "particles/dressup_star01.plist";
constexpr const char* kHairSparkle = "particles/dressup_star02.plist";
constexpr const char* kJewelSparkle = "particles/dressup_star03.plist";
constexpr const char* kLightPicture = "base/dressLight001.png";
constexpr const char* kLightName = "light";
constexpr float kShortSparkle = 0.5f;
constexpr float kLightLift = 20.0f;

// Tells whether a choice means wearing nothing of that kind. Tiara "01" does, dye "00" does
// because that list counts from zero, and shoes "01" does not since the shoes row has no such
// item.
bool isNoneChoice(P005::ScrollType type, const std::string& item) {
    if (!p005Category(type).firstIsNone) return false;
    return item == (type == P005::ScrollHairColor ? "00" : "01");
}

}  // namespace

// Handles a tap on a thumbnail of any list. The item's name is its two-digit number, which is
// passed to the handler in the category's table row.
void P005::doItemClick(engine::Node* item, ScrollType type) {
    if (item == nullptr) return;
    checkFirstOperation();
    // Counting from 0, four choices raise the counter to 4; at the fifth, 4 + 1 reaches 5, so it
    // returns to 0 and the caches are purged. This comes before the new choice is applied, so
    // whatever that choice loads is not caught by this purge.
    if (s_chooseCounter + 1 >= kPurgeEvery) {
        s_chooseCounter = 0;
        QelSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        engine::Director::getInstance()->purgeCachedData();
    } else {
        ++s_chooseCounter;
    }
    const std::string choice = item->getName();
    highlight(_lists[type], item, !isNoneChoice(type, choice));
    (this->*p005Category(type).choose)(choice);
}

// Moves the list's single light behind the chosen item, creating it on first use. A null item with
// show false just hides an existing light, which is how doChangeHair clears the dye mark.
void P005::highlight(QelScrollLayer* list, engine::Node* item, bool show) {
    if (list == nullptr) return;
    engine::Node* light = list->getChildByName(kLightName);
    if (light == nullptr && item != nullptr) {
        light = QelSprite::create(kLightPicture, true);
        if (light == nullptr) return;
        light->setName(kLightName);
        light->setScale(item->getScaleX(), item->getScaleY());
        // The negative z-order draws the light beneath the thumbnails.
        list->addChild(light, -1);
    }
    if (light == nullptr) return;
    if (item != nullptr) {
        const engine::Rect box = item->getBoundingBox();
        // Centred on the item and raised by 20: an item centred at (70, 200) puts the light at
        // (70, 220).
        light->setPosition(box.getMidX(), box.getMidY() + kLightLift);
    }
    light->setVisible(show);
}

engine::ParticleSystem* P005::sparkleOf(const char* flatNode, const char* file) {
    if (_modelDocument == nullptr) return nullptr;
    engine::Node* flat = _modelDocument->getSubNode(flatNode);
    if (flat == nullptr) return nullptr;
    auto held = _sparkles.find(flatNode);
    // The node name alone is the key, so the file matters only on the first call for a node; a
    // later call with another file would get the system already made.
    if (held != _sparkles.end()) return held->second.get();
    engine::ParticleSystem* particles =
        MUtils::createParticle(flat, file, false, engine::Vec2::ZERO, 0);
    if (particles == nullptr) return nullptr;
    // Stopped right after creation, so nothing is emitted until sparkle resets the system.
    particles->stopSystem();
    _sparkles[flatNode] = particles;
    return particles;
}

// `at` is a world point; null leaves the sparkle where it is.
void P005::sparkle(const char* flatNode, const char* file, const engine::Vec2* at, bool stop) {
    engine::ParticleSystem* particles = sparkleOf(flatNode, file);
    // Played before the null test, so a choice is heard even if its particle system is
    // unavailable.
    Common::sound.play("DressUp:003");
    if (particles == nullptr) return;
    // Used for the "none" choices: emission ends and the sparkle is neither moved nor restarted.
    if (stop) {
        particles->stopSystem();
        return;
    }
    if (at != nullptr && particles->getParent() != nullptr) {
        particles->setPosition(particles->getParent()->convertToNodeSpace(*at));
    }
    particles->resetSystem();
}

// Sets the duration to half a second before the start. sparkle then finds the same system again in
// _sparkles.
void P005::sparkleShort(const char* flatNode, const char* file, const engine::Vec2* at, bool stop) {
    if (engine::ParticleSystem* particles = sparkleOf(flatNode, file)) {
        particles->setDuration(kShortSparkle);
    }
    sparkle(flatNode, file, at, stop);
}

void P005::praise() {
    playChooseRandomSound();
}

void P005::doChangeWaist(const std::string& item) {
    // A dress takes the place of both waist and pants. Taking it off for a new top would leave the
    // legs without an item, so pants go back on: the remembered ones, or "01" if none are. With
    // dress "03" on and no pants, picking waist "02" ends with waist "02" and pants "01".
    if (!g_flagDress.empty()) {
        changeDress("");
        g_flagDress.clear();
        if (g_flagPants.empty()) g_flagPants = "01";
        changePants(g_flagPants);
    }
    const engine::Vec2 at = changeWaist(item);
    g_flagWaist = item;
    sparkle("waist", kClothesSparkle, &at, false);
    praise();
}

void P005::doChangePants(const std::string& item) {
    // The mirror case of doChangeWaist: here it is the waist that is filled in, with "01" as the
    // default.
    if (!g_flagDress.empty()) {
        changeDress("");
        g_flagDress.clear();
        if (g_flagWaist.empty()) g_flagWaist = "01";
        changeWaist(g_flagWaist);
    }
    const engine::Vec2 at = changePants(item);
    g_flagPants = item;
    sparkle("pants", kClothesSparkle, &at, false);
    praise();
}

void P005::doChangeDress(const std::string& item) {
    // Clears both halves before the dress goes on, so the dress flag is never left set together
    // with the waist or pants flag.
    if (!g_flagWaist.empty() || !g_flagPants.empty()) {
        changeWaist("");
        changePants("");
        g_flagWaist.clear();
        g_flagPants.clear();
    }
    const engine::Vec2 at = changeDress(item);
    g_flagDress = item;
    sparkle("dress", kClothesSparkle, &at, false);
    praise();
}

void P005::doChangeCoat(const std::string& item) {
    const engine::Vec2 at = changeCoat(item);
    g_flagCoat = item;
    // Item "01" is the empty choice. It is still applied and stored like any other, but it stops
    // the sparkle and earns no praise.
    const bool none = item == "01";
    sparkle("coat", kClothesSparkle, &at, none);
    if (!none) praise();
}

void P005::doChangeShoes(const std::string& item) {
    changeShoes(item);
    g_flagShoes = item;
    // No point is given, so the sparkle stays where it was created on its node. Shoes have no
    // "none" item and are always praised.
    sparkleShort("shoe", kHairSparkle, nullptr, false);
    praise();
}

void P005::doChangeTiara(const std::string& item) {
    changeTiara(item);
    g_flagTiara = item;
    const bool none = item == "01";
    sparkleShort("tiara", kHairSparkle, nullptr, none);
    if (!none) praise();
}

void P005::doChangeNecklace(const std::string& item) {
    changeNecklace(item);
    g_flagNecklace = item;
    const bool none = item == "01";
    sparkleShort("necklace", kJewelSparkle, nullptr, none);
    if (!none) praise();
}

void P005::doChangeEarings(const std::string& item) {
    changeEarings(item);
    g_flagEarings = item;
    const bool none = item == "01";
    sparkleShort("earings", kJewelSparkle, nullptr, none);
    if (!none) praise();
}

void P005::doChangeBracelet(const std::string& item) {
    changeBracelet(item);
    g_flagBracelet = item;
    const bool none = item == "01";
    sparkleShort("bracelet", kJewelSparkle, nullptr, none);
    if (!none) praise();
}

void P005::doChangeProp(const std::string& item) {
    const engine::Vec2 at = changeProp(item);
    g_flagProp = item;
    const bool none = item == "01";
    // The one short sparkle that is moved to a point, the one changeProp returns.
    sparkleShort("prop", kJewelSparkle, &at, none);
    if (!none) praise();
}

// Switches the skin, then stops and restarts the idle loop so that it plays from its start with
// the new hair. Without a skeleton nothing happens.
void P005::showHairSkin(const std::string& skin) {
    if (_modelSkeleton == nullptr) return;
    _modelSkeleton->getSkeleton().setSkin(skin);
    _modelSkeleton->stopAnimation(0);
    _modelSkeleton->playAnimation("aniIdle", true, 0);
}

void P005::doChangeHair(const std::string& item) {
    // Undyed skins are named by three digits, so item "02" becomes skin "002".
    showHairSkin("0" + item);
    sparkleShort("hair", kHairSparkle, nullptr, false);
    praise();
    g_flagHair = item;
    // A dyed skin belongs to one hair style, so a new style starts undyed.
    g_flagHairDye.clear();
    QelScrollLayer* dyes = _lists[ScrollHairColor];
    if (dyes == nullptr) return;
    for (int i = 0; i < dyes->getItemCount(); ++i) {
        auto* thumb = dynamic_cast<QelSprite*>(dyes->getItem(i)->getContentNode());
        // The "00" thumbnail means no dye and keeps its picture whatever the style.
        if (thumb == nullptr || thumb->getName() == "00") continue;
        // For hair "02" the dye thumbnail "01" loads "hairStyle002_001.png".
        const std::string picture =
            "game/05_dressUp/01_hair/thumb002/hairStyle0" + item + "_0" + thumb->getName() + ".png";
        thumb->loadSpriteTexture(picture.c_str(), false, true);
    }
    highlight(dyes, nullptr, false);
    // Shows the dye list in place of the hair list. _openCategory is not changed, so the hair
    // button stays the one that closes it.
    refreshScrollThumb(ScrollHairColor, "dye");
}

void P005::doChangeHairDye(const std::string& item) {
    if (item == "00") {
        // Makes refreshScrollThumb put the hair list on its first page after the slide, if that
        // list is the next to open.
        _hairListReset = false;
        g_flagHairDye.clear();
        if (g_flagHair.empty()) g_flagHair = "01";
        showHairSkin("0" + g_flagHair);
    } else {
        if (g_flagHair.empty()) g_flagHair = "01";
        // Hair "03" with dye "02" gives the skin "hairStyle003_002". Without a chosen style, "01"
        // is assumed and stored.
        showHairSkin("hairStyle0" + g_flagHair + "_0" + item);
        g_flagHairDye = item;
    }
    sparkleShort("hair", kHairSparkle, nullptr, false);
    praise();
}
