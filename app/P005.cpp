/*
 * Builds and runs the dress-up scene: it places the model, moves the button menu onto the
 * interface layer and slides thumbnail lists in and out beside it. A tap on a category button goes
 * through doButtonClick to refreshScrollThumb, which slides the menu to its open place and then
 * hands over to moveScrollThumbIn. _openCategory holds the word of the open category and is empty
 * when none is open; _shownList holds the list last brought in. initScrollMenu has to run before
 * initScrollThumb, because the thumbnail layer follows the menu and reads its saved position.
 * Outside free play a tip dialog comes first, and closing it spends charisma.
 */
#include "app/P005.h"

#include <cstdio>

#include "app/Common.h"
#include "app/Loading.h"
#include "app/P005Categories.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/particles/ParticleSystem.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/renderer/TextureCache.h"
#include "framework/SornModalDialog.h"
#include "framework/SornPopupMenu.h"
#include "game/career/MUtils.h"
#include "game/career/Task.h"
#include "game/dressup/OutfitGlobals.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/documents/QelLayerJsonPreload.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

// Value-initialising the array gives false everywhere, so the lambda fills it with true. Being
// static, the flags outlive a scene: a list that has played its opening scroll doesn't play it
// again when the scene is entered anew.
std::array<bool, P005::ScrollTypeCount> P005::s_isScrollFirstRun = [] {
    std::array<bool, ScrollTypeCount> flags{};
    flags.fill(true);
    return flags;
}();
int P005::s_chooseCounter = 0;

namespace {

constexpr float kNextButtonDelay = 10.0f;
constexpr float kIpadScale = 0.9f;
constexpr float kIpadDrop = 50.0f;
constexpr float kCharismaSpend = 100.0f;
constexpr engine::Rect kBackgroundTouch{0, 0, 600, 1363};
constexpr const char* kMakeupButton = "button/makeUp.png";

// Half of a 768 by 1363 design area. initModel treats it as a world point and converts it into the
// model's parent space.
engine::Vec2 designCentre() {
    return {384.0f, 681.5f};
}

}  // namespace

engine::Node* P005::createSceneNode(void* data) {
    return createWithData<P005>(data);
}

void P005::asyncLoadSceneResource() {
    QelLayerJsonPreload::getInstance()->asyncPreload(kDocument, nullptr, nullptr);
}

// Gives null for a word without a button. doButtonClick relies on this when it looks up the empty
// _openCategory while nothing is open.
QelButton* P005::getCategoryButton(const std::string& word) const {
    auto found = _categoryButtons.find(word);
    return found == _categoryButtons.end() ? nullptr : found->second;
}

bool P005::init() {
    if (!PBase::init()) return false;
    initSceneJson(kDocument);
    // A missing document still counts as success, so the scene exists but has no model, menu or
    // lists. Later code therefore has to test those pointers.
    if (_document == nullptr) return true;
    initModel();
    initScrollMenu();
    initScrollThumb();
    drawCharismaFromStillPicture();
    if (QelBase* bg = _document->getSubBase("bg")) {
        bg->noClickMoveEffect();
        bg->setCustomizeTouchRect(kBackgroundTouch, false);
        bg->setOnClick([this](engine::Node*, QelTouchEvent*) {
            // While the menu slides it is disabled, and a background tap is ignored. Otherwise
            // hideScrollThumb would stop the running sequence before its last step brings the list
            // in.
            if (_bottomMenu != nullptr && _bottomMenu->isEnabled()) hideScrollThumb();
        });
    }
    if (!isFreePlay()) {
        initDoneAndTips();
        if (_popupMenu != nullptr) _popupMenu->setVisible(false);
        addMakeupButton();
    } else if (_nextButton != nullptr) {
        QelButton* next = _nextButton;
        // The button's Show action runs once the 10 second delay is over.
        next->runAction(engine::Sequence::create(engine::DelayTime::create(kNextButtonDelay),
                                                 engine::Show::create()));
    }
    return true;
}

