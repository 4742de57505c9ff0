/*
 * Runs a scene change from the request to the fade into the new scene. gotoPhase locks out further
 * changes and shows this layer in a scene of its own. Once the fade-in has finished, doLoading
 * frees old resources and starts the next scene's loads, whose start and complete events are
 * counted. When the count returns to zero, or nothing completes for too long,
 * createAndShowNextScene builds the node and waits out the minimum time. showNextScene then lifts
 * the lock and fades over.
 */
#include "app/Loading.h"

#include "app/Common.h"
#include "app/PLoader.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "framework/SornToolbar.h"
#include "platform/QelUtils.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/documents/QelLayerJsonPreload.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

// The lock of a running change: set by gotoPhase and cleared by endChange.
bool Loading::s_isLoading = false;
int Loading::s_loadingType = Loading::ModeOwnScene;

namespace {

constexpr const char* kTag = "Loading";
constexpr float kReleaseDelay = 0.1f;

void replaceWithFade(engine::Scene* scene) {
    if (scene == nullptr) return;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(Loading::kFadeSeconds, scene, engine::Color3B::BLACK));
}

// A path that gives up or finishes a change has to come through here; otherwise later requests are
// dropped and the back key stays off.
void endChange() {
    Loading::s_isLoading = false;
    SornToolbar::setBackKeyEnabled(true);
}

}  // namespace

// --- the change ------------------------------------------------------------------------------

void Loading::gotoScene(int number, void* data) {
    gotoPhase(number, data, PhaseLoad);
}

