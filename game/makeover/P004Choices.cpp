/*
 * Builds the scrolling lists of thumbnail pictures, applies what the player picks from them, and
 * runs the boxes, undo button and idle hints around them. A click carries the thumbnail's name to
 * onThumbClick, which hands it to the matching change method. Brush choices reload the tool's
 * picture, while eyes, eyelashes, hair and dye go to the face model. Each change pushes its
 * reversal before it overwrites the old value, and then restarts the hint. The shown list and its
 * tool are shared state: switching to another list or hiding the current one also closes the box
 * of the earlier tool.
 */
#include "app/Common.h"
#include "engine/2d/particles/ParticleSystem.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "game/makeover/P004.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelScrollItem.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelVScrollLayer.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Upper bound on the entries of a list; the scan for files ends earlier at the first missing
// number.
constexpr int kMaxThumbs = 49;
constexpr float kThumbListWidth = 110.0f;
// With cells 100 high, the window has room for five whole thumbnails and part of a sixth.
constexpr float kThumbListHeight = 540.0f;
constexpr float kThumbWidth = 80.0f;
constexpr float kThumbHeight = 100.0f;
// Seconds for each half of a hint round: the wait before it shows and the time before it is
// withdrawn.
constexpr float kTipWait = 8.0f;

struct ThumbList {
    ScrollThumbType type;
    const char* folder;
    const char* itemText;
};

// buildThumbList indexes this table by type, so row n must hold the type whose value is n. A
// folder ends in 0 and a two-digit number is added to it: eye 7 becomes ".../03_thumb/007.png".
// The dye row is the exception, because dyePicture names its files from the hairstyle.
constexpr ThumbList kThumbLists[] = {
    {ThumbEye, "game/04_makeUp/04_eye/03_thumb/0", "item:eye"},
    {ThumbEyebrow, "game/04_makeUp/05_eyeBrow/06_thumb/0", "item:eyebrow"},
    {ThumbEyeLiner, "game/04_makeUp/06_eyeLiner/05_thumb/0", "item:eyeliner"},
    {ThumbEyeShadow, "game/04_makeUp/07_eyeShadow/05_thumb/0", "item:eyeshadow"},
    {ThumbMascara, "game/04_makeUp/08_mascara/06_thumb/0", "item:mascara"},
    {ThumbMascaraStyle, "game/04_makeUp/08_mascara/09_styleThumb/0", "item:eyeStyle"},
    {ThumbPaste, "game/04_makeUp/14_paste/06_thumb/0", "item:paste"},
    {ThumbHair, "game/04_makeUp/15_hair/04_thumb/0", "item:hair"},
    {ThumbHairDye, "", "item:haircolor"},
};

// Pads with zeros up to the given width: (7, 2) gives "07" and (7, 3) gives "007". The buffer
// holds at most seven characters.
std::string number(int value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    return text;
}

bool exists(const std::string& file) {
    return engine::FileUtils::getInstance()->isFileExist(file);
}

// Each hairstyle has its own set of dye pictures: hairstyle "02" with dye 5 gives
// "hairStyle002_005.png".
std::string dyePicture(const std::string& hair, int dye) {
    return "game/04_makeUp/15_hair/07_color/hairStyle0" + hair + "_" + number(dye, 3) + ".png";
}

// The new file name is derived from the picture the sprite shows now. If nothing has been chosen
// yet, or the variant has no file, that picture simply stays.
void loadVariant(QelSprite* sprite, const std::string& variant) {
    if (sprite == nullptr || variant.empty()) return;
    const std::string file = MUtils::newImageFilePath(sprite->getSpriteFileName(), variant);
    if (exists(file)) sprite->loadSpriteTexture(file.c_str(), false, true);
}

// The size test comes first because the unsigned subtraction would wrap around for a text shorter
// than the ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// --- thumbnail lists ------------------------------------------------------------------------