void P005::addMakeupButton() {
    QelButton* button = QelButton::create(kMakeupButton);
    if (button == nullptr) return;
    button->setAnchorPoint({0, 0});
    // The point is 10 units in from the visible corner in world space, so it is converted to the
    // layer that holds the button. With the anchor at (0, 0) it is the button's lower left corner
    // that lands there.
    button->setPosition(_interfaceLayer->convertToNodeSpace(_visibleOrigin + engine::Vec2(10, 10)));
    button->setOnClick([this](engine::Node*, QelTouchEvent*) {
        Common::sound.play("Common:button02");
        Loading::gotoScene(GameMakeup, _data);
    });
    _interfaceLayer->addChild(button, kInterfaceZOrder);
}

void P005::initModel() {
    if (_modelDocument == nullptr) _modelDocument = _document->getSubLayerJson("girl");
    if (_modelDocument == nullptr) return;
    // With the anchor respected and set to the middle, the position below refers to the model's
    // centre, not its corner.
    _modelDocument->setIgnoreAnchorPointForPosition(false);
    _modelDocument->setAnchorPoint({0.5f, 0.5f});
    _modelDocument->setPosition(_modelDocument->getParent()->convertToNodeSpace(designCentre()));
    // Runs before the iPad scale and drop, so it sees the model without them.
    saveBaseNodeStatus(_modelDocument);
    // rfind with start 0 can match only at the beginning, which makes this a prefix test:
    // "iPad7,3" passes, a name with "iPad" further in does not.
    if (QelUtils::getDeviceType().rfind("iPad", 0) == 0) {
        _modelDocument->setScale(kIpadScale);
        _modelDocument->setPositionY(_modelDocument->getPositionY() - kIpadDrop);
    }
    initDressUpToGirl(false);
    initMakeupToGirl();
    _modelSkeleton = _modelDocument->getSubSkeleton("model_ani");
}

void P005::initScrollMenu() {
    _openCategory.clear();
    _categoryButtons.clear();
    _bottomMenu = _document->getSubLayer("scroll_layer");
    if (_bottomMenu == nullptr) return;
    moveToInterfaceLayer(_bottomMenu, 2);
    // The saved position is the menu's resting place, taken after the change of parent so that it
    // is in interface layer coordinates. With a saved x of 600 the menu starts at 750, rests at
    // 600 after the entry slide, and stands at 430 while a list is open.
    _bottomMenu->saveCurrentPosition();
    _bottomMenu->setPositionX(_bottomMenu->getSavedPosition().x + kMenuStartOffset);
    _pageOne = _document->getSubLayer("page01");
    _pageTwo = _document->getSubLayer("page02");
    for (QelLayer* page : {_pageOne, _pageTwo}) {
        if (page != nullptr) page->saveCurrentPosition();
    }
    // Page two waits hidden and off to the right until changePage shows it and moves it to its
    // saved position.
    if (_pageTwo != nullptr) {
        _pageTwo->setPositionX(_pageTwo->getSavedPosition().x + kMenuStartOffset);
        _pageTwo->setVisible(false);
    }
    initBottomBtn();
}

// Keeps the layer where it shows on screen while it moves above the document.
void P005::moveToInterfaceLayer(QelLayer* layer, int zOrder) {
    // Removing the layer from its parent may drop the last reference to it, so this one keeps it
    // alive until addChild takes it over.
    engine::RefPtr<QelLayer> keep(layer);
    // The world position has to be read while the layer still has its old parent.
    const engine::Vec2 world = layer->getParent()->convertToWorldSpace(layer->getPosition());
    layer->removeFromParentAndCleanup(false);
    layer->setPosition(_interfaceLayer->convertToNodeSpace(world));
    _interfaceLayer->addChild(layer, zOrder);
}