void Loading::gotoPhase(int number, void* data, int phase) {
    // A change asked for while one runs is dropped: a second tap on "next" must not start a
    // second loading screen.
    if (s_isLoading) {
        engine::logDebug(kTag, "scene %d asked for during a change; ignored", number);
        return;
    }
    // Checked before the lock is taken, so an unknown number leaves nothing to undo.
    if (PLoader::getLoader(number) == nullptr) {
        engine::logWarning(kTag, "no scene is registered under %d", number);
        return;
    }
    s_isLoading = true;
    SornToolbar::setBackKeyEnabled(false);
    // This mode builds the next scene on the spot, without background loads or a minimum time. The
    // lock is lifted within the same call, and a scene that could not be built leaves the current
    // one in place.
    if (s_loadingType == ModeFadeOnly) {
        replaceWithFade(createNextScene(number, data));
        endChange();
        return;
    }
    Loading* layer = create(number, data, phase);
    if (layer == nullptr) {
        endChange();
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    replaceWithFade(scene);
}

engine::Node* Loading::createNextSceneNode(int number, void* data) {
    PLoader* loader = PLoader::getLoader(number);
    if (loader == nullptr || !loader->getCreateSceneSelector()) return nullptr;
    return loader->getCreateSceneSelector()(data);
}

engine::Scene* Loading::createNextScene(int number, void* data) {
    engine::Node* node = createNextSceneNode(number, data);
    if (node == nullptr) {
        engine::logError(kTag, "scene %s could not be built", Common::getGameName(number).c_str());
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    return scene;
}

// --- the layer -------------------------------------------------------------------------------

Loading* Loading::create(int number, void* data, int phase) {
    return engine::initAndAutorelease(new Loading(), number, data, phase);
}

bool Loading::init(int number, void* data, int phase) {
    if (!QelLayer::init()) return false;
    _number = static_cast<GameNumber>(number);
    // Only the pointer is kept, and the next scene's creator receives it after loading. The caller
    // must keep the data alive until then.
    _data = data;
    _phase = static_cast<Phase>(phase);
    setName(kName);
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    const engine::Director* director = engine::Director::getInstance();
    setCustomizeTouchRect(engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()),
                          false);
    _document = QelLayerJson::create(kDocument);
    if (_document != nullptr) {
        const engine::Size window = director->getWinSize();
        _document->setIgnoreAnchorPointForPosition(false);
        _document->setAnchorPoint({0.5f, 0.0f});
        _document->setPosition(window.width / 2, 0.0f);
        _document->playAnimation(kAnimation, false, true, nullptr, nullptr);
        addChild(_document);
    }
    return true;
}

void Loading::onEnterTransitionDidFinish() {
    QelLayer::onEnterTransitionDidFinish();
    doLoading();
}

void Loading::onExit() {
    removeListeners();
    QelLayer::onExit();
}

void Loading::doLoading() {
    if (_phase != PhaseLoad) return;
    startCharacter();
    _loadStart = QelUtils::millisecond();
    // The order inside the callback matters: releasing clears sounds and cached data, so it has to
    // precede the loading of new ones.
    runAction(engine::Sequence::create(engine::DelayTime::create(kReleaseDelay),
                                       engine::CallFunc::create([this] {
                                           releaseResources();
                                           loadNextSceneResources();
                                           loadNextSceneSound();
                                       })));
}

void Loading::startCharacter() {
    if (_document == nullptr) return;
    QelSkeletonAnimation* character = _document->getSubSkeleton(kCharacter);
    if (character == nullptr) return;
    // The entry animation plays once and blends over 0.1 seconds into the looping idle one.
    character->setAnimationMix("aniIn", "aniIdle", 0.1f);
    character->playAnimation("aniIn", false);
    character->addAnimation("aniIdle", true);
}

void Loading::releaseResources() {
    QelSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    QelUtils::releaseLastScreenShot();
    engine::Director::getInstance()->purgeCachedData();
    // The empty list keeps nothing, so even the common effects go; loadNextSceneSound preloads
    // them again.
    Common::sound.clearAllExcept(std::vector<std::string>{});
}

void Loading::loadNextSceneResources() {
    PLoader* loader = PLoader::getLoader(_number);
    if (loader == nullptr || !loader->getAsyncLoadSceneSelector()) {
        createAndShowNextScene();
        return;
    }
    _openTasks = 0;
    // Listening starts before the loader runs, because loads may announce themselves during that
    // very call and would be missed in the count.
    listenForLoads();
    loader->getAsyncLoadSceneSelector()();
    // Nothing is pending, so no complete event may ever come; the scene is built now.
    if (QelLayerJsonPreload::getInstance()->getTaskCount() == 0) {
        createAndShowNextScene();
        return;
    }
    _idleTicks = 0;
    runActionRepeatForever(1.0f, [this] {
        // Ticks once a second, and each completed load sets the count back to zero. Ticks 1 to 4
        // pass; the fifth without a completion stops waiting and builds the scene.
        if (++_idleTicks <= kIdleSecondsAllowed) return;
        engine::logDebug(kTag, "loading error, wait async callback timeout.");
        createAndShowNextScene();
    })->setTag(kIdleActionTag);
}

void Loading::listenForLoads() {
    auto* events = getEventDispatcher();
    _startListener = events->addCustomEventListener(
        QelLayerJsonPreload::kStartEvent, [this](engine::EventCustom*) {
            ++_openTasks;
            engine::logDebug(kTag, "loading task count: %d", _openTasks);
        });
    _completeListener = events->addCustomEventListener(
        QelLayerJsonPreload::kCompleteEvent, [this](engine::EventCustom*) {
            _idleTicks = 0;
            --_openTasks;
            engine::logDebug(kTag, "loading task count: %d", _openTasks);
            // Two loads count 1, 2, 1, 0 and the scene is built at 0. Loads must therefore
            // overlap: one that starts after the count has returned to zero is not waited for.
            if (_openTasks == 0) createAndShowNextScene();
        });
}

// Runs both before the next scene is built and on exit; the cleared pointers make the second call
// harmless. The callbacks hold this layer, so they must not outlive it.
void Loading::removeListeners() {
    auto* events = getEventDispatcher();
    if (_startListener != nullptr) events->removeEventListener(_startListener);
    if (_completeListener != nullptr) events->removeEventListener(_completeListener);
    _startListener = nullptr;
    _completeListener = nullptr;
}

void Loading::loadNextSceneSound() {
    Common::loadCommonEffect();
}

void Loading::createAndShowNextScene() {
    stopActionByTag(kIdleActionTag);
    // Late completions after a time-out must not build the scene twice.
    if (_nextSceneRequested) return;
    _nextSceneRequested = true;
    removeListeners();
    // The node has no parent during the remaining wait, so this reference is what keeps it alive.
    _nextNode = createNextSceneNode(_number, _data);
    if (!_nextNode) {
        engine::logError(kTag, "scene %s could not be built", Common::getGameName(_number).c_str());
        // Lifts the lock after a failed build, so another change can be asked for.
        endChange();
        return;
    }
    const int64_t elapsed = QelUtils::millisecond() - _loadStart;
    if (elapsed > kMinimumMillis - 1) {
        showNextScene(_nextNode.get());
        return;
    }
    // If loading took 1400 ms, the wait is 0.6 seconds; from 2000 ms on there is none.
    const float wait = static_cast<float>(kMinimumMillis - elapsed) / 1000.0f;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(wait),
        engine::CallFunc::create([this] { showNextScene(_nextNode.get()); })));
}

void Loading::showNextScene(engine::Node* node) {
    // Replacing the scene can drop the last other reference to this layer, while _nextNode still
    // has to be reset below.
    engine::RefPtr<Loading> keepAlive(this);
    // Lifted before the new scene goes on, so a change it asks for while entering is not dropped.
    endChange();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    replaceWithFade(scene);
    _nextNode.reset();
}
