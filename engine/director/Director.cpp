#include "engine/director/Director.h"

#include <utility>

#include "engine/2d/text/FontCache.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/EngineContext.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

constexpr const char* kTag = "Director";

// A gap longer than this between two frames is a stall (debugger, suspended process, a
// blocking load), not time the game should live through: it counts as one normal frame.
constexpr double kMaxFrameGapSeconds = 0.5;

// Depth range of the 2D projection; global z-orders stay well inside it.
constexpr float kProjectionDepth = 1024.0f;

Director* s_director = nullptr;

}  // namespace

Director* Director::getInstance() {
    if (s_director == nullptr) s_director = new Director();
    return s_director;
}

bool Director::hasInstance() {
    return s_director != nullptr;
}

void Director::destroyInstance() {
    delete s_director;
    s_director = nullptr;
}

Director::Director() {
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    ActionManager* actions = _actionManager;
    _scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, _actionManager,
                               Scheduler::PRIORITY_SYSTEM, false);
    _eventDispatcher = new EventDispatcher();
    _renderer = new Renderer();
    EngineContext::attach(_scheduler);
}

Director::~Director() {
    // getInstance still answers this director while the scenes exit.
    releaseScenes();
    // Objects autoreleased during the last frame still point at the scheduler and friends.
    AutoreleasePool::getInstance().clear();
    // The renderer frees its GL buffers, so it goes while the view's context still exists.
    if (_view != nullptr) _view->makeCurrent();
    delete _renderer;
    _renderer = nullptr;
    if (_view != nullptr) _view->release();
    _view = nullptr;
    // Loads asked for under this director must not be answered under the next one.
    TextureCache::abandonPendingLoads();
    _scheduler->unscheduleAll();
    // Running actions retain their targets, which retain the manager: break the cycle.
    _actionManager->removeAllActions();
    _eventDispatcher->release();
    _actionManager->release();
    _scheduler->release();
}

// --- view ------------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    if (view != nullptr) view->retain();
    if (_view != nullptr) _view->release();
    _view = view;
    updateProjection();
}

Size Director::getWinSize() const {
    return _view != nullptr ? _view->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    return _view != nullptr ? _view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return _view != nullptr ? _view->getVisibleOrigin() : Vec2::ZERO;
}

Rect Director::getVisibleRect() const {
    return {getVisibleOrigin(), getVisibleSize()};
}

Size Director::getFrameSize() const {
    return _view != nullptr ? _view->getFrameSize() : Size::ZERO;
}

Vec2 Director::convertToGL(const Vec2& screenPoint) const {
    // Without a view there is no screen: points pass through unchanged.
    return _view != nullptr ? _view->screenToWorld(screenPoint) : screenPoint;
}

Vec2 Director::convertToUI(const Vec2& worldPoint) const {
    return _view != nullptr ? _view->worldToScreen(worldPoint) : worldPoint;
}

void Director::updateProjection() {
    const Size size = getWinSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    _projection = Mat4::orthographic(0.0f, size.width, 0.0f, size.height, -kProjectionDepth,
                                     kProjectionDepth);
}

// --- scenes ----------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        logError(kTag, "runWithScene: no scene");
        return;
    }
    if (_runningScene != nullptr || !_sceneStack.empty()) {
        logWarning(kTag, "runWithScene while a scene runs: replacing it instead");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        logError(kTag, "replaceScene: no scene");
        return;
    }
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene) return;
    scene->retain();
    _sceneStack.back()->release();
    _sceneStack.back() = scene;
    _sendCleanupToScene = true;
    _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        logError(kTag, "pushScene: no scene");
        return;
    }
    scene->retain();
    _sceneStack.push_back(scene);
    _sendCleanupToScene = false;
    _nextScene = scene;
}

void Director::popScene() {
    if (_sceneStack.empty()) {
        logWarning(kTag, "popScene: no scene to pop");
        return;
    }
    _sceneStack.back()->release();
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        _nextScene = nullptr;
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _sceneStack.back();
}

void Director::setNextScene() {
    Scene* incoming = _nextScene;
    _nextScene = nullptr;
    // A push and a pop in one frame, or a replace by itself, leave the scene as it is.
    if (incoming == _runningScene) return;
    // A transition takes over the exit of the scene it covers.
    const bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming) != nullptr;
    if (_runningScene != nullptr && !incomingIsTransition) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        if (_sendCleanupToScene) _runningScene->cleanup();
    }
    incoming->retain();
    if (_runningScene != nullptr) _runningScene->release();
    _runningScene = incoming;
    // The scene a transition ends on has entered already, while the transition ran.
    if (!_runningScene->isRunning()) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::releaseScenes() {
    if (_runningScene != nullptr) {
        Scene* scene = std::exchange(_runningScene, nullptr);
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    _nextScene = nullptr;
    for (Scene* scene : _sceneStack) scene->release();
    _sceneStack.clear();
}

// --- frame loop ------------------------------------------------------------------------

void Director::mainLoop() {
    if (_ending) {
        if (!_ended) shutDown();
        return;
    }
    if (_invalid) return;
    // The view may have been resized or given a new design resolution since the last frame.
    updateProjection();
    calculateDeltaTime();
    if (_nextScene != nullptr) setNextScene();
    if (!_paused) _scheduler->update(_deltaTime);
    if (_view != nullptr && _view->isOpenGLReady()) drawScene();
    AutoreleasePool::getInstance().clear();
    ++_totalFrames;
}

void Director::calculateDeltaTime() {
    const int64_t now = Clock::current().nowNanos();
    if (_lastFrameNanos < 0) {
        _deltaTime = 0.0f;
    } else {
        const double seconds = static_cast<double>(now - _lastFrameNanos) / 1e9;
        if (seconds < 0.0) {
            _deltaTime = 0.0f;
        } else if (seconds > kMaxFrameGapSeconds) {
            _deltaTime = _animationInterval;
        } else {
            _deltaTime = static_cast<float>(seconds);
        }
    }
    _lastFrameNanos = now;
}

void Director::drawScene() {
    // The view binds its surface and sets the GL viewport to its viewport rectangle.
    _view->makeCurrent();
    _renderer->setProjection(_projection);
    _renderer->beginFrame(_clearColor, _view->keptFrameId());
    if (_runningScene != nullptr) _runningScene->visit(_renderer, Mat4::identity(), 0);
    _renderer->renderFrame();
    _view->swapBuffers();
}

void Director::setAnimationInterval(float seconds) {
    if (!(seconds > 0.0f)) {
        logError(kTag, "animation interval %f ignored: it must be positive", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::stopAnimation() {
    _invalid = true;
}

void Director::startAnimation() {
    if (!_invalid) return;
    _invalid = false;
    // The time spent stopped is not game time: the next frame starts with a zero delta.
    _lastFrameNanos = -1;
}

void Director::pause() {
    _paused = true;
}

void Director::resume() {
    _paused = false;
}

void Director::purgeCachedData() {
    FontCache::purge();
    EngineContext::purgeCaches();
}

// Kept by the engine context, so the caches are still purged after a director replacement.
void Director::addPurgeListener(std::function<void()> listener) {
    EngineContext::addPurgeListener(std::move(listener));
}

void Director::end() {
    _ending = true;
}

void Director::shutDown() {
    _ended = true;
    releaseScenes();
    _scheduler->unscheduleAll();
    purgeCachedData();
    AutoreleasePool::getInstance().clear();
    if (_view != nullptr) _view->end();
}

}  // namespace engine