void P005::initBottomBtn() {
    for (int i = 0; i < ScrollTypeCount; ++i) {
        const P005Category& category = p005Categories()[i];
        // The "haircolor" row has no button: doChangeHair opens that list itself after a hair
        // style is picked.
        if (category.button == nullptr) continue;
        QelButton* button = _document->getSubButton(category.button);
        if (button == nullptr) continue;
        // doButtonClick reads this word back to find out which category was tapped.
        button->setUserString(category.word);
        button->setSelectedSpriteSuffix("_selected", "", false);
        button->setOnClick(
            [this](engine::Node* node, QelTouchEvent* event) { doButtonClick(node, event); });
        _categoryButtons[category.word] = button;
    }
    _document->setSubNodeOnClick(
        "jewelryUI", [this](engine::Node*, QelTouchEvent*) { switchPage(true); }, 2, 0, true);
    _document->setSubNodeOnClick(
        "backUI", [this](engine::Node*, QelTouchEvent*) { switchPage(false); }, 2, 0, true);
}

// Opens the tapped category, or closes it if it is already open. A null event means the call comes
// from code, and then no click sound is played.
void P005::doButtonClick(engine::Node* node, QelTouchEvent* event) {
    QelBase* base = convertToQelBase(node);
    if (base == nullptr) return;
    if (event != nullptr) Common::sound.play("DressUp:002");
    const std::string word = base->getUserString();
    if (word == _openCategory) {
        base->setIsSelected(false);
        hideScrollThumb();
        return;
    }
    // Deselects the former button first, so that one category at a time looks open.
    if (QelButton* open = getCategoryButton(_openCategory)) open->setIsSelected(false);
    base->setIsSelected(true);
    const P005Category* category = p005Category(word);
    if (category == nullptr) return;
    const std::string previous = _openCategory;
    _openCategory = word;
    refreshScrollThumb(category->type, previous);
}

// Goes through doButtonClick, so asking for the category that is already open closes it. The local
// touch event serves just to turn the click sound on.
void P005::openCategory(const std::string& word, bool byTouch) {
    QelButton* button = getCategoryButton(word);
    if (button == nullptr) return;
    QelTouchEvent touch;
    doButtonClick(button, byTouch ? &touch : nullptr);
}

void P005::switchPage(bool toSecond) {
    float delay = 0.0f;
    if (!_openCategory.empty()) {
        hideScrollThumb();
        // An open list gets 0.3 seconds to slide away before the pages start to move.
        delay = kMoveSeconds;
    }
    changePage(toSecond ? _pageTwo : _pageOne, toSecond ? _pageOne : _pageTwo, delay);
}

// Slides one page out and the other in, then opens the first category of the new page. With a
// delay of 0.3 the pages move from 0.3 to 0.6 seconds and the category opens at 0.6; with no delay
// it opens at 0.3.
void P005::changePage(QelLayer* showPage, QelLayer* hidePage, float delay) {
    if (showPage == nullptr || hidePage == nullptr) return;
    Common::sound.play("DressUp:002");
    // The leaving page stops taking touches at once, even if its slide is delayed; the arriving
    // one takes them when it has reached its place.
    hidePage->setEnabled(false, true);
    hidePage->stopAllActions();
    hidePage->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::MoveTo::create(kMoveSeconds, {hidePage->getSavedPosition().x + kPageSlide,
                                              hidePage->getSavedPosition().y}),
        engine::Hide::create()));
    showPage->stopAllActions();
    showPage->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::MoveTo::create(kMoveSeconds, showPage->getSavedPosition()),
        engine::CallFunc::create([showPage] { showPage->setEnabled(true, true); })));
    const std::string first = showPage == _pageTwo ? "tiara" : "hair";
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay + kMoveSeconds),
        engine::CallFunc::create([this, first] { openCategory(first, false); })));
}

