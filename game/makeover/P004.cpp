/*
 * Sets up and runs a makeup scene: a girl whose face takes touches, above a paged menu of tools.
 * Setup runs in a fixed order, because the draw area needs the girl found by the face step, and
 * the menu's picture is measured before the first-run shift. Each page is lifted out of the
 * document into a scroll item, then its sprites are registered as tools, owned by one list and
 * found again by node through a map. Hair choices pass between scenes in globals, and static flags
 * remember the first run after the scene object is gone.
 */
#include "game/makeover/P004.h"

#include <algorithm>

#include "app/Common.h"
#include "engine/2d/particles/ParticleSystem.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "framework/SornPopupMenu.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelScrollItem.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelTrackBar.h"
#include "toolkit/QelVScrollLayer.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

namespace {

constexpr const char* kLogTag = "P004";
// Visible height up to which the girl keeps scale 1; greater heights enlarge her in proportion.
constexpr float kGirlDesignHeight = 1150.0f;
// Distance the menu is lowered in initScrollMenu and raised again in onEnterTransitionDidFinish.
// Both use this constant, so the menu ends exactly where it was laid out.
constexpr float kFirstRunDrop = 300.0f;
// How far tools may stand out over the top of the menu pages.
constexpr float kMenuHeadroom = 200.0f;
constexpr const char* kCottonParticle = "particles/makeup_star04.plist";
constexpr const char* kSpongeParticle = "particles/makeup_star02.plist";
constexpr const char* kPowderParticle = "particles/makeup_star01.plist";
constexpr const char* kGlitterParticle = "particles/makeup_star02.plist";

// Page nodes in menu order.
constexpr std::array<const char*, P004::kPageCount> kPageNames = {
    "page01", "page02", "page03", "page04", "page11", "page05",
    "page06", "page07", "page08", "page09", "page10"};

// Pads with a zero to match the numbered node names: 3 gives "03" and 12 gives "12". snprintf
// keeps the result within the buffer, so at most seven characters survive.
std::string twoDigits(int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

}  // namespace

// Static, so the intro plays once per process and not once per scene object. It must stay true
// from initScrollMenu until onEnterTransitionDidFinish, since both halves of the intro test it.
bool P004::s_isFirstRun = true;
// One flag for each value below ThumbNone. If that enum grows, add a true here as well: entries
// left out of the list start as false.
std::array<bool, ThumbNone> P004::s_isThumbFirstRun = {true, true, true, true, true,
                                                       true, true, true, true};

engine::Node* P004::createSceneNode(void* data) {
    return createWithData<P004>(data);
}

// Names the same document that init reads, so the two must change together for the preload to be
// of use.
void P004::asyncLoadSceneResource() {
    QelLayerJsonPreload::getInstance()->asyncPreload(kDocument, nullptr, nullptr);
}

bool P004::init() {
    if (!PBase::init()) return false;
    initSceneJson(kDocument);
    if (_document == nullptr) {
        engine::logError(kLogTag, "%s cannot be read; the scene stays empty", kDocument);
        // An unreadable document still counts as success, so the caller gets a scene, though one
        // without face, menu or undo button. The pointers stay null, which is why later handlers
        // test them.
        return true;
    }
    initFaceModel();
    initScrollMenu();
    drawCharismaFromStillPicture();
    initScrollThumb();
    initDrawLayer();
    initUndoButton();
    if (!isFreePlay()) {
        initDoneAndTips();
        // Hidden, not removed: resetGame still uses the pointer to ask whether the menu is open.
        if (_popupMenu != nullptr) _popupMenu->setVisible(false);
    }
    return true;
}

void P004::initFaceModel() {
    _girl = _document->getSubLayerJson("girl");
    if (_girl == nullptr) {
        engine::logError(kLogTag, "%s has no girl; nothing can be painted", kDocument);
        return;
    }
    const int zOrder = _girl->getLocalZOrder();
    // Position must refer to the anchor, here the bottom centre, so that scaling enlarges the girl
    // upward and sideways while her lower edge stays at the bottom of the screen.
    _girl->setIgnoreAnchorPointForPosition(false);
    _girl->setAnchorPoint({0.5f, 0.0f});
    const engine::Vec2 bottom(_winSize.width * 0.5f - 30.0f, _visibleOrigin.y - 1.0f);
    // The point is in world space, while a node's position is in its parent's space, hence the
    // conversion.
    _girl->setPosition(_document->convertToNodeSpace(bottom));
    // A visible height of 1380 gives 1380 / 1150 = 1.2; a height of 1000 would give about 0.87 and
    // is raised to 1, so she is never shrunk.
    _girlScale = std::max(_visibleSize.height / kGirlDesignHeight, 1.0f);
    _girl->setScale(_girlScale);
    // Free play starts without a hairstyle or dye left by earlier play. Otherwise the globals are
    // kept and applied to the new model below.
    if (isFreePlay()) {
        g_flagHair.clear();
        g_flagHairDye.clear();
    }
    _face = FaceModel::create(_girl, ModelMakeup);
    if (_face == nullptr) return;
    _document->addChild(_face, zOrder);
    if (!isFreePlay() && !g_flagHair.empty()) {
        // A dye takes the place of the plain hair call: when both globals are set, only the dye
        // call is made. A dye without a hairstyle in g_flagHair does not get this far.
        if (g_flagHairDye.empty()) {
            _face->changeHairTo(g_flagHair);
        } else {
            _face->changeHairDyeTo(g_flagHairDye);
        }
    }
}

// Moves the tool menu from the document to the interface layer and swaps the "scroll" placeholder
// for a paged menu. If either node is missing it returns early and _menu stays null, so users of
// _menu have to check it.
void P004::initScrollMenu() {
    _scrollLayer = _document->getSubNode("scroll_layer");
    engine::Node* scroll = _document->getSubNode("scroll");
    if (_scrollLayer == nullptr || scroll == nullptr) {
        engine::logError(kLogTag, "%s has no tool menu", kDocument);
        return;
    }
    // Removing a node drops its parent's reference, which may be the last one. This holds the node
    // alive until addChild takes a new reference; passing false keeps its actions running.
    engine::RefPtr<engine::Node> keep(_scrollLayer);
    _scrollLayer->removeFromParentAndCleanup(false);
    _scrollLayer->setPosition(
        _interfaceLayer->convertToNodeSpace(_visibleOrigin + engine::Vec2(0, -1)));
    _interfaceLayer->addChild(_scrollLayer, 2);

    const engine::Size pageSize = scroll->getContentSize();
    QelScrollLayer::Items items;
    for (int index = 0; index < kPageCount; ++index) {
        QelLayerJson* page = _document->getSubLayerJson(kPageNames[index]);
        // A missing page is stored as null too, so that an index into _pages keeps matching
        // kPageNames.
        _pages.push_back(page);
        if (page == nullptr) {
            engine::logWarning(kLogTag, "menu page %s is missing", kPageNames[index]);
            continue;
        }
        // Same guard as for the scroll layer: the page must survive between leaving its old parent
        // and entering the scroll item.
        engine::RefPtr<engine::Node> held(page);
        page->removeFromParentAndCleanup(false);
        page->setPosition(engine::Vec2::ZERO);
        items.emplace_back(QelScrollItem::create(page, pageSize.width, pageSize.height));
    }
    // The placeholder serves only as a measure: its position and size become the menu's window and
    // its z-order passes to the menu, after which it is hidden.
    const engine::Rect window(scroll->getPosition(), pageSize);
    scroll->setVisible(false);
    // No clip: a tool pulled out of its page must stay visible over the face.
    _menu = QelHScrollLayer::create(items, window, std::nullopt, false, 255, engine::Color3B::WHITE,
                                    false, false, false, 0.0f, 0.0f);
    if (_menu == nullptr) return;
    _menu->setPaged(true);
    _menu->setDrawsOnlyItemsInWindow(true);
    _menu->setName("scroll");
    _scrollLayer->addChild(_menu, scroll->getLocalZOrder());
    _menu->setOnPageChange(
        [this](engine::Node*, int page, int previous) { onScrollPageChange(page, previous); });

    _pageDots = QelTrackBar::create();
    _pageDots->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10.0f);
    _pageDots->setPosition(_interfaceLayer->convertToNodeSpace(
        {_visibleSize.width / 2 + _visibleOrigin.x, _visibleOrigin.y + 10}));
    _interfaceLayer->addChild(_pageDots, 3);
    _menu->setPageChangedTrackbar(_pageDots);