void P004::initScrollThumb() {
    _thumbLayer = _document->getSubNode("scroll_thumb_layer");
    if (_thumbLayer == nullptr) return;
    // Removal from the document drops the parent's reference; this one keeps the layer alive until
    // the interface layer has taken it.
    engine::RefPtr<engine::Node> keep(_thumbLayer);
    // Taken before the removal, while there is still a parent to convert from, so the layer lands
    // on the same spot of the screen under its new parent.
    const engine::Vec2 world =
        _thumbLayer->getParent()->convertToWorldSpace(_thumbLayer->getPosition());
    _thumbLayer->removeFromParentAndCleanup(false);
    _thumbLayer->setPosition(_interfaceLayer->convertToNodeSpace(world));
    _interfaceLayer->addChild(_thumbLayer, 1);
    const std::string device = QelUtils::getDeviceType();
    if (device.rfind("iPad", 0) == 0) _thumbLayer->setScale(0.85f);
    if (device.rfind("iPhone", 0) == 0) _thumbLayer->setScale(0.9f);
    // refreshScrollThumb restores this position whenever it shows a list, so it has to be saved
    // after the move and not before.
    if (QelBase* base = QelBase::convertToQelBase(_thumbLayer)) base->saveCurrentPosition();

    // The dye file names below contain the hairstyle, so one must be set before the scan.
    if (g_flagHair.empty()) g_flagHair = "01";
    for (const ThumbList& list : kThumbLists) {
        std::vector<std::string> files;
        std::vector<std::string> names;
        if (list.type == ThumbHairDye) {
            // The first entry, named "00", stands for no dye. At most 48 dyes follow it, which
            // keeps the list within the same limit of 49 as the others.
            files.push_back("base/001.png");
            names.push_back("00");
            for (int k = 1; k < kMaxThumbs && exists(dyePicture(g_flagHair, k)); ++k) {
                files.push_back(dyePicture(g_flagHair, k));
                names.push_back(number(k, 2));
            }
        } else {
            for (int k = 1; k <= kMaxThumbs; ++k) {
                const std::string file = list.folder + number(k, 2) + ".png";
                // Numbers have to run without a gap: if 004 is missing, the list ends at 003 even
                // when 005 exists.
                if (!exists(file)) break;
                files.push_back(file);
                names.push_back(number(k, 2));
            }
        }
        if (QelVScrollLayer* built = buildThumbList(list.type, files, names)) {
            _thumbLists[list.type] = built;
        }
    }
    _thumbLayer->setVisible(false);
}

// The two vectors run in parallel. The name given to a thumbnail is what a click later passes on
// as the choice, so it must match the number in the picture's file name. Null comes back when no
// thumbnail could be made, and the type then stays out of _thumbLists.
QelVScrollLayer* P004::buildThumbList(ScrollThumbType type, const std::vector<std::string>& files,
                                      const std::vector<std::string>& names) {
    QelScrollLayer::Items items;
    for (size_t i = 0; i < files.size(); ++i) {
        QelSprite* thumb = QelSprite::create(files[i].c_str(), false);
        // Skipping a failed picture does not shift the others, since each name is read with the
        // index of its file.
        if (thumb == nullptr) continue;
        thumb->setName(names[i]);
        thumb->setUserString(kThumbLists[type].itemText);
        thumb->setPosition(kThumbListWidth / 2, kThumbHeight / 2);
        thumb->setTouchSwallowsTouches(false);
        items.emplace_back(QelScrollItem::create(thumb, kThumbListWidth, kThumbHeight));
    }
    if (items.empty()) return nullptr;
    const engine::Rect window(10, 20, kThumbListWidth, kThumbListHeight);
    QelVScrollLayer* list = QelVScrollLayer::create(
        items, window, window, false, 255, engine::Color3B::WHITE, true, true, true, 0.0f, 0.0f);
    if (list == nullptr) return nullptr;
    // Clicks outside the list's window are dropped by the list.
    list->setOnItemClick(
        [this, type](engine::Node* node, QelTouchEvent*) { onThumbClick(type, node); });
    list->setName("thumbs" + number(type, 2));
    list->setDrawsOnlyItemsInWindow(true);
    // All lists share one window on the layer, so they start hidden and refreshScrollThumb shows
    // one at a time.
    list->setVisible(false);
    _thumbLayer->addChild(list, 100);
    return list;
}