// Slides the menu to its open place, 170 left of its resting place. The thumbnail layer follows
// the menu, so the list needs no movement of its own to arrive.
void P005::refreshScrollThumb(ScrollType type, const std::string& previous) {
    (void)previous;
    QelScrollLayer* list = _lists[type];
    if (_bottomMenu == nullptr || list == nullptr) return;
    // Choosing "00" in the dye list clears _hairListReset. If the hair list is the next to open,
    // it is put on its first page after the slide instead of before it. Whichever list opens next
    // uses the flag up.
    const bool resetToFirstPage = type == ScrollHair && !_hairListReset;
    _hairListReset = true;
    const engine::Vec2 target = _bottomMenu->getSavedPosition() - engine::Vec2(kMenuSlide, 0);
    // Half a unit of tolerance absorbs float error. When another list is already open the menu is
    // in place, so the switch takes no time and makes no slide sound.
    const bool there = _bottomMenu->getPosition().distance(target) < 0.5f;
    const float seconds = there ? 0.0f : kMoveSeconds;
    _bottomMenu->stopAllActions();
    _bottomMenu->setEnabled(false, true);
    _bottomMenu->runAction(engine::Sequence::create(
        engine::CallFunc::create([this, list, type, resetToFirstPage, seconds] {
            // _shownList still names the former list here; moveScrollThumbIn updates it at the end
            // of the sequence.
            if (_shownList != nullptr && _shownList != list) _shownList->setVisible(false);
            list->setVisible(true);
            // A list on its first run is left alone, since moveScrollThumbIn will start it from
            // its last page.
            if (!s_isScrollFirstRun[type] && !resetToFirstPage) {
                list->setPosition(list->getFirstPagePosition());
            }
            if (seconds > 0.0f) Common::sound.play("DressUp:004");
        }),
        engine::MoveTo::create(seconds, target),
        engine::CallFunc::create([this, type, resetToFirstPage] {
            moveScrollThumbIn(type, resetToFirstPage);
            _bottomMenu->setEnabled(true, true);
        })));
}

// Finishes the opening once the menu has arrived. The first time in a run, the list scrolls from
// its last page to its first and accepts touches only when it gets there; later it is enabled at
// once.
void P005::moveScrollThumbIn(ScrollType type, bool resetToFirstPage) {
    QelScrollLayer* list = _lists[type];
    if (list == nullptr) return;
    list->stopAllActions();
    list->setEnabled(false, true);
    if (s_isScrollFirstRun[type]) {
        s_isScrollFirstRun[type] = false;
        list->setPosition(list->getLastPagePosition());
        // A list with paused scrolling, such as the dye list, gets a brief 0.1 second move instead
        // of the full second.
        const float seconds = list->isScrollPaused() ? 0.1f : 1.0f;
        list->runAction(engine::Sequence::create(
            engine::MoveTo::create(seconds, list->getFirstPagePosition()),
            engine::CallFunc::create([list] { list->setEnabled(true, true); })));
    } else {
        if (resetToFirstPage) list->setPosition(list->getFirstPagePosition());
        list->setEnabled(true, true);
    }
    _shownList = list;
}

// Does nothing when no category is open. The list is not made invisible: it leaves with the menu,
// and _shownList keeps it until another list replaces it. The dye list closes here too, because
// _openCategory stays "hair" while it is showing.
void P005::hideScrollThumb() {
    if (_openCategory.empty() || _bottomMenu == nullptr) return;
    if (QelButton* open = getCategoryButton(_openCategory)) open->setIsSelected(false);
    Common::sound.play("DressUp:004");
    _bottomMenu->stopAllActions();
    _bottomMenu->setEnabled(false, true);
    _bottomMenu->runAction(engine::Sequence::create(
        engine::MoveTo::create(kMoveSeconds, _bottomMenu->getSavedPosition()),
        engine::CallFunc::create([this] { _bottomMenu->setEnabled(true, true); })));
    // Cleared when the slide starts, not when it ends, so a page switch during the slide already
    // sees no open category.
    _openCategory.clear();
}

