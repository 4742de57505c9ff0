/*
 * Sets up what the game scenes share and carries a scene from entry to exit. init reads the window
 * sizes, loads the NPC and task info and creates both interface layers before it adds the parts
 * chosen by scene number, since those parts build on them. When the entry transition ends, the
 * banner and music start and a cache trim is queued; onExit takes the banner down. The rest loads
 * the scene document, moves on in story order, and records a node's placement so that it can be
 * put back later.
 */
#include "app/PBase.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/StoryOrder.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "framework/SornToolbar.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "platform/BridgeAction.h"
#include "platform/QelUtils.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

// At 0 the first delayed showRankDialog finds no higher old rank, so it only records the rank and
// plays no climb.
int g_valueZuliRank = 0;

namespace {
constexpr float kCacheTrimDelay = 0.1f;
}  // namespace

bool PBase::init() {
    if (!QelLayer::init()) return false;
    setName(Common::getGameName(getGameNumber()));
    engine::Director* director = engine::Director::getInstance();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    _visibleOrigin = director->getVisibleOrigin();
    _visibleRect = engine::Rect(_visibleOrigin, _visibleSize);
    _operationCharisma = 0;
    _chooseCounter = 0;
    MUtils::initAllNPCInfo();
    MUtils::initAllTaskInfo();

    _interfaceLayer = QelLayer::create();
    _interfaceLayer->setName("ui_layer");
    _interfaceLayer->saveCurrentPosition();
    addChild(_interfaceLayer, kInterfaceZOrder);
    _secondLayer = QelLayer::create();
    _secondLayer->setName("ui_layer2");
    _secondLayer->saveCurrentPosition();
    addChild(_secondLayer, kInterfaceZOrder);

    const GameNumber number = getGameNumber();
    // The welcome scene stops here, with both layers and a back key that sends the quit request;
    // the shared menu, snapshot, buttons and charisma bar are skipped.
    if (number == GameWelcome) {
        addChild(SornToolbar::createBackKey(
            [] { QelUtils::callaction_void(BridgeAction::kQuitRequest, ""); }));
        return true;
    }
    initPopupMenu();
    initSnapshot();
    // This list and the next differ: the map scene has the charisma bar but no map or next button,
    // the show scene has the buttons but no bar.
    if (number != GameStory && number != GameEvaluation && number != GameActing &&
        number != GameMap) {
        initMapOrNextButton();
    }
    if (number != GameStory && number != GameShow && number != GameEvaluation &&
        number != GameActing) {
        initCharisma();
    }
    return true;
}

void PBase::onEnterTransitionDidFinish() {
    QelLayer::onEnterTransitionDidFinish();
    showAdBanner();
    playGameBgMusic();
    // The trim runs as an action of this scene, 0.1 seconds after the transition has finished, not
    // inside the callback itself.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kCacheTrimDelay), engine::CallFunc::create([] {
            QelSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
            engine::Director::getInstance()->purgeCachedData();
        })));
}

void PBase::onExit() {
    QelLayer::onExit();
    hideAdBanner();
}

std::string PBase::getGameName() const {
    return Common::getGameName(getGameNumber());
}

void PBase::initSceneJson(const char* file) {
    // The first document wins, including one given through setSceneJson. After a failed load the
    // pointer stays null, so a later call tries again.
    if (_document != nullptr) return;
    _document = QelLayerJson::create(file);
    if (_document == nullptr) return;
    _document->setIgnoreAnchorPointForPosition(false);
    _document->setAnchorPoint({0.5f, 0.5f});
    _document->setPosition(_winSize.width / 2, _winSize.height / 2);
    addChild(_document);
}

void PBase::gotoNextScene() {
    const GameNumber current = getGameNumber();
    const GameNumber next = nextSceneInStory(current);
    // Getting the same number back means there is nowhere to go on to.
    if (next == current) return;
    // These globals outlive the scene. With g_flagScene back at 0, playGameBgMusic falls back to
    // the first show track unless a new value is set.
    if (current == GameDressUp) {
        g_flagScene = 0;
        g_flagFriend.clear();
        g_isFriendVisible = false;
    }
    Loading::gotoScene(next, nullptr);
}

void PBase::playGameBgMusic() {
    switch (getGameNumber()) {
        case GameWelcome:
            Common::sound.playBackgroundMusic("BGM:homePage");
            break;
        case GameStory:
            Common::sound.playBackgroundMusic("BGM:story");
            break;
        case GameSpa:
            Common::sound.playBackgroundMusic("BGM:spa");
            break;
        case GameMakeup:
            Common::sound.playBackgroundMusic("BGM:makeUp");
            break;
        case GameDressUp:
            Common::sound.playBackgroundMusic("BGM:dressUp");
            break;
        case GameShow: {
            char key[32];
            // A g_flagScene of 3 gives BGM:show03; 0 or less gives BGM:show01.
            std::snprintf(key, sizeof key, "BGM:show%02d", g_flagScene > 0 ? g_flagScene : 1);
            Common::sound.playBackgroundMusic(key);
            break;
        }
        case GameVivazovor:
            Common::sound.playBackgroundMusic("BGM:Vivazovor");
            break;
        case GameEvaluation:
            QelUtils::stopBackgroundMusic();
            break;
        case GameActing:
        case GameMap:
            Common::sound.playBackgroundMusic("BGM:map");
            break;
        case GameTraining:
            Common::sound.playBackgroundMusic("BGM:Training");
            break;
        // Other scenes leave whatever is playing untouched.
        default:
            break;
    }
}

// Call this while the node is in its home state, before restoreBaseNodeStatus. Nodes that are not
// a QelBase are ignored by both.
void PBase::saveBaseNodeStatus(engine::Node* node) {
    QelBase* base = QelBase::convertToQelBase(node);
    if (base == nullptr) return;
    base->saveCurrentPosition();
    base->saveCurrentRotation();
    base->saveCurrentScale();
    base->saveCurrentZOrder();
}

void PBase::restoreBaseNodeStatus(engine::Node* node, float seconds, bool notify) {
    QelBase* base = QelBase::convertToQelBase(node);
    if (base == nullptr) return;
    // This has to come first, as it would also cancel the sequence started below. It drops the
    // pending finish of an earlier restore too, so overlapping restores complete once.
    node->stopAllActions();
    base->setEnabled(false, true);
    base->restoreSavedPosition(seconds);
    base->restoreSavedRotation(seconds);
    base->restoreSavedScale(seconds);
    // The old z order returns only at the end, so the node keeps its current one on the way back.
    // The hook runs while the node is still disabled, and must leave it alive because it is
    // enabled afterwards.
    auto finish = [this, node, base, notify] {
        base->restoreSavedZOrder();
        if (notify) onRestoreBaseNodeComplete(node);
        base->setEnabled(true, true);
    };
    // Without a duration the hook is called before this method returns.
    if (seconds <= 0.0f) {
        finish();
        return;
    }
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                             engine::CallFunc::create(finish)));
}