QelVScrollLayer* P004::getThumbList(ScrollThumbType type) const {
    auto found = _thumbLists.find(type);
    return found == _thumbLists.end() ? nullptr : found->second;
}

bool P004::isScrollThumbVisible() const {
    return _thumbLayer != nullptr && _thumbLayer->isVisible() && _shownThumb != ThumbNone;
}

// Shows one list and ties it to the tool that will receive the choice. Replacing a different list
// hides that one and closes its tool's box, while asking for the list already shown leaves the box
// alone. The early return also stops ThumbNone, which has no list, before the type is used as an
// array index.
void P004::refreshScrollThumb(ScrollThumbType type, MakeupTool* tool) {
    QelVScrollLayer* list = getThumbList(type);
    if (list == nullptr || _thumbLayer == nullptr) return;
    if (_shownThumb != ThumbNone && _shownThumb != type) {
        if (QelVScrollLayer* shown = getThumbList(_shownThumb)) shown->setVisible(false);
        refreshPrevBox(_thumbTool);
    }
    if (QelBase* base = QelBase::convertToQelBase(_thumbLayer)) base->restoreSavedPosition(0);
    _thumbLayer->setVisible(true);
    if (engine::Node* bar = _thumbLayer->getChildByName("slide_bar")) bar->setVisible(true);
    if (engine::Node* bar = _thumbLayer->getChildByName("slide_bar_small")) bar->setVisible(false);
    list->setVisible(true);
    if (s_isThumbFirstRun[type]) {
        s_isThumbFirstRun[type] = false;
        // The first time, the list is sent to its end and then back to page 0. The last argument
        // of the second call is off while the menu's scrolling is paused.
        list->showLast(true, false);
        const bool paused = _menu != nullptr && _menu->isScrollPaused();
        list->showPage(0, true, !paused);
    } else if (_lastShownThumb != type) {
        // Coming from another list starts again at page 0; reopening the same one leaves it where
        // the player had scrolled to.
        list->showPage(0, true, false);
    }
    _shownThumb = _lastShownThumb = type;
    _thumbTool = tool;
}

// The box is closed before _thumbTool is cleared, because refreshPrevBox needs the tool's mode to
// find it. _lastShownThumb keeps its value. Calling this with no list shown just hides the layer.
void P004::hideScrollThumb() {
    if (_shownThumb != ThumbNone) {
        if (QelVScrollLayer* shown = getThumbList(_shownThumb)) shown->setVisible(false);
        refreshPrevBox(_thumbTool);
    }
    _shownThumb = ThumbNone;
    _thumbTool = nullptr;
    if (_thumbLayer != nullptr) _thumbLayer->setVisible(false);
}

// Finds the box from the tool's mode and not from tool->box, so the page numbers and name stems
// here must change together with the menu pages. Modes not named here have no box to close with
// their list.
void P004::refreshPrevBox(MakeupTool* tool) {
    if (tool == nullptr) return;
    const std::string& mode = tool->mode();
    if (mode == "eye") showBox(getPage(1), "eyeBox", false);
    if (mode == "eyebrow") showBox(getPage(1), "eyeBrowBox", false);
    if (mode == "eyeshadow") showBox(getPage(2), "eyeShadowBox", false);
    if (mode == "paste") showBox(getPage(9), "pasteBox", false);
    if (mode == "eyeStyle") showBox(getPage(4), "eyeStyle", false);
}

// The item's name is the choice itself. The tool is the one refreshScrollThumb stored and may be
// null. Eyes, hair and dye do without it, and the eyelash style takes the thumbnail node instead.
void P004::onThumbClick(ScrollThumbType type, engine::Node* item) {
    const std::string name = item->getName();
    MakeupTool* tool = _thumbTool;
    switch (type) {
        case ThumbEye:
            doChangeEye(name);
            break;
        case ThumbEyebrow:
            doChangeEyebrow(name, tool);
            break;
        case ThumbEyeLiner:
            doChangeEyeLiner(name, tool);
            break;
        case ThumbEyeShadow:
            doChangeEyeShadow(name, tool);
            break;
        case ThumbMascara:
            doChangeMascara(name, tool);
            break;
        case ThumbMascaraStyle:
            doChangeMascaraStyle(name, item);
            break;
        case ThumbPaste:
            doChangePaste(name, tool);
            break;
        case ThumbHair:
            doChangeHair(name);
            break;
        case ThumbHairDye:
            doChangeHairDye(name);
            break;
        case ThumbNone:
            break;
    }
}

