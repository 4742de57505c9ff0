/*
 * Runs the engine one main-loop turn at a time on a manual clock, so a test decides when time
 * passes and when input arrives. The constructor installs the clock and a view and runs a first
 * loop; the stepping methods then advance the clock before each further loop, and the gestures
 * interleave touches with such frames. Input and geometry go through _view in both modes. _glView
 * is the same object when a GL view could be made and null otherwise, which is what the pixel
 * methods rely on.
 */
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/director/NodeQuery.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogicGLView.h"

using engine::Vec2;
using Phase = engine::GLView::TouchPhase;

namespace {

// At least one frame, because the gestures divide by this count: 0.5 s at 60 fps gives 30, and 0 s
// gives 1, so even an instant gesture sends one move.
int framesFor(double seconds, int fps) {
    return std::max(1, static_cast<int>(std::lround(seconds * fps)));
}

// The point `distance` along the path (measured over its segments).
Vec2 pointAlong(const std::vector<Vec2>& path, float distance) {
    // Each segment too short for the rest is subtracted. On (0,0), (10,0), (10,20) a distance of
    // 15 leaves 5 after the first segment, and 5 / 20 of the second gives (10,5). Repeated points
    // make zero-length segments, which the length test skips to avoid dividing by zero.
    for (size_t i = 1; i < path.size(); ++i) {
        const float length = path[i - 1].distance(path[i]);
        if (distance <= length && length > 0.0f) {
            return path[i - 1].lerp(path[i], distance / length);
        }
        distance -= length;
    }
    // Reached when rounding carries the distance just past the end, or when the points all
    // coincide. The path must not be empty; drag checks that.
    return path.back();
}

float pathLength(const std::vector<Vec2>& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) length += path[i - 1].distance(path[i]);
    return length;
}

}  // namespace

EngineHarness::EngineHarness() : EngineHarness(Options{}) {}

EngineHarness::EngineHarness(const Options& options) {
    // Goes in before the new director exists, so whatever time that director reads is already
    // simulated.
    engine::Clock::install(&_clock);
    engine::Director::destroyInstance();
    if (options.gl) {
        _glView =
            engine::HeadlessGLView::create(static_cast<int>(std::lround(options.frameSize.width)),
                                           static_cast<int>(std::lround(options.frameSize.height)));
        _view = _glView;
    }
    // Also the fallback when no headless view could be made: the harness can still step and take
    // touches, but hasGL() is false.
    if (_view == nullptr) {
        _view = LogicGLView::create(options.frameSize.width, options.frameSize.height);
    }
    // The harness's own reference, dropped in the destructor; an autoreleased view must not depend
    // on the pool once frames run.
    _view->retain();
    _view->setDesignResolutionSize(options.designSize.width, options.designSize.height,
                                   options.policy);
    director()->setOpenGLView(_view);
    director()->mainLoop();
}

// The whole engine context goes, so the next test starts from nothing.
EngineHarness::~EngineHarness() {
    // The engine goes first, while the view and the clock it may use still exist. The pool is
    // cleared after the harness has let go of the view, and the clock is uninstalled last, before
    // _clock itself dies with this object.
    engine::EngineContext::reset();
    _view->release();
    engine::AutoreleasePool::getInstance().clear();
    engine::Clock::install(nullptr);
}

void EngineHarness::drawWholeFrames() {
    engine::Renderer* renderer = director()->getRenderer();
    // Changes one rule on a copy of the current ones, so the others keep their values.
    engine::Renderer::DrawRules rules = renderer->getDrawRules();
    rules.redrawOnlyChanges = false;
    renderer->setDrawRules(rules);
}

engine::Director* EngineHarness::director() const {
    return engine::Director::getInstance();
}

engine::Scene* EngineHarness::runningScene() const {
    return director()->getRunningScene();
}

// --- time --------------------------------------------------------------------------------

void EngineHarness::runScene(engine::Scene* scene) {
    if (director()->getRunningScene() == nullptr) {
        director()->runWithScene(scene);
    } else {
        director()->replaceScene(scene);
    }
    stepFrames(1);
}

void EngineHarness::step(double seconds, int fps) {
    // Less than half a frame rounds to none: 0.008 s at 60 fps is 0.48, so neither the clock nor
    // the loop moves.
    stepFrames(static_cast<int>(std::lround(seconds * fps)), fps);
}

void EngineHarness::stepFrames(int frames, int fps) {
    fps = std::max(1, fps);
    const int64_t start = _clock.nowNanos();
    for (int i = 1; i <= frames; ++i) {
        // Frame times are rounded from the start so that no rounding error piles up.
        const int64_t due = start + static_cast<int64_t>(std::llround(i * 1e9 / fps));
        // At 60 fps the due times are 16666667, 33333333 and 50000000 ns, so three frames take
        // exactly 50 ms; adding a rounded step three times would give 50000001.
        _clock.advanceNanos(due - _clock.nowNanos());
        director()->mainLoop();
    }
}

bool EngineHarness::stepUntil(const std::function<bool()>& condition, double maxSeconds, int fps) {
    const int frames = static_cast<int>(std::lround(maxSeconds * std::max(1, fps)));
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        stepFrames(1, fps);
    }
    // The last frame may have made it true, so it is checked once more. With maxSeconds 0 this is
    // the only check and no frame runs.
    return condition();
}