    for (int index = 0; index < kPageCount; ++index) {
        if (_pages[index] != nullptr) initPage(_pages[index], index);
    }
    // Must come before the first-run shift below, because the picture's height is worked out from
    // the layer's current y. After the shift it would come out 300 too low.
    drawMenuFromStillPicture(window);
    if (s_isFirstRun) {
        // The intro starts on the last page with the menu lowered; onEnterTransitionDidFinish
        // raises it and scrolls to the first page.
        _menu->showPage(kPageCount - 1, true, false);
        _scrollLayer->setPositionY(_scrollLayer->getPositionY() - kFirstRunDrop);
    } else {
        _menu->showPage(0, true, false);
    }
}

void P004::drawMenuFromStillPicture(const engine::Rect& window) {
    // The screen's width, from the screen's bottom to a little over the pages (tools stand
    // out of them), in the interface layer's space.
    const engine::Vec2 low = _interfaceLayer->convertToNodeSpace(_visibleOrigin);
    // The window is in the scroll layer's space, so the layer's y is added to reach the interface
    // layer's. With a layer y of -1 and a window top of 300, top is -1 + 300 + 200 = 499; from a
    // low.y of 0 that is also the height.
    const float top = _scrollLayer->getPositionY() + window.getMaxY() + kMenuHeadroom;
    _menuPicture = QelStillPicture::wrap(
        _scrollLayer, {low.x, low.y, _visibleSize.width, std::max(0.0f, top - low.y)});
}