// --- boxes ----------------------------------------------------------------------------------

void P004::showBox(engine::Node* page, const std::string& stem, bool open) {
    auto* document = dynamic_cast<QelLayerJson*>(page);
    if (document == nullptr) return;
    engine::Node* opened = document->getSubNode(stem + "_open");
    engine::Node* closed = document->getSubNode(stem + "_close");
    // A box is two nodes of which one is visible. Switching just one of them could show both or
    // neither, so nothing changes unless both are found.
    if (opened == nullptr || closed == nullptr) return;
    opened->setVisible(open);
    closed->setVisible(!open);
}

// Works with either node of the pair, because the ending is cut off: "powderBox_open" and
// "powderBox_close" both lead to "powderBox". A name without an underscore is left alone.
void P004::setBoxOpen(MakeupTool* tool, bool open) {
    if (tool->box == nullptr) return;
    const std::string name = tool->box->getName();
    const size_t at = name.rfind('_');
    if (at == std::string::npos) return;
    showBox(getPage(tool->page), name.substr(0, at), open);
}

// A box named "..._close" opens (its "_open" sibling shows), and the reverse.
void P004::toggleBox(QelSprite* box, MakeupTool* tool) {
    if (box == nullptr || tool == nullptr) return;
    const std::string name = box->getName();
    const bool closing = endsWith(name, "_open");
    if (!closing && !endsWith(name, "_close")) return;
    const std::string stem = name.substr(0, name.rfind('_'));
    showBox(getPage(tool->page), stem, !closing);
    const std::string& mode = tool->mode();
    // For these three modes the box and its thumbnail list go together: opening the box shows the
    // list, closing it hides the list. Other boxes just switch their picture.
    const ScrollThumbType type = mode == "eyebrow"     ? ThumbEyebrow
                                 : mode == "eyeshadow" ? ThumbEyeShadow
                                 : mode == "paste"     ? ThumbPaste
                                                       : ThumbNone;
    if (type != ThumbNone) {
        if (closing) {
            hideScrollThumb();
        } else {
            refreshScrollThumb(type, tool);
        }
    }
    if (!closing && mode == "powder") {
        QelUtils::playParticle("particles/makeup_star03.plist", tool->node->getParent(), 100, true,
                               true, tool->node->getPosition());
    }
}

void P004::closeFirstPageBoxesExcept(const std::string& mode) {
    if (mode != "foundation") showBox(getPage(0), "foundationBox", false);
    if (mode != "powder") showBox(getPage(0), "powderBox", false);
}

void P004::closePageBoxes(int page) {
    // The empty mode equals neither name in that method, so both boxes of the first page close.
    if (page == 0) closeFirstPageBoxesExcept("");
    if (page == 4) showBox(getPage(4), "eyeStyle", false);
    if (page == 9) hidePasteSticker();
}

// The chosen picture is loaded even when the pulse is left alone. With restart the pulse begins
// anew from fully transparent; without it a pulse already running is not disturbed, so repeated
// calls do not make it jump.
void P004::showPasteSticker(bool restart) {
    engine::Node* sticker = _girl != nullptr ? _girl->getSubNode("paste01") : nullptr;
    if (sticker == nullptr) return;
    if (auto* sprite = dynamic_cast<QelSprite*>(sticker)) loadVariant(sprite, _pasteChoice);
    const bool pulsing = sticker->getActionByTag(kPastePulseTag) != nullptr;
    if (pulsing && !restart) return;
    sticker->stopActionByTag(kPastePulseTag);
    sticker->setVisible(true);
    sticker->setOpacity(0);
    // Opacity climbs to 180 of 255 and falls back to 0 in a round of three seconds, so the sticker
    // never becomes fully opaque.
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(1.5f, 180), engine::FadeTo::create(1.5f, 0)));
    pulse->setTag(kPastePulseTag);
    sticker->runAction(pulse);
}