// --- input -------------------------------------------------------------------------------

void EngineHarness::touch(Phase phase, int finger, const Vec2& point) {
    _view->injectTouch(phase, finger, point);
}

void EngineHarness::touchDown(int finger, const Vec2& point) {
    touch(Phase::Began, finger, point);
}

void EngineHarness::touchMove(int finger, const Vec2& point) {
    touch(Phase::Moved, finger, point);
}

void EngineHarness::touchUp(int finger, const Vec2& point) {
    touch(Phase::Ended, finger, point);
}

void EngineHarness::touchCancel(int finger, const Vec2& point) {
    touch(Phase::Cancelled, finger, point);
}

void EngineHarness::tap(float x, float y) {
    touchDown(0, {x, y});
    stepFrames(1);
    touchUp(0, {x, y});
    stepFrames(1);
}

void EngineHarness::drag(const std::vector<Vec2>& path, double seconds) {
    if (path.empty()) {
        ADD_FAILURE() << "drag without a path";
        return;
    }
    const int frames = framesFor(seconds, 60);
    const float length = pathLength(path);
    touchDown(0, path.front());
    // The frame comes before the move, so the press is seen alone for one frame. The last move (i
    // == frames) lands on the end of the path, and the lift follows it without a frame between.
    for (int i = 1; i <= frames; ++i) {
        stepFrames(1);
        touchMove(0, pointAlong(path, length * static_cast<float>(i) / frames));
    }
    touchUp(0, path.back());
    stepFrames(1);
}

void EngineHarness::twoFingers(Phase phase, const Vec2& centre, float distance) {
    const intptr_t ids[2] = {0, 1};
    // handleTouches takes screen coordinates, unlike injectTouch above, hence the conversion. Both
    // fingers travel in one call, so they change together.
    const Vec2 left = _view->worldToScreen(centre - Vec2{distance / 2.0f, 0.0f});
    const Vec2 right = _view->worldToScreen(centre + Vec2{distance / 2.0f, 0.0f});
    const float xs[2] = {left.x, right.x};
    const float ys[2] = {left.y, right.y};
    _view->handleTouches(phase, 2, ids, xs, ys);
}

void EngineHarness::pinch(const Vec2& centre, float startDistance, float endDistance,
                          double seconds) {
    const int frames = framesFor(seconds, 60);
    twoFingers(Phase::Began, centre, startDistance);
    float distance = startDistance;
    for (int i = 1; i <= frames; ++i) {
        stepFrames(1);
        // From 100 to 200 in 0.1 s is six frames: 116.7, 133.3 and so on up to 200. The variable
        // outlives the loop so that the fingers lift where they last moved.
        distance = startDistance + (endDistance - startDistance) * static_cast<float>(i) / frames;
        twoFingers(Phase::Moved, centre, distance);
    }
    twoFingers(Phase::Ended, centre, distance);
    stepFrames(1);
}

void EngineHarness::key(engine::EventKeyboard::KeyCode code) {
    _view->handleKey(code, true);
    _view->handleKey(code, false);
}

// --- scene -------------------------------------------------------------------------------

engine::Node* EngineHarness::findNode(std::string_view name) const {
    return engine::NodeQuery::findByName(runningScene(), name);
}

bool EngineHarness::tapNode(std::string_view name) {
    engine::Node* node = findNode(name);
    if (node == nullptr) {
        ADD_FAILURE() << "no node named \"" << name << "\" in the running scene";
        return false;
    }
    const engine::Rect box = engine::NodeQuery::worldBoundingBox(*node);
    // True means the tap was sent to that point, not that the node reacted to it.
    tap(box.getMidX(), box.getMidY());
    return true;
}

// --- pixels ------------------------------------------------------------------------------

engine::Data EngineHarness::readPixels() const {
    if (_glView == nullptr) return {};
    return _glView->readPixels(true);
}

engine::Color4B EngineHarness::pixelAt(int x, int y) const {
    const engine::Size frame = _view->getFrameSize();
    const int width = static_cast<int>(std::lround(frame.width));
    const int height = static_cast<int>(std::lround(frame.height));
    const engine::Data pixels = readPixels();
    // The size test also catches the empty data that readPixels gives without GL.
    if (x < 0 || y < 0 || x >= width || y >= height ||
        pixels.size() < static_cast<size_t>(width) * height * 4) {
        ADD_FAILURE() << "no pixel at " << x << ", " << y;
        return engine::Color4B::TRANSPARENT_BLACK;
    }
    // Four bytes a pixel, row after row: x = 2, y = 1 in a frame 1080 wide starts at byte (1080 +
    // 2) * 4 = 4328.
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

engine::Color4B EngineHarness::pixelAtWorld(const Vec2& point) const {
    const Vec2 screen = _view->worldToScreen(point);
    // Floor picks the pixel that contains the point, and turns -0.3 into -1, which pixelAt
    // refuses; a plain cast would give pixel 0.
    return pixelAt(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
}

bool EngineHarness::screenshot(const std::string& file) const {
    if (_glView == nullptr) return false;
    engine::Image* image = _glView->newImage();
    const bool saved = image != nullptr && image->saveToFile(file, false);
    if (image != nullptr) image->release();
    return saved;
}