// Null means either an index out of range or a page the document lacks. It is also the answer
// while _pages is still empty.
QelLayerJson* P004::getPage(int index) const {
    if (index < 0 || index >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[index];
}

QelSprite* P004::getScrollItemByKey(int pageIndex, const std::string& name) const {
    QelLayerJson* page = getPage(pageIndex);
    return page != nullptr ? page->getSubSprite(name) : nullptr;
}

// Uses find and not operator[], so asking about a node that is no tool gives null and adds no
// empty entry to the map.
MakeupTool* P004::getTool(engine::Node* node) const {
    auto found = _toolOfNode.find(node);
    return found == _toolOfNode.end() ? nullptr : found->second;
}

// Turns a sprite into a tool and links its box, shadow and tip. A sprite that is absent or has no
// user string yields null and leaves nothing registered, so initPage can ask for nodes a page may
// lack. The returned pointer is not owned by the caller; it stays valid while _tools grows,
// because the vector moves the unique_ptrs and not the tools.
MakeupTool* P004::addTool(QelLayerJson* page, int index, const std::string& name,
                          const std::string& box, const std::string& shadow, int brush,
                          const engine::Vec2& fallbackTip, const char* particle) {
    QelSprite* node = page->getSubSprite(name);
    if (node == nullptr || node->getUserString().empty()) return nullptr;
    auto tool = std::make_unique<MakeupTool>();
    tool->node = node;
    tool->page = index;
    tool->index = brush;
    // The user string holds the tool's settings, parted by colons: "a:b" becomes the words "a" and
    // "b".
    QelUtils::split(node->getUserString(), ":", tool->words);
    if (tool->words.empty()) return nullptr;
    tool->box = box.empty() ? nullptr : page->getSubSprite(box);
    tool->shadow = shadow.empty() ? nullptr : page->getSubNode(shadow);
    // A "draw" child in the document marks the working point. Without one, a tool that is not
    // tapped gets a node at fallbackTip, in the sprite's own coordinates.
    tool->tip = node->getChildByName("draw");
    if (tool->tip == nullptr && !tool->isTapped()) {
        tool->tip = engine::Node::create();
        tool->tip->setName("draw");
        tool->tip->setPosition(fallbackTip);
        node->addChild(tool->tip);
    }
    if (particle != nullptr) {
        tool->particle = MUtils::createParticle(
            node, node, particle, false,
            tool->tip != nullptr ? tool->tip->getPosition() : engine::Vec2::ZERO, 0.0f);
        // Stopped at once, so the effect is ready at the tip but emits nothing until it is
        // started.
        if (tool->particle != nullptr) tool->particle->stopSystem();
    }
    // Taken before the move, which leaves the unique_ptr empty.
    MakeupTool* raw = tool.get();
    _tools.push_back(std::move(tool));
    _toolOfNode[node] = raw;
    attachTool(raw);
    if (raw->box != nullptr) {
        attachBox(raw->box, raw);
        // The other state of a two-state box hands out the same tool.
        const std::string boxName = box;
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"_close", "_open"}, {"_open", "_close"}}) {
            // The match must end the name. In "foundationBox_close" the suffix starts at 13, and
            // 13 + 6 equals the length 19, so the partner is "foundationBox_open". A name such as
            // "eyeLinerBox" has neither suffix and gets no partner.
            const size_t at = boxName.rfind(from);
            if (at == std::string::npos || at + from.size() != boxName.size()) continue;
            QelSprite* other = page->getSubSprite(boxName.substr(0, at) + to);
            if (other != nullptr) attachBox(other, raw);
        }
    }
    return raw;
}