void P004::hidePasteSticker() {
    engine::Node* sticker = _girl != nullptr ? _girl->getSubNode("paste01") : nullptr;
    if (sticker == nullptr) return;
    // The pulse has to go, not just the sticker: showPasteSticker(false) would take a leftover
    // action as a running pulse and return before making the sticker visible again.
    sticker->stopActionByTag(kPastePulseTag);
    sticker->setVisible(false);
    sticker->setOpacity(0);
}

// --- choices --------------------------------------------------------------------------------

const std::string& P004::getChoice(ScrollThumbType type, int brush) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string none;
    switch (type) {
        case ThumbEye:
            return _eyeChoice;
        case ThumbEyebrow:
            return _eyebrowChoice;
        case ThumbEyeLiner:
            return _eyelinerChoice;
        case ThumbEyeShadow:
            return _eyeshadowChoice;
        case ThumbPaste:
            return _pasteChoice;
        case ThumbMascara:
            return _mascaraChoice[std::clamp(brush, 0, 3)];
        default:
            return none;
    }
}

// Restarting the hint means the next one comes a full 8 seconds after the latest choice. The -1
// stops the running hint whatever its page is. Without a menu, page 0 is assumed.
void P004::finishChoice() {
    startTipAction(_menu != nullptr ? static_cast<int>(_menu->getCurrentPage()) : 0, -1, 0);
    playChooseRandomSound();
}

// The common path for choices that change a tool's picture; the face model is not touched here.
// The old value and the old picture's name are copied before either is overwritten, and the undo
// step puts both back. The tool also becomes the current one, as if it had been picked up.
void P004::rememberChoice(std::string& choice, const std::string& value, MakeupTool* tool) {
    Common::sound.play("MakeUp:003");
    const std::string before = choice;
    const std::string file = tool != nullptr ? tool->node->getSpriteFileName() : "";
    _undo.pushChoice([this, &choice, before, tool, file] {
        choice = before;
        if (tool != nullptr && exists(file))
            tool->node->loadSpriteTexture(file.c_str(), false, true);
    });
    choice = value;
    if (tool != nullptr) {
        loadVariant(tool->node, value);
        normalJumpHideShadow(tool);
        _currentTool = tool;
    }
    finishChoice();
}

void P004::doChangeEye(const std::string& value) {
    Common::sound.play("MakeUp:003");
    // The eye is kept both in the global and in _eyeChoice. The global is the source for undo, and
    // the step sets the two together so they stay equal.
    const std::string before = g_flagEye;
    _undo.pushChoice([this, before] {
        g_flagEye = _eyeChoice = before;
        if (_face != nullptr) _face->changeEyeTo(before, false);
    });
    _eyeChoice = g_flagEye = value;
    if (_face != nullptr) _face->changeEyeTo(value, true);
    checkFirstOperation();
    finishChoice();
}

void P004::doChangeEyebrow(const std::string& value, MakeupTool* tool) {
    rememberChoice(_eyebrowChoice, value, tool);
}

void P004::doChangeEyeLiner(const std::string& value, MakeupTool* tool) {
    rememberChoice(_eyelinerChoice, value, tool);
}

void P004::doChangeEyeShadow(const std::string& value, MakeupTool* tool) {
    rememberChoice(_eyeshadowChoice, value, tool);
}

void P004::doChangePaste(const std::string& value, MakeupTool* tool) {
    rememberChoice(_pasteChoice, value, tool);
    // This has to follow rememberChoice, since the sticker loads the picture named by
    // _pasteChoice.
    showPasteSticker(true);
}

