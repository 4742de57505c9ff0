/*
 * Runs the spa scene, where a paged menu hands out tools for treating the heroine's face and hair.
 * init() builds the face, the menu, the touch area and the flowers from one layout document, and
 * preparePage() wires the tools with handlers, shadows and particles that are later looked up by
 * node. A page change passes through onScrollPageChange(), which ends the work in hand, moves the
 * face, clears what the old page left behind and starts a new hint. Hints are tagged actions, so
 * they can be cancelled at any moment.
 */
#include "game/makeover/P003.h"

#include <algorithm>
#include <vector>

#include "app/Common.h"
#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "game/makeover/SpaFaceModel.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelScrollItem.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelTrackBar.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

// Read by initScrollMenu() and again by onEnterTransitionDidFinish(), which clears it. It must not
// change between the two, or the menu would stay lowered.
bool P003::s_isFirstRun = true;

namespace {

constexpr const char* kTag = "P003";
constexpr float kGirlDesignHeight = 1150.0f;
constexpr float kGirlScale = 0.6f;
// The menu is lowered by this distance when built and raised by the same distance on entry.
constexpr float kFirstRunDrop = 300.0f;
constexpr float kHintWait = 8.0f;
// Marks the pulse on the hinted node, while kHintTag marks the timing sequence that runs on the
// scene.
constexpr int kHintPulseTag = 101;
constexpr int kLiftedZOrder = 100;

// What each page's hint points at; a name the page lacks gives no hint.
const std::vector<std::vector<const char*>> kHintNodes = {
    {"flower01"},
    {"conditioner01", "conditioner02", "conditioner03", "kettle_5"},
    {"conditioner_close", "kettle"},
    {"sponge"},
    {"steamer"},
    {"brush01"},
    {"cuke01_01"},
    {"neat02"},
    {"tweezers"},
    {"brush1"},
};

}  // namespace

P003::~P003() {
    if (_spray != nullptr) _spray->release();
}

engine::Node* P003::createSceneNode(void* data) {
    return createWithData<P003>(data);
}

void P003::asyncLoadSceneResource() {
    QelLayerJsonPreload::getInstance()->asyncPreload(kDocument, nullptr, nullptr);
}

bool P003::init() {
    if (!PBase::init()) return false;
    initSceneJson(kDocument);
    // A missing document still counts as success and leaves the scene without face, menu or touch
    // area, so other methods test those members for null.
    if (_document == nullptr) return true;
    // The face comes first because initWaterAndFlower() needs the heroine's final position and
    // scale.
    initFaceModel();
    initScrollMenu();
    initDrawLayer();
    initWaterAndFlower();
    return true;
}

// Gives null for a missing menu, a page number out of range or an item without content, so callers
// can pass a page number untested but must test the result.
engine::Node* P003::getPage(int page) const {
    if (_scroll == nullptr) return nullptr;
    QelScrollItem* item =
        page >= 0 && page < _scroll->getItemCount() ? _scroll->getItem(page) : nullptr;
    return item != nullptr ? item->getContentNode() : nullptr;
}

engine::Node* P003::getScrollItemByKey(int page, const std::string& name) const {
    engine::Node* pageNode = getPage(page);
    return pageNode != nullptr ? pageNode->getChildByName(name) : nullptr;
}

void P003::initFaceModel() {
    _girl = _document->getSubLayerJson("girl");
    if (_girl == nullptr) {
        engine::logError(kTag, "%s has no \"girl\"", kDocument);
        return;
    }
    _girl->setIgnoreAnchorPointForPosition(false);
    // Anchored at the middle of her bottom edge, she grows upwards from the bottom of the visible
    // area when scaled.
    _girl->setAnchorPoint({0.5f, 0.0f});
    _girl->setPosition(_winSize.width / 2, _visibleOrigin.y);
    // A visible height of 1380 gives 1380 / 1150 = 1.2 and a scale of 0.72. Heights below 1150
    // keep the plain 0.6.
    _girl->setScale(kGirlScale * std::max(_visibleSize.height / kGirlDesignHeight, 1.0f));
    // Saved once position and scale are final, since placeFaceForPage() reads these values to
    // bring the face back to its far place.
    _girl->saveCurrentPosition();
    _girl->saveCurrentScale();
    _girl->saveCurrentZOrder();
    const int zOrder = _girl->getLocalZOrder();
    // The heroine sits in the spa room, not on the face document's own backdrop.
    if (engine::Node* backdrop = _girl->getSubNode("bg")) backdrop->setVisible(false);
    _face = SpaFaceModel::create(_girl);
    if (_face == nullptr) {
        engine::logError(kTag, "the spa face could not be made");
        return;
    }
    // The face takes the heroine's own z-order, the same one placeFaceForPage() returns it to on
    // page 0.
    _document->addChild(_face, zOrder);
}

