#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Owns the frame loop and the running scene. One frame (`mainLoop`) reads the delta from
// Clock::current(), updates the scheduler (actions included), draws the scene when a view
// is set, and drains the autorelease pool.
class Director {
public:
    // Only the 2D orthographic projection exists; the setter is there for games that ask.
    enum class Projection { _2D, DEFAULT = _2D };

    static Director* getInstance();
    // Tears everything down (tests start each case from a fresh director).
    static void destroyInstance();
    // Whether a director exists, without making one (for code that runs during tear-down).
    static bool hasInstance();

    // --- view ----------------------------------------------------------------------------
    // Not owned by reference counting rules beyond a retain; null runs without drawing.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    Renderer* getRenderer() const { return _renderer; }
    // Design size (768 x 1363 once the design resolution is set).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;
    // Size of the view's surface in pixels.
    Size getFrameSize() const;
    // Screen point (pixels, origin top-left) to world point (design units, origin bottom-left).
    Vec2 convertToGL(const Vec2& screenPoint) const;
    Vec2 convertToUI(const Vec2& worldPoint) const;
    const Mat4& getProjection() const { return _projection; }
    void setProjection(Projection projection) { _projectionKind = projection; }
    Projection getProjectionKind() const { return _projectionKind; }
    void setClearColor(const Color4F& color) { _clearColor = color; }
    // There is no statistics overlay; the flag is kept for games that switch it.
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }

    // --- scenes --------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // The switch happens at the start of the next frame.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    // --- frame loop ----------------------------------------------------------------------
    void mainLoop();
    float getDeltaTime() const { return _deltaTime; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return _animationInterval; }
    // A stopped loop neither updates nor draws; starting again does not count the gap.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return !_invalid; }
    // Stops actions and schedules (the whole scheduler update); drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // Asks every registered cache (textures, sprite frames, ...) to drop what it can.
    void purgeCachedData();
    void addPurgeListener(std::function<void()> listener);
    // Ends the game at the next frame; the host closes when `isEnding` says so.
    void end();
    bool isEnding() const { return _ending; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

private:
    Director();
    ~Director();
    void setNextScene();
    void releaseScenes();
    void calculateDeltaTime();
    void drawScene();
    void updateProjection();
    void shutDown();

    GLView* _view = nullptr;
    Renderer* _renderer = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    std::vector<Scene*> _sceneStack;
    bool _sendCleanupToScene = false;

    Mat4 _projection;
    Projection _projectionKind = Projection::_2D;
    bool _displayStats = false;
    Color4F _clearColor = Color4F::BLACK;
    float _deltaTime = 0.0f;
    float _animationInterval = 1.0f / 60.0f;
    int64_t _lastFrameNanos = -1;
    unsigned int _totalFrames = 0;
    bool _invalid = false;
    bool _paused = false;
    bool _ending = false;
    bool _ended = false;
};

}  // namespace engine