// Tools are chosen by page name and not by index, so reordering kPageNames does not mix them up.
// The points in braces are fallback tips.
void P004::initPage(QelLayerJson* page, int index) {
    const std::string name = kPageNames[index];
    if (name != "page10") {
        addTool(page, index, "cotton", "cleanBottle", "cottonShadow", 0, {45, 45}, kCottonParticle);
    }
    if (name == "page01") {
        addTool(page, index, "sponge", "foundationBox_close", "", 0, {0, 0}, kSpongeParticle);
        addTool(page, index, "powderBrush", "powderBox_close", "", 0, {18, 25}, kPowderParticle);
    } else if (name == "page02") {
        // The closed and open sprites are tools themselves, without a box, so the pairing in
        // addTool does not apply and both are registered here.
        addTool(page, index, "eyeBox_close", "", "", 0, {0, 0}, nullptr);
        addTool(page, index, "eyeBox_open", "", "", 0, {0, 0}, nullptr);
        addTool(page, index, "eyeBrowBrush", "eyeBrowBox_close", "", 0, {18, 15}, nullptr);
    } else if (name == "page03") {
        addTool(page, index, "eyeShadowBrush", "eyeShadowBox_close", "", 0, {112, 9}, nullptr);
        addTool(page, index, "brush", "eyeLinerBox", "", 0, {8, 3}, nullptr);
    } else if (name == "page04") {
        // Node names count from 1 and the brush index from 0: k = 0 joins "brush_01",
        // "mascaraBox_01" and "brushShadow_01" as brush 0.
        for (int k = 0; k < 4; ++k) {
            addTool(page, index, "brush_" + twoDigits(k + 1), "mascaraBox_" + twoDigits(k + 1),
                    "brushShadow_" + twoDigits(k + 1), k, {28, 165}, nullptr);
        }
    } else if (name == "page11") {
        addTool(page, index, "eyeStyle_close", "", "", 0, {0, 0}, nullptr);
        addTool(page, index, "eyeStyle_open", "", "", 0, {0, 0}, nullptr);
    } else if (name == "page05" || name == "page06") {
        const std::string boxes = name == "page05" ? "blusherMatte_" : "blusherBlink_";
        const char* particle = name == "page06" ? kGlitterParticle : nullptr;
        // The document decides how many brushes there are: the loop stops at the first number
        // without a box. Boxes 01, 02 and 04 would give two brushes, so the numbering must have no
        // gaps.
        for (int k = 0; page->getSubNode(boxes + twoDigits(k + 1)) != nullptr; ++k) {
            addTool(page, index, "brush_" + twoDigits(k + 1), boxes + twoDigits(k + 1), "", k,
                    {12, 16}, particle);
        }
    } else if (name == "page07" || name == "page08") {
        // Two pages use the "blusherBlink_" prefix, for boxes on one and sticks on the other. They
        // do not clash, as addTool searches only the page it is given.
        const std::string sticks = name == "page07" ? "blusherBlink_" : "lipBlink_";
        const char* particle = name == "page08" ? kGlitterParticle : nullptr;
        for (int k = 0; k < 7; ++k) {
            addTool(page, index, sticks + twoDigits(k + 1), "", "", k, {25, 185}, particle);
        }
    } else if (name == "page09") {
        addTool(page, index, "pasteBrush", "pasteBox_close", "", 0, {9, 22}, nullptr);
    } else if (name == "page10") {
        addTool(page, index, "hair", "", "hairShadow", 0, {0, 0}, nullptr);
        addTool(page, index, "hairdyeBottle", "", "hairdyeBottleShadow", 0, {0, 0}, nullptr);
    }
}