// Every mascara brush keeps its own colour, and a null tool counts as brush 0. The picture name
// carries both brush and colour: index 1 with "03" gives "Box02Sign03". rememberChoice passes the
// bare number as the variant, so the same steps are written out here.
void P004::doChangeMascara(const std::string& value, MakeupTool* tool) {
    const int brush = tool != nullptr ? std::clamp(tool->index, 0, 3) : 0;
    std::string& choice = _mascaraChoice[brush];
    Common::sound.play("MakeUp:003");
    const std::string before = choice;
    const std::string file = tool != nullptr ? tool->node->getSpriteFileName() : "";
    _undo.pushChoice([&choice, before, tool, file] {
        choice = before;
        if (tool != nullptr && exists(file))
            tool->node->loadSpriteTexture(file.c_str(), false, true);
    });
    choice = value;
    if (tool != nullptr) {
        loadVariant(tool->node, "Box" + number(brush + 1, 2) + "Sign" + value);
        normalJumpHideShadow(tool);
        _currentTool = tool;
    }
    finishChoice();
}

// The global takes the new style at once, but the face follows 0.3 seconds later, when a copy of
// the lashes has flown from the thumbnail to the eyes. Without a lashes sprite or a thumbnail
// there is no flight and the face changes right away.
void P004::doChangeMascaraStyle(const std::string& value, engine::Node* thumbnail) {
    Common::sound.play("MakeUp:003");
    const std::string before = g_flagMascaraStyle;
    _undo.pushChoice([this, before] {
        g_flagMascaraStyle = before;
        if (_face != nullptr) _face->changeMascaraStyleTo(before);
    });
    g_flagMascaraStyle = value;
    QelSprite* lashes = _girl != nullptr ? _girl->getSubSprite("eyeStyle") : nullptr;
    if (lashes != nullptr && thumbnail != nullptr && lashes->getParent() != nullptr) {
        QelSprite* copy = QelSprite::create(
            MUtils::newImageFilePath(lashes->getSpriteFileName(), value).c_str(), false);
        if (copy != nullptr) {
            engine::Node* parent = lashes->getParent();
            // Thumbnail and lashes hang under different parents, so the start point goes through
            // world space. The 50 is taken off there, before the conversion, and is therefore not
            // scaled by the parent.
            copy->setPosition(parent->convertToNodeSpace(
                thumbnail->convertToWorldSpace(engine::Vec2::ZERO) + engine::Vec2(0, -50)));
            copy->setScale(0.1f);
            parent->addChild(copy, lashes->getLocalZOrder() + 1);
            // Moving and growing run side by side. The face switches while the copy still lies
            // above the lashes, and the copy then fades and removes itself. The target needs no
            // conversion, because the copy has the same parent as the lashes.
            copy->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::MoveTo::create(0.3f, lashes->getPosition()),
                                      engine::ScaleTo::create(0.3f, lashes->getScale())),
                engine::CallFunc::create([this, value] {
                    if (_face != nullptr) _face->changeMascaraStyleTo(value);
                }),
                engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
        }
    } else if (_face != nullptr) {
        _face->changeMascaraStyleTo(value);
    }
    checkFirstOperation();
    finishChoice();
}

// A new hairstyle drops the dye, so one undo step has to bring back both values. They are copied
// before the globals change.
void P004::doChangeHair(const std::string& value) {
    Common::sound.play("MakeUp:003");
    const std::string hairBefore = g_flagHair;
    const std::string dyeBefore = g_flagHairDye;
    _undo.pushChoice([this, hairBefore, dyeBefore] {
        g_flagHair = hairBefore;
        g_flagHairDye = dyeBefore;
        if (_face == nullptr) return;
        // Just one of the two calls is made: the dyed hair if there was a dye, otherwise the plain
        // hairstyle. Both globals are already back by then.
        if (!dyeBefore.empty()) {
            _face->changeHairDyeTo(dyeBefore);
        } else {
            _face->changeHairTo(hairBefore);
        }
    });
    g_flagHair = value;
    g_flagHairDye.clear();
    if (_face != nullptr) _face->changeHairTo(value);
    engine::Director::getInstance()->purgeCachedData();
    // Dye pictures belong to a hairstyle, so the thumbnails are reloaded for the new one while
    // their number stays as built. With hairstyle "02", thumbnail "05" loads
    // "hairStyle002_005.png", the same name dyePicture would give. Entry "00" is skipped, as its
    // picture does not depend on the hairstyle.
    if (QelVScrollLayer* dyes = getThumbList(ThumbHairDye)) {
        for (const auto& item : dyes->getItems()) {
            auto* thumb = dynamic_cast<QelSprite*>(item->getContentNode());
            if (thumb == nullptr || thumb->getName() == "00") continue;
            const std::string file = "game/04_makeUp/15_hair/07_color/hairStyle0" + value + "_0" +
                                     thumb->getName() + ".png";
            if (exists(file)) thumb->loadSpriteTexture(file.c_str(), false, true);
        }
    }
    checkFirstOperation();
    finishChoice();
}