void P003::initScrollMenu() {
    engine::Node* container = _document->getSubNode("scroll_layer");
    QelLayer* pages = _document->getSubScrollLayer("scroll");
    if (container == nullptr || pages == nullptr) {
        engine::logError(kTag, "%s has no tool menu", kDocument);
        return;
    }
    // Removing the container may drop its last reference, so one is held until the interface layer
    // has taken it over.
    container->retain();
    container->removeFromParent();
    container->setPosition(_visibleOrigin + engine::Vec2(0.0f, -1.0f));
    _interfaceLayer->addChild(container, 2);
    container->release();

    // The pages become the items of a paged list laid over the document's view.
    _scroll = QelHScrollLayer::create();
    _scroll->setContentSize(pages->getContentSize());
    _scroll->setPosition(pages->getPosition());
    // The loop moves pages out of this child list, so it walks a copy.
    std::vector<engine::Node*> children(pages->getChildren().begin(), pages->getChildren().end());
    for (engine::Node* page : children) {
        page->retain();
        page->removeFromParent();
        _scroll->addChild(page);
        page->release();
    }
    container->addChild(_scroll);
    pages->setVisible(false);
    _scroll->setPaged(true);
    _scroll->setIsPageScrollAni(true);
    // Off-screen pages are culled by the screen's edge; a clip would cut off dragged tools.
    _scroll->initWithSubNodes(false);
    _scroll->setOnPageChange([this](engine::Node* node, int page, int previous) {
        onScrollPageChange(node, page, previous);
    });

    QelTrackBar* dots = QelTrackBar::create();
    dots->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10.0f);
    dots->setCount(_scroll->getItemCount());
    dots->setPosition(_visibleSize.width / 2, _visibleOrigin.y + 10.0f);
    _interfaceLayer->addChild(dots, 3);
    _scroll->setPageChangedTrackbar(dots);

    for (int i = 0; i < _scroll->getItemCount(); ++i) preparePage(i, getPage(i));
    if (s_isFirstRun) {
        // The first visit opens on the last page with the menu lowered; the entrance then raises
        // it and scrolls back to page 0. Later visits start on page 0 at once.
        _scroll->showPage(static_cast<float>(_scroll->getItemCount() - 1), true, false);
        container->setPositionY(container->getPositionY() - kFirstRunDrop);
    } else {
        _scroll->showPage(0.0f, true, false);
    }
    _currentPage = static_cast<int>(_scroll->getCurrentPage());
    showOnlyCurrentPage(true);
    buildMenuAtlas();
}

void P003::showOnlyCurrentPage(bool only) {
    if (_scroll == nullptr) return;
    const int current = static_cast<int>(_scroll->getCurrentPage());
    for (int i = 0; i < _scroll->getItemCount(); ++i) {
        // Passing false shows every page, which a sliding menu needs because two pages are in view
        // together.
        if (engine::Node* page = getPage(i)) page->setVisible(!only || i == current);
    }
}