void P005::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    if (_bottomMenu != nullptr) {
        _bottomMenu->setEnabled(false, true);
        // Brings the menu in from the offset that initScrollMenu gave it.
        _bottomMenu->runAction(engine::Sequence::create(
            engine::MoveTo::create(kMoveSeconds, _bottomMenu->getSavedPosition()),
            engine::CallFunc::create([this] { _bottomMenu->setEnabled(true, true); })));
    }
    if (!isFreePlay()) {
        showTipDialog();
    } else {
        onTipClosed();
    }
}

// Shows the tip for the current task. If the document or the dialog can't be made, onTipClosed is
// called directly so the scene goes on without it.
void P005::showTipDialog() {
    QelLayerJson* tip = QelLayerJson::create(kTipDocument);
    if (tip == nullptr) {
        onTipClosed();
        return;
    }
    const int task = MUtils::getTask(false);
    QelSprite* picture = tip->getSubSprite("tips");
    // Without a task under way the tip keeps its own picture.
    if (picture != nullptr && task >= 0 && task < TaskNone) {
        char number[16];
        // Tasks count from 0 but the pictures from 1, in three digits: task 0 gives "001" and task
        // 11 gives "012".
        std::snprintf(number, sizeof number, "%03d", task + 1);
        picture->loadSpriteTexture(
            MUtils::newImageFilePath(picture->getSpriteFileName(), number).c_str(), false, true);
    }
    SornModalDialog* dialog = MUtils::showDialogOneButton(
        this, tip, "ok",
        [](engine::Node* node, QelTouchEvent*) {
            // The dialog doesn't exist yet when this handler is created, so the handler finds it
            // by climbing from the tapped button through its parents.
            for (engine::Node* up = node; up != nullptr; up = up->getParent()) {
                if (auto* owner = dynamic_cast<SornModalDialog*>(up)) {
                    owner->close(-1);
                    return;
                }
            }
        },
        0.0f);
    if (dialog == nullptr) {
        onTipClosed();
        return;
    }
    dialog->setClickOutsideClose(true);
    dialog->setOnDialogClose([this](SornModalDialog*) {
        Common::sound.play("Common:close");
        // A restart costs nothing. Otherwise the 100 charisma is taken at once, while the
        // particles and the bar's refresh follow half a second later, and only if the bar shows
        // more than zero.
        if (!MUtils::isRestart()) {
            MUtils::decreaseCharisma(static_cast<int>(kCharismaSpend));
            if (_charismaBar != nullptr && _charismaBar->getPercentage() > 0) {
                runAction(engine::Sequence::create(
                    engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                        Common::sound.play("Common:button03");
                        MUtils::createParticle(static_cast<engine::Node*>(_charismaBar),
                                               "particles/map_002.plist", false, engine::Vec2::ZERO,
                                               0.0f);
                        refreshCharismaBar(0.5f);
                    })));
            }
        }
        onTipClosed();
    });
}

// Also called when no tip was shown, as in free play. Textures that nothing else holds, which can
// include the tip's, are dropped here.
void P005::onTipClosed() {
    Common::sound.play("DressUp:001");
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void P005::resetGame() {
    if (_popupMenu != nullptr && _popupMenu->isOpened()) _popupMenu->closeMenu(false, true);
    hideScrollThumb();
    // A new outfit flag has to be added to this list, or its choice would outlast a reset. The
    // flags are cleared before initDressUpToGirl so that it runs with no choices set.
    for (std::string* flag : {&g_flagHair, &g_flagHairDye, &g_flagTiara, &g_flagWaist, &g_flagPants,
                              &g_flagDress, &g_flagCoat, &g_flagShoes, &g_flagNecklace,
                              &g_flagEarings, &g_flagBracelet, &g_flagProp}) {
        flag->clear();
    }
    initDressUpToGirl(true);
}
