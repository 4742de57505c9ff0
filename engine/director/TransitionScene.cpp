/*
 * Holds two scenes through a timed change and passes the life-cycle calls between them.
 * Initialisation takes a reference to both, entering blocks new touches, and a subclass then
 * triggers the switch and the finish. Two flags record how far the change got, and leaving the
 * screen reads them to choose between a normal end and an abandoned one.
 */
#include "engine/director/TransitionScene.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"

namespace engine {

namespace {
constexpr const char* kTag = "TransitionScene";
}  // namespace

// The scene releases match the retains in initWithDuration. After a failed init the pointers may
// still be null, hence the checks.
TransitionScene::~TransitionScene() {
    // Normally gone at onExit; the dispatcher keeps its own reference otherwise.
    if (_touchBlocker != nullptr) _touchBlocker->release();
    if (_inScene != nullptr) _inScene->release();
    if (_outScene != nullptr) _outScene->release();
}

bool TransitionScene::initWithDuration(float seconds, Scene* inScene) {
    if (!Scene::init()) return false;
    if (inScene == nullptr) {
        logError(kTag, "a transition needs a scene to go to");
        return false;
    }
    // This may be null when no scene has run yet, so the outgoing scene is checked for null
    // wherever it is used.
    Scene* running = Director::getInstance()->getRunningScene();
    if (inScene == running) {
        logError(kTag, "a transition cannot go to the scene that is already running");
        return false;
    }
    // Zero, negative and NaN durations all become 0, because the comparison is false for each of
    // them.
    _duration = seconds > 0.0f ? seconds : 0.0f;
    _inScene = inScene;
    _inScene->retain();
    _outScene = running;
    if (_outScene != nullptr) _outScene->retain();
    // The incoming scene appears only when the transition switches over.
    _inScene->setVisible(false);
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    // The answer is stored at entry and decides later, in onExit or abandonScenes, whether the
    // outgoing scene is cleaned up.
    _cleanupOutScene = director->isSendCleanupToScene();
    blockTouches();
    if (_outScene != nullptr) _outScene->onExitTransitionDidStart();
}

// The flag makes a second call harmless, so neither scene gets its exit or enter call twice. The
// outgoing scene exits before the incoming one enters.
void TransitionScene::switchScenes() {
    if (_switched) return;
    _switched = true;
    if (_outScene != nullptr) {
        _outScene->setVisible(false);
        _outScene->onExit();
    }
    _inScene->setVisible(true);
    _inScene->onEnter();
}

void TransitionScene::finish() {
    if (_finished) return;
    // Does nothing if the subclass has already switched; otherwise the incoming scene is still
    // entered before it takes over.
    switchScenes();
    // Set before the director is told, so that onExit sees a finished transition.
    _finished = true;
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onExit() {
    Scene::onExit();
    unblockTouches();
    // Hidden only for the fade's sake: a pushed-over scene must show again when popped.
    if (_outScene != nullptr) _outScene->setVisible(true);
    if (!_finished) {
        abandonScenes();
        return;
    }
    _inScene->onEnterTransitionDidFinish();
    if (_outScene != nullptr && _cleanupOutScene) _outScene->cleanup();
}

// Before the switch the outgoing scene is the one running, after it the incoming one, so the
// isRunning checks send onExit to the right one. The outgoing scene is cleaned up only if the
// director asked for it, the incoming one in either case.
void TransitionScene::abandonScenes() {
    logWarning(kTag, "replaced before it finished; its scenes leave with it");
    if (_outScene != nullptr && _outScene->isRunning()) _outScene->onExit();
    if (_inScene->isRunning()) _inScene->onExit();
    if (_outScene != nullptr && _cleanupOutScene) _outScene->cleanup();
    _inScene->cleanup();
}

// A listener ahead of all others claims and swallows every new finger; fingers already
// down keep going to whoever claimed them.
void TransitionScene::blockTouches() {
    if (_touchBlocker != nullptr) return;
    _touchBlocker = EventListenerTouchOneByOne::create();
    _touchBlocker->onTouchBegan = [](Touch*, Event*) { return true; };
    _touchBlocker->setSwallowTouches(true);
    // This own reference keeps the pointer usable in unblockTouches even after the dispatcher has
    // dropped its reference.
    _touchBlocker->retain();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        _touchBlocker, std::numeric_limits<int>::min());
}

void TransitionScene::unblockTouches() {
    if (_touchBlocker == nullptr) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(_touchBlocker);
    _touchBlocker->release();
    _touchBlocker = nullptr;
}

// Visibility picks the scene to draw: the outgoing one until switchScenes, the incoming one after
// it.
void TransitionScene::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (_outScene != nullptr && _outScene->isVisible()) {
        _outScene->visit(renderer, transform, flags);
    }
    if (_inScene->isVisible()) _inScene->visit(renderer, transform, flags);
}

}  // namespace engine