void P003::preparePage(int index, engine::Node* page) {
    if (page == nullptr) return;
    for (engine::Node* child : page->getChildren()) {
        QelBase* base = QelBase::convertToQelBase(child);
        // Children without a user string, such as plain pictures, are not tools and get no
        // handlers.
        if (base == nullptr || base->getUserString().empty()) continue;
        std::string mode;
        std::string second;
        getSpriteMode(child, mode, second);
        // These three stay where they lie: attachScrollItemEvent() gives them touch and click
        // handlers but none for moving.
        const bool draggable = mode != "flower" && mode != "maskbowl" && mode != "creambox";
        attachScrollItemEvent(child, draggable);
        const std::string name = child->getName();
        if (mode == "shampoo") {
            _openPictures[child] = page->getChildByName(name + "_open");
        } else if (mode == "conditioner") {
            _conditioner = child;
            _conditionerOpen = page->getChildByName("conditioner_open");
        } else if (mode == "maskbrush") {
            // Skipping five characters turns "brush01" into "brushEmpty01". The tool's name must
            // have at least five characters, or substr() throws.
            _emptyMarkers[child] = page->getChildByName("brushEmpty" + name.substr(5));
        } else if (mode == "tweezers") {
            _tweezersOpen = page->getChildByName("tweezers_open");
            _tweezersClose = page->getChildByName("tweezers_close");
        }
    }
    // The pictures that stand in for a tool in use come back to where the document put them.
    for (engine::Node* child : page->getChildren()) {
        const std::string& name = child->getName();
        // A second pass is needed because the first skips children that have no user string.
        if (QelUtils::endWith(name, "_open") || QelUtils::endWith(name, "_close") ||
            QelUtils::startWith(name, "brushEmpty")) {
            saveBaseNodeStatus(child);
        }
    }
    (void)index;
}

engine::Node* P003::pageOf(engine::Node* tool) const {
    // The page is simply the current parent, so a tool moved to another parent gives that parent
    // instead.
    return tool != nullptr ? tool->getParent() : nullptr;
}

engine::Node* P003::shadowOf(engine::Node* tool) const {
    auto found = _shadows.find(tool);
    return found == _shadows.end() ? nullptr : found->second;
}

engine::Node* P003::tipOf(engine::Node* tool) const {
    // The tip is the child named "draw"; a tool without one gives null, and the caller needs a
    // fallback.
    return tool != nullptr ? tool->getChildByName("draw") : nullptr;
}

void P003::attachScrollItemEvent(engine::Node* tool, bool draggable) {
    QelBase* base = QelBase::convertToQelBase(tool);
    if (base == nullptr) return;
    saveBaseNodeStatus(tool);
    std::string mode;
    std::string second;
    getSpriteMode(tool, mode, second);
    const std::string name = tool->getName();
    // The page is used below without a null test, so the tool must already lie on its page.
    engine::Node* page = pageOf(tool);
    // Shadows are named after their tool, with a few names of their own.
    std::vector<std::string> shadowNames = {name + "Shadow"};
    if (mode == "neat") shadowNames.push_back("neatShadow");
    if (mode == "kettle" && name == "kettle_5") shadowNames.push_back("kettleShadow");
    // A mask brush named "brush01" looks for "brushShadow01".
    if (mode == "maskbrush") shadowNames.push_back("brushShadow" + name.substr(5));
    // Here the tool names have one digit and the shadow names two, so "brush1" looks for
    // "brushShadow01".
    if (mode == "creambrush") shadowNames.push_back("brushShadow0" + name.substr(5));
    // Three characters are skipped here, so "box1" looks for "boxShadow_1".
    if (mode == "creambox") shadowNames.push_back("boxShadow_" + name.substr(3));
    for (const std::string& shadowName : shadowNames) {
        // The first name found on the page wins, and the tool's own name is tried before the
        // special ones. With no match the tool has no entry and shadowOf() gives null.
        if (engine::Node* shadow = page->getChildByName(shadowName)) {
            _shadows[tool] = shadow;
            break;
        }
    }
    const char* particleFile = nullptr;
    if (mode == "kettle") particleFile = "particles/spa_shower.plist";
    if (mode == "steamer") particleFile = "particles/spa_water_001.plist";
    if (mode == "neat" || mode == "maskbrush") particleFile = "particles/spa_star_001.plist";
    if (mode == "creambrush") particleFile = "particles/spa_star_002.plist";
    if (particleFile != nullptr) {
        // The effect hangs on the child named "particle", failing that on the painting tip, and
        // failing that on the tool itself.
        engine::Node* host = tool->getChildByName("particle");
        if (host == nullptr) host = tipOf(tool);
        if (host == nullptr) host = tool;
        engine::ParticleSystem* particle =
            QelUtils::playParticle(particleFile, host, 0, false, false, engine::Vec2::ZERO);
        if (particle != nullptr) {
            // The system is made in advance and kept stopped, so that it can be found through
            // _particles when the tool is used.
            particle->stopSystem();
            _particles[tool] = particle;
        }
    }
    base->setClickEffect(false);
    base->setMoveEffect(false);
    // A bottle in use is hidden behind its open picture and is touched there to put it back.
    if (mode == "shampoo" || mode == "conditioner") base->setInvisibleTouchAble(true);
    base->setOnTouchAble([this](engine::Node* node, QelTouchEvent* event) {
        return onScrollItemTouchAble(node, event);
    });
    base->setOnTouchEnded(
        [this](engine::Node* node, QelTouchEvent* event) { onScrollItemTouchEnd(node, event); });
    base->setOnClick(
        [this](engine::Node* node, QelTouchEvent* event) { onScrollItemClick(node, event); });
    if (draggable || mode == "shampoo" || mode == "conditioner") {
        base->setOnWillMoveTo([this](engine::Node* node, QelTouchEvent* event) {
            return onScrollItemWillMoveTo(node, event);
        });
    }
}