void P004::doChangeHairDye(const std::string& value) {
    Common::sound.play("MakeUp:003");
    const std::string hairBefore = g_flagHair;
    const std::string dyeBefore = g_flagHairDye;
    _undo.pushChoice([this, hairBefore, dyeBefore] {
        g_flagHair = hairBefore;
        g_flagHairDye = dyeBefore;
        if (_face == nullptr) return;
        if (!dyeBefore.empty()) {
            _face->changeHairDyeTo(dyeBefore);
        } else if (!hairBefore.empty()) {
            _face->changeHairTo(hairBefore);
        }
    });
    // Taking the dye off means showing the chosen hairstyle again, since the dyed hair is a
    // picture of its own and not a tint.
    if (value == "00") {
        g_flagHairDye.clear();
        if (_face != nullptr && !g_flagHair.empty()) _face->changeHairTo(g_flagHair);
        engine::Node* hair = _girl != nullptr ? _girl->getSubNode("hair") : nullptr;
        if (hair != nullptr) {
            const engine::Size size = hair->getContentSize();
            // The effect sits 20 right of the middle and 200 below the top: on hair of 400 by 600
            // that is (220, 400).
            QelUtils::playParticle("particles/makeup_004.plist", hair, 100, true, true,
                                   {size.width / 2 + 20, size.height - 200});
        }
    } else {
        // A dye needs a hairstyle to go with it, so the first one is filled in if none is set.
        if (g_flagHair.empty()) g_flagHair = "01";
        g_flagHairDye = value;
        if (_face != nullptr) _face->changeHairDyeTo(value);
    }
    checkFirstOperation();
    finishChoice();
}

// --- undo -----------------------------------------------------------------------------------

bool P004::undoLast() {
    // A held tool may be in the middle of a stroke, so undo is refused until the finger lets go.
    if (_heldTool != nullptr) return false;
    if (!_undo.undo()) {
        // Nothing left of this visit: a small shake says so.
        if (_undoButton != nullptr && _undoButton->getNumberOfRunningActions() == 0) {
            // The turns 15, -30 and 15 add up to 0, so the button ends upright. Starting only when
            // no action runs keeps quick taps from stacking several shakes.
            _undoButton->runAction(engine::Sequence::create(engine::RotateBy::create(0.08f, 15),
                                                            engine::RotateBy::create(0.16f, -30),
                                                            engine::RotateBy::create(0.08f, 15)));
        }
        return false;
    }
    Common::sound.play("MakeUp:002");
    if (_undoButton != nullptr) {
        // Stopping a shake or spin halfway leaves the button tilted, and RotateBy would start from
        // that angle, so the rotation is set to 0 first.
        _undoButton->stopAllActions();
        _undoButton->setRotation(0);
        _undoButton->runAction(engine::Sequence::create(
            engine::EaseBackOut::create(engine::RotateBy::create(0.4f, -360)),
            engine::CallFunc::create([this] { _undoButton->setRotation(0); })));
    }
    if (_face != nullptr) {
        const engine::Rect rect = _face->getFaceRect();
        QelUtils::playParticle("particles/makeup_star04.plist", _face, 100, true, true,
                               {rect.getMidX(), rect.getMidY()});
    }
    return true;
}

// --- hints ----------------------------------------------------------------------------------

