#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/GLView.h"
#include "engine/event/EventKeyboard.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/platform/Data.h"

namespace engine {
class Director;
class HeadlessGLView;
class Node;
class Scene;
}  // namespace engine

// Drives the engine as a device would, on simulated time. Each harness installs a manual
// clock and a fresh director with a view of the design resolution 768 x 1363 (fill and
// crop), and tears both down when it goes. Input is given in world (design) points and goes
// through the view's touch entry points, so it takes the same path as a player's finger.
//
// Creation runs one empty frame, so every later frame has a full delta. A tap holds the
// finger for one frame and runs one frame after it lifts.
class EngineHarness {
public:
    struct Options {
        // Draws with a headless GL context; without it nothing is drawn.
        bool gl = false;
        engine::Size frameSize{1080.0f, 1920.0f};
        engine::Size designSize{768.0f, 1363.0f};
        engine::ResolutionPolicy policy = engine::ResolutionPolicy::NO_BORDER;
    };

    EngineHarness();
    explicit EngineHarness(const Options& options);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    engine::Director* director() const;
    engine::GLView* view() const { return _view; }
    engine::ManualClock& clock() { return _clock; }
    // False when GL was asked for but no context could be made (tests then skip).
    bool hasGL() const { return _glView != nullptr; }
    engine::Scene* runningScene() const;
    // Every frame drawn whole from now on, for counting what drawing a frame costs
    // (otherwise a frame that changes nothing draws nothing).
    void drawWholeFrames();

    // --- time ------------------------------------------------------------------------------
    // Runs the scene and one frame, so it has entered when this returns.
    void runScene(engine::Scene* scene);
    // Runs round(seconds * fps) frames, each advancing the clock by 1 / fps first.
    void step(double seconds, int fps = 60);
    void stepFrames(int frames, int fps = 60);
    // Runs frames until `condition` holds (checked before each) or `maxSeconds` have gone;
    // answers whether it came true.
    bool stepUntil(const std::function<bool()>& condition, double maxSeconds, int fps = 60);

    // --- input (world points) --------------------------------------------------------------
    void touchDown(int finger, const engine::Vec2& point);
    void touchMove(int finger, const engine::Vec2& point);
    void touchUp(int finger, const engine::Vec2& point);
    void touchCancel(int finger, const engine::Vec2& point);
    void tap(float x, float y);
    void tap(const engine::Vec2& point) { tap(point.x, point.y); }
    // Down at the first point, one move a frame along the path (even speed), up at the last.
    void drag(const std::vector<engine::Vec2>& path, double seconds);
    // Two fingers on a horizontal line through `centre`, moving apart or together.
    void pinch(const engine::Vec2& centre, float startDistance, float endDistance, double seconds);
    // Press and release.
    void key(engine::EventKeyboard::KeyCode key);
    void keyBack() { key(engine::EventKeyboard::KeyCode::KEY_BACK); }
    void keyMenu() { key(engine::EventKeyboard::KeyCode::KEY_MENU); }

    // --- scene -----------------------------------------------------------------------------
    // Depth-first by name over the running scene; null when absent.
    engine::Node* findNode(std::string_view name) const;
    // Taps the centre of the node's world bounding box; a test failure when it is absent.
    bool tapNode(std::string_view name);

    // --- pixels (GL only) ------------------------------------------------------------------
    // The last drawn frame, RGBA, top row first; empty without GL.
    engine::Data readPixels() const;
    // A pixel of the last frame; x, y in frame pixels from the top-left corner.
    engine::Color4B pixelAt(int x, int y) const;
    // The pixel under a world point.
    engine::Color4B pixelAtWorld(const engine::Vec2& point) const;
    bool screenshot(const std::string& file) const;

private:
    void touch(engine::GLView::TouchPhase phase, int finger, const engine::Vec2& point);
    void twoFingers(engine::GLView::TouchPhase phase, const engine::Vec2& centre, float distance);

    engine::ManualClock _clock;
    engine::GLView* _view = nullptr;
    engine::HeadlessGLView* _glView = nullptr;
};