void P003::initDrawLayer() {
    // The hand is made before the touch area is looked up, so it exists even when the document has
    // no "drawRect".
    _washHand = QelSprite::create(kHandPicture, true);
    if (_washHand != nullptr) {
        _washHand->setVisible(false);
        addChild(_washHand, 1000);
    }
    QelBase* drawRect = _document->getSubBase("drawRect");
    if (drawRect == nullptr) return;
    drawRect->saveCurrentPosition();
    drawRect->setRelativeMove(true);
    drawRect->setOnTouchAble([this](engine::Node* node, QelTouchEvent* event) {
        return onDrawLayerTouchAble(node, event);
    });
    drawRect->setOnWillMoveTo([this](engine::Node* node, QelTouchEvent* event) {
        return onDrawLayerWillMoveTo(node, event);
    });
    drawRect->setOnTouchEnded(
        [this](engine::Node* node, QelTouchEvent* event) { onDrawLayerTouchEnd(node, event); });
}

void P003::initWaterAndFlower() {
    if (QelBase* water = _document->getSubBase("water")) water->saveCurrentProperties();
    for (int n = 1; n <= 3; ++n) {
        engine::Node* flower = _document->getSubNode(QelUtils::stringAddInt("flower", n, 2));
        if (flower == nullptr) continue;
        flower->setVisible(false);
        // Worn in the hair: the flower follows the heroine when she comes close.
        if (_girl != nullptr && flower->getParent() != _girl) {
            // The world position has to be taken while the flower still has its old parent to
            // convert from.
            const engine::Vec2 world =
                flower->getParent()->convertToWorldSpace(flower->getPosition());
            flower->retain();
            flower->removeFromParent();
            flower->setPosition(_girl->convertToNodeSpace(world));
            // Dividing by the heroine's scale cancels it: at 0.6 a flower of scale 1 gets about
            // 1.67, which is drawn at 1 again.
            flower->setScale(flower->getScale() / _girl->getScale());
            _girl->addChild(flower, kLiftedZOrder + 900);
            flower->release();
        }
    }
}

// --- entrance and exit ------------------------------------------------------------------------

void P003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play("Spa:spa_013");
    engine::Node* container = _scroll != nullptr ? _scroll->getParent() : nullptr;
    if (s_isFirstRun && container != nullptr) {
        // Cleared here and not while building, because init() and this method must agree on
        // whether the menu was lowered.
        s_isFirstRun = false;
        container->runAction(engine::MoveBy::create(1.0f, {0.0f, kFirstRunDrop}));
        // The wait matches the one second the menu takes to rise, so the pages start scrolling
        // once it is in place.
        runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                           engine::CallFunc::create([this] {
                                               _scroll->showPage(0.0f, true, true);
                                               // The extra second puts this first hint nine seconds
                                               // away instead of eight.
                                               startTipAction(0, 0, 1.0f);
                                           })));
        return;
    }
    startTipAction(_currentPage, _currentPage, 0.0f);
}