void P004::startTipAction(int pageIndex, int previousPageIndex, float delay) {
    stopTipAction(previousPageIndex);
    // The hinted page always matches itself, so this stops the old hint even when
    // previousPageIndex names some other page. Two hints therefore never run at once.
    stopTipAction(_tipPage);
    _tipPage = pageIndex;
    QelLayerJson* page = getPage(pageIndex);
    if (page == nullptr) return;
    static const std::map<int, const char*> single = {{0, "powderBrush"},    {1, "eyeBrowBrush"},
                                                      {2, "eyeShadowBrush"}, {4, "eyeStyle_open"},
                                                      {9, "pasteBrush"},     {10, "hair"}};
    // These pages have several similar tools and hint at a random one: on page 3 a drawn 2 gives
    // "brush_03".
    static const std::map<int, std::pair<const char*, int>> random = {{3, {"brush_", 4}},
                                                                      {5, {"brush_", 5}},
                                                                      {6, {"brush_", 5}},
                                                                      {7, {"blusherBlink_", 7}},
                                                                      {8, {"lipBlink_", 7}}};
    std::string name;
    if (auto found = single.find(pageIndex); found != single.end()) name = found->second;
    if (auto found = random.find(pageIndex); found != random.end()) {
        name = std::string(found->second.first) +
               number(static_cast<int>(QelUtils::randomInt(found->second.second)) + 1, 2);
    }
    _tipNode = page->getSubNode(name);
    if (_tipNode == nullptr) return;
    MakeupTool* tool = getTool(_tipNode);
    // The jump keeps its own copy of the node, because _tipNode changes as soon as another hint is
    // started.
    engine::Node* tipNode = _tipNode;
    // The list a page's hint shows beside its tool.
    static const std::map<int, ScrollThumbType> lists = {{1, ThumbEyebrow}, {2, ThumbEyeShadow},
                                                         {3, ThumbMascara}, {4, ThumbMascaraStyle},
                                                         {9, ThumbPaste},   {10, ThumbHair}};
    const auto list = lists.find(pageIndex);
    const ScrollThumbType hintList = list != lists.end() ? list->second : ThumbNone;
    const bool withBox = pageIndex == 0 || pageIndex == 1 || pageIndex == 2 || pageIndex == 9;
    // Not the tool's own jump: that would stop this hint with the tool's other actions.
    auto jump = [tipNode] {
        tipNode->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0, 20}),
                                                    engine::MoveBy::create(0.3f, {0, -20})));
    };
    // Page 4 opens its box and list by name and so works without a tool. On the other pages a node
    // that belongs to no tool gives a hint that does nothing.
    auto show = engine::CallFunc::create([this, tool, pageIndex, hintList, withBox, jump] {
        if (pageIndex == 4) {
            showBox(getPage(4), "eyeStyle", true);
            refreshScrollThumb(ThumbMascaraStyle, tool);
            return;
        }
        if (tool == nullptr) return;
        if (withBox) setBoxOpen(tool, true);
        if (pageIndex == 0) {
            QelUtils::playParticle(
                "particles/makeup_star03.plist", tool->node->getParent(), 100, true, true,
                tool->box != nullptr ? tool->box->getPosition() : tool->node->getPosition());
        }
        if (hintList != ThumbNone) refreshScrollThumb(hintList, tool);
        jump();
    });
    auto withdraw = engine::CallFunc::create([this, tool, pageIndex, hintList, withBox, jump] {
        // The eyelash list stays; the blushers and lipsticks jump a second time.
        if (pageIndex == 4 || tool == nullptr) return;
        if (pageIndex >= 5 && pageIndex <= 8) {
            jump();
            return;
        }
        // The player may have opened another list in the meantime; only a list of the hint's own
        // type is hidden.
        if (hintList != ThumbNone && _shownThumb == hintList) hideScrollThumb();
        if (withBox) setBoxOpen(tool, false);
    });
    // With delay 0 the hint shows at 8 seconds, is withdrawn at 16 and shows again at 24. The
    // action runs on the hinted node and can be found there by its tag.
    engine::Action* hint = engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(delay + kTipWait), show,
                                 engine::DelayTime::create(kTipWait), withdraw));
    hint->setTag(kTipActionTag);
    _tipNode->runAction(hint);
}

// This ends the timer alone: a box or list the hint has already opened stays as it is.
void P004::stopTipAction(int pageIndex) {
    if (_tipNode != nullptr && (pageIndex < 0 || pageIndex == _tipPage)) {
        _tipNode->stopActionByTag(kTipActionTag);
    }
}