// Makes the girl's "faceRect" the surface that takes painting touches. Its status is saved first,
// before any drag can move it, and its touches are not swallowed, so other nodes can receive them
// too.
void P004::initDrawLayer() {
    QelBase* rect = _girl != nullptr ? _girl->getSubBase("faceRect") : nullptr;
    if (rect == nullptr) return;
    saveBaseNodeStatus(rect->nodeInstance());
    rect->setRelativeMove(true);
    rect->setTouchSwallowsTouches(false);
    rect->setOnTouchAble(
        [this](engine::Node*, QelTouchEvent* e) { return onDrawLayerTouchAble(e); });
    rect->setOnWillMoveTo(
        [this](engine::Node*, QelTouchEvent* e) { return onDrawLayerWillMoveTo(e); });
    rect->setOnTouchEnded([this](engine::Node*, QelTouchEvent* e) { onDrawLayerTouchEnd(e); });
    _currentTool = nullptr;
}

void P004::initUndoButton() {
    _undoButton = QelButton::create("game/04_makeUp/20_tools/undo.png");
    if (_undoButton == nullptr) return;
    _undoButton->setName(kUndoName);
    _undoButton->setTag(kTagUndo);
    // Under the popup menu's main button, at the top left.
    _undoButton->setPosition(_interfaceLayer->convertToNodeSpace(
        {_visibleOrigin.x + 10 + _undoButton->getContentSize().width / 2,
         _visibleRect.getMaxY() - 150}));
    _undoButton->setOnClick([this](engine::Node*, QelTouchEvent*) { undoLast(); });
    _interfaceLayer->addChild(_undoButton, kInterfaceZOrder);
}

void P004::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play("MakeUp:001");
    if (s_isFirstRun && _menu != nullptr && _scrollLayer != nullptr) {
        // Cleared before the animation and not at its end, so leaving the scene during the intro
        // does not make it play again.
        s_isFirstRun = false;
        // Input stays off while the menu rises, pauses and scrolls, since a drag would disturb the
        // page change. The last callback of the sequence turns it on again, about three seconds
        // later.
        _menu->setEnabled(false, false);
        _scrollLayer->runAction(engine::Sequence::create(
            engine::MoveBy::create(1.0f, {0, kFirstRunDrop}), engine::DelayTime::create(1.0f),
            engine::CallFunc::create([this] { _menu->showPage(0, true, true); }),
            engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                _menu->setEnabled(true, false);
                startTipAction(0, -1, 0);
            })));
    } else {
        s_isFirstRun = false;
        startTipAction(0, -1, 0);
    }
}

void P004::onScrollPageChange(int page, int previousPage) {
    // The last page is index kPageCount - 1, which is 10 for the eleven pages; outside free play
    // the button stays hidden there too.
    if (_nextButton != nullptr) _nextButton->setVisible(page == kPageCount - 1 && isFreePlay());
    // A tool belongs to one page, so the choice made on the page being left is dropped.
    _currentTool = nullptr;
    hideScrollThumb();
    startTipAction(page, previousPage, 0);
    closePageBoxes(previousPage);
}

void P004::resetGame() {
    if (_popupMenu != nullptr && _popupMenu->isOpened()) _popupMenu->closeMenu(false, true);
    commonCheck(nullptr);
    if (_menu != nullptr) _menu->showPage(0, true, false);
    hideScrollThumb();
    // The choices live outside the scene. Resetting the face alone would leave them set, and
    // initFaceModel could put the old hair on the next model.
    g_flagHair.clear();
    g_flagEye.clear();
    g_flagMascaraStyle.clear();
    g_flagHairDye.clear();
    if (_face != nullptr) _face->resetFace();
    // A reset is a new start: nothing before it can be taken back.
    _undo.clear();
    startTipAction(0, -1, 0);
}

// Takes the "paste01" sticker out of the picture; onSnapshotClosed shows it again, so the two
// calls belong together.
void P004::onSnapshotBefore() {
    if (_girl == nullptr) return;
    if (engine::Node* sticker = _girl->getSubNode("paste01")) sticker->setVisible(false);
}

void P004::onSnapshotClosed() {
    if (_girl == nullptr) return;
    if (engine::Node* sticker = _girl->getSubNode("paste01")) sticker->setVisible(true);
}

void P004::onRestoreBaseNodeComplete(engine::Node* node) {
    // Restored nodes need not be tools: the face rectangle saved in initDrawLayer has no entry in
    // the map, so getTool gives null and no shadow is touched.
    if (MakeupTool* tool = getTool(node)) showScrollItemShadow(tool, true);
}