void P003::onExit() {
    // The interface is thawed and the sounds are stopped before the base class handles the exit.
    // The sound player is shared, so a loop left running could be heard beyond this scene.
    thawInterface();
    stopLoopingSounds();
    PBase::onExit();
}

void P003::stopLoopingSounds() {
    for (const char* key : {"Spa:spa_002", "Spa:spa_003", "Spa:spa_004", "Spa:spa_005"}) {
        Common::sound.stop(key);
    }
    // The recorded loop may be a key outside the fixed four. An empty key means that no loop is
    // recorded.
    if (!_loopSoundKey.empty()) Common::sound.stop(_loopSoundKey);
    _loopSoundKey.clear();
}

// --- pages ------------------------------------------------------------------------------------

void P003::placeFaceForPage(int page, int previousPage) {
    if (_face == nullptr || _girl == nullptr) return;
    // Dividing the saved scale by kGirlScale leaves just the screen's factor: 0.72 / 0.6 = 1.2 on
    // a tall screen and 1 on a short one.
    const float savedScale = _girl->getSavedScale();
    // The face is far on page 0 and near on the others, so a change between two other pages moves
    // nothing.
    if (previousPage == 0 && page != 0) {
        _face->moveNear(savedScale / kGirlScale, {_winSize.width / 2, _visibleOrigin.y - 1.0f});
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f), engine::CallFunc::create([this] {
                // The z-order changes a moment after the move begins, lifting the face 100 above
                // its saved place.
                _face->setLocalZOrder(_girl->getSavedZOrder() + kLiftedZOrder);
            })));
    } else if (page == 0 && previousPage != 0) {
        // The saved scale and position are those set in initFaceModel(), so the face returns
        // exactly to where it began.
        _face->moveFar(savedScale, _girl->getSavedPosition());
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f),
            engine::CallFunc::create([this] { _face->setLocalZOrder(_girl->getSavedZOrder()); })));
    }
}

void P003::onScrollPageChange(engine::Node*, int page, int previousPage) {
    // A second finger may turn the page while the hand rubs; the hand's work ends here.
    endRub();
    _currentPage = page;
    // Both pages show while the menu slides from one to the other.
    if (_scroll != nullptr) showOnlyCurrentPage(_scroll->getNumberOfRunningActions() == 0);
    placeFaceForPage(page, previousPage);
    if (_nextButton != nullptr) {
        // The button shows on the last page, and there only when the scene was opened without
        // data.
        _nextButton->setVisible(page == kPageCount - 1 && getData() == nullptr);
    }
    if (_face != nullptr) {
        _face->relaxEyes();
    }
    _handMode = false;
    if (_washHand != nullptr) _washHand->setVisible(false);
    restoreShampoo();
    restoreConditioner();
    tidyAfterPage(page, previousPage);
    startTipAction(page, previousPage, 0.0f);
}

void P003::tidyAfterPage(int page, int previousPage) {
    if (_face == nullptr) return;
    if (previousPage == 1) _face->removeAllHairBubble();
    // Leaving page 2 in either direction clears the conditioner from the face; what happens to the
    // bottle and the hair depends on the page that follows.
    if (previousPage == 2) {
        _face->setUsedConditioner(false);
        _face->removeConditioner();
        // Going back with the bottle hidden shows it again and sets hair status 2. If it is still
        // visible, nothing more changes.
        if (page == 1 && _conditioner != nullptr && !_conditioner->isVisible()) {
            _conditioner->setVisible(true);
            _face->setHairStatus(2);
        } else if (page == 3 && _conditioner != nullptr && _conditioner->isVisible()) {
            // Going on with the bottle still visible hides it and sets hair status 3, so page 3
            // starts with a hidden bottle either way.
            _conditioner->setVisible(false);
            _face->setHairStatus(3);
        }
    }
    if (previousPage == 3 && page == 2 && _conditioner != nullptr) {
        // Stepping back from page 3 brings the bottle out again, undoing the hiding above.
        _conditioner->setVisible(true);
        _face->setHairStatus(1);
    }
    if (previousPage == 3) _face->removeAllBubble();
    // This depends on the page entered, so it happens when coming from either side.
    if (page == 5) _face->removeAllCuke();
    if (page == 8) {
        _face->removeMask();
        _face->removeAllCuke();
    }
    // The mask goes when stepping back from page 5 to page 4. Going forward to page 6 keeps it
    // until page 8 removes it.
    if (previousPage == 5 && page == 4) _face->removeMask();
    if (previousPage == 8) {
        if (engine::Node* tweezers = getScrollItemByKey(8, "tweezers")) tweezers->setVisible(true);
        if (_tweezersOpen != nullptr) _tweezersOpen->setVisible(false);
        if (_tweezersClose != nullptr) _tweezersClose->setVisible(false);
    }
}

// --- hints ------------------------------------------------------------------------------------

void P003::stopTipAction() {
    // A hint has two parts to stop: the sequence on the scene and, once it has begun, the pulse on
    // the hinted node.
    stopAllActionsByTag(kHintTag);
    if (_hintNode) {
        _hintNode->stopAllActionsByTag(kHintPulseTag);
        if (QelBase* base = QelBase::convertToQelBase(_hintNode.get())) {
            // The pulse may be cut off while the node is enlarged by up to 15 percent, so its
            // saved scale is put back.
            _hintNode->setScaleX(base->getSavedScaleX());
            _hintNode->setScaleY(base->getSavedScaleY());
        }
        _hintNode.reset();
    }
}

void P003::startTipAction(int page, int, float delay) {
    // Cancelling the earlier hint first keeps two from running together and restores the scale of
    // the node it was pulsing.
    stopTipAction();
    // The row number in kHintNodes is the page number, and a page beyond the table gets no hint.
    if (page < 0 || page >= static_cast<int>(kHintNodes.size())) return;
    const std::vector<const char*>& names = kHintNodes[static_cast<size_t>(page)];
    // One name is picked at random, so every row in the table must hold at least one.
    const char* name =
        names[static_cast<size_t>(QelUtils::randomInt(static_cast<long>(names.size())))];
    engine::Node* pageNode = getPage(page);
    if (pageNode == nullptr) return;
    engine::Node* target = pageNode->getChildByName(name);
    // A hint name may mark a spot on a tool; the tool itself is shown.
    if (target == nullptr) {
        for (engine::Node* tool : pageNode->getChildren()) {
            // The search goes on after a match, so the last tool holding such a spot is taken.
            if (tool->getChildByName(name) != nullptr) target = tool;
        }
    }
    if (target == nullptr) return;
    // The reference is captured by the callback, which keeps the node alive through the wait even
    // if it leaves its page.
    engine::RefPtr<engine::Node> hinted(target);
    // With no delay the pulse starts after 8 seconds and lasts 8 times 0.5, or 4 seconds. The
    // second wait also starts with the pulse, so the node is let go at 16 seconds, well after the
    // pulse has ended.
    engine::Action* hint = engine::Sequence::create(
        engine::DelayTime::create(delay + kHintWait), engine::CallFunc::create([this, hinted] {
            _hintNode = hinted;
            QelBase* base = QelBase::convertToQelBase(hinted.get());
            // Working from the saved scale makes the pulse end at the tool's normal size whatever
            // its size is at that moment.
            const float scale = base != nullptr ? base->getSavedScaleX() : hinted->getScaleX();
            engine::Action* pulse = engine::Repeat::create(
                engine::Sequence::create(engine::ScaleTo::create(0.25f, scale * 1.15f),
                                         engine::ScaleTo::create(0.25f, scale)),
                8);
            pulse->setTag(kHintPulseTag);
            hinted->runAction(pulse);
        }),
        engine::DelayTime::create(kHintWait), engine::CallFunc::create([this] {
            if (_hintNode) _hintNode->stopAllActionsByTag(kHintPulseTag);
            _hintNode.reset();
        }));
    // The tag lets stopTipAction() cancel the hint while it is still waiting, before _hintNode is
    // set.
    hint->setTag(kHintTag);
    runAction(hint);
}

void P003::commonCheck() {
    // The hint is cancelled without a new one being scheduled; the next comes with another call to
    // startTipAction().
    stopTipAction();
}
