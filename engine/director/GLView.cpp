/*
 * Converts between frame pixels and world units, and turns the platform's touch and key reports
 * into engine events. Changes to the frame size, design size or policies recompute the scales and
 * the viewport, which the conversions then read. A touch report finds a slot for each finger,
 * updates its touch, goes out through the director's event dispatcher and finally frees the slots
 * of fingers that ended or were cancelled. A listener may report touches during a dispatch; the
 * dispatching flag then keeps the reused list and event out of the inner call.
 */
#include "engine/director/GLView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"

namespace engine {

namespace {
constexpr const char* kTag = "GLView";
}  // namespace

GLView::GLView() {
    _eventTouches.reserve(MAX_TOUCHES);
}

GLView::~GLView() {
    // Fingers still down never reached releaseEndedTouches, so their slots hold a reference.
    for (ActiveTouch& slot : _touches) {
        if (slot.touch != nullptr) slot.touch->release();
    }
}

void GLView::setFrameSize(float width, float height) {
    // Written as a negation so that NaN is rejected too; the previous size stays in force.
    if (!(width > 0.0f && height > 0.0f)) {
        logError(kTag, "frame size %.1f x %.1f ignored: both sides must be positive", width,
                 height);
        return;
    }
    _frameSize = {width, height};
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.0f && height > 0.0f)) {
        logError(kTag, "design resolution %.1f x %.1f ignored: both sides must be positive", width,
                 height);
        return;
    }
    _requestedDesignSize = {width, height};
    _policy = policy;
    _designSet = true;
    updateScale();
}

void GLView::setWideFramePolicy(std::optional<ResolutionPolicy> policy) {
    _wideFramePolicy = policy;
    updateScale();
}

// A square frame does not count as wide and keeps the design's own policy.
ResolutionPolicy GLView::getEffectivePolicy() const {
    const bool wide = _frameSize.width > _frameSize.height;
    return wide && _wideFramePolicy ? *_wideFramePolicy : _policy;
}

// Take a 100 x 200 design in a 300 x 400 frame: the axis scales are 3 and 2. NO_BORDER uses 3,
// giving a 300 x 600 viewport at y = -100; SHOW_ALL uses 2, giving 200 x 400 at x = 50.
// FIXED_HEIGHT uses 2 and widens the design to 150.
void GLView::updateScale() {
    if (!_designSet || _frameSize.width <= 0.0f || _frameSize.height <= 0.0f) {
        // Until both are known one world unit is one pixel.
        _designSize = _designSet ? _requestedDesignSize : _frameSize;
        _scaleX = _scaleY = 1.0f;
        _viewPort = {Vec2::ZERO, _frameSize};
        return;
    }
    _designSize = _requestedDesignSize;
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    switch (getEffectivePolicy()) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            _designSize.width = std::ceil(_frameSize.width / _scaleX);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            // Rounded up so the area covers the frame: 400 / 3 becomes 134 units, or 402 pixels,
            // and the 2 extra pixels are split between both edges.
            _designSize.height = std::ceil(_frameSize.height / _scaleY);
            break;
    }
    const float viewWidth = _designSize.width * _scaleX;
    const float viewHeight = _designSize.height * _scaleY;
    _viewPort = {(_frameSize.width - viewWidth) / 2.0f, (_frameSize.height - viewHeight) / 2.0f,
                 viewWidth, viewHeight};
}

// Only NO_BORDER crops on purpose. With a 100 x 200 design in a 300 x 400 frame the scale is 3, so
// 100 x 133.3 units show, starting 33.3 units up.
Size GLView::getVisibleSize() const {
    if (getEffectivePolicy() == ResolutionPolicy::NO_BORDER) {
        return {_frameSize.width / _scaleX, _frameSize.height / _scaleY};
    }
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (getEffectivePolicy() == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        return {(_designSize.width - visible.width) / 2.0f,
                (_designSize.height - visible.height) / 2.0f};
    }
    return Vec2::ZERO;
}

// Flips y before removing the viewport offset, which is measured from the bottom. In a 400 pixel
// high frame with scale 2 and the viewport at (50, 0), the screen point (150, 100) becomes (50,
// 150). Points on the bars give world points outside the design area.
Vec2 GLView::screenToWorld(const Vec2& screenPoint) const {
    const float pixelX = screenPoint.x - _viewPort.origin.x;
    const float pixelY = _frameSize.height - screenPoint.y - _viewPort.origin.y;
    return {pixelX / _scaleX, pixelY / _scaleY};
}

Vec2 GLView::worldToScreen(const Vec2& worldPoint) const {
    const float pixelX = worldPoint.x * _scaleX + _viewPort.origin.x;
    const float pixelY = worldPoint.y * _scaleY + _viewPort.origin.y;
    return {pixelX, _frameSize.height - pixelY};
}

// The point goes to pixels and back to world units, so listeners may see a tiny rounding
// difference.
void GLView::injectTouch(TouchPhase phase, intptr_t id, const Vec2& worldPoint) {
    const Vec2 screen = worldToScreen(worldPoint);
    handleTouches(phase, 1, &id, &screen.x, &screen.y);
}

void GLView::handleTouchesBegin(int count, const intptr_t ids[], const float xs[],
                                const float ys[]) {
    handleTouches(TouchPhase::Began, count, ids, xs, ys);
}

void GLView::handleTouchesMove(int count, const intptr_t ids[], const float xs[],
                               const float ys[]) {
    handleTouches(TouchPhase::Moved, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Ended, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const intptr_t ids[], const float xs[],
                                 const float ys[]) {
    handleTouches(TouchPhase::Cancelled, count, ids, xs, ys);
}

void GLView::handleTouches(TouchPhase phase, int count, const intptr_t ids[], const float xs[],
                           const float ys[]) {
    if (count <= 0 || ids == nullptr || xs == nullptr || ys == nullptr) return;
    // A listener may feed touches in while a dispatch runs: that one gets a list of its own.
    std::vector<Touch*> nested;
    // Clearing the shared list here would empty the one the outer call is still dispatching and
    // later needs for its releases.
    std::vector<Touch*>& touches = _dispatching ? nested : _eventTouches;
    touches.clear();
    for (int i = 0; i < count; ++i) {
        ActiveTouch* slot = slotFor(phase, ids[i]);
        // Only this finger is skipped; the others in the report still go out.
        if (slot == nullptr) continue;
        if (phase == TouchPhase::Began) {
            // Claimed inside the loop, so a second new finger in the same report finds the next
            // free slot.
            slot->platformId = ids[i];
            slot->touch = new Touch();
        }
        const Vec2 screen{xs[i], ys[i]};
        // The distance from the first slot is the index, 0 to 9 for ten slots.
        const int id = static_cast<int>(slot - _touches.data());
        slot->touch->setTouchInfo(id, screenToWorld(screen), screen);
        touches.push_back(slot->touch);
    }
    if (touches.empty()) return;
    dispatchTouches(phase, touches);
    // Comes after the dispatch because listeners read the touches while it runs; until then an
    // ending finger still occupies its slot.
    releaseEndedTouches(phase, touches);
}

// Searches the whole table before using a free slot, as the finger may sit behind a gap left by
// another. The lowest free slot wins, so if fingers 0 and 1 are down and 0 lifts, the next one
// gets id 0.
GLView::ActiveTouch* GLView::slotFor(TouchPhase phase, intptr_t platformId) {
    ActiveTouch* free = nullptr;
    for (ActiveTouch& slot : _touches) {
        if (slot.touch != nullptr && slot.platformId == platformId) {
            if (phase != TouchPhase::Began) return &slot;
            logWarning(kTag, "finger %ld went down twice; the second start is ignored",
                       static_cast<long>(platformId));
            return nullptr;
        }
        if (slot.touch == nullptr && free == nullptr) free = &slot;
    }
    // A move or end without a known start, such as for a finger ignored earlier, is dropped.
    if (phase != TouchPhase::Began) return nullptr;
    if (free == nullptr) logDebug(kTag, "more than %zu fingers: one ignored", MAX_TOUCHES);
    return free;
}

void GLView::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    // Indexed by the phase's value, so the order must match TouchPhase.
    static constexpr EventTouch::EventCode kCodes[] = {
        EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED, EventTouch::EventCode::ENDED,
        EventTouch::EventCode::CANCELLED};
    // The kept event reuses its touch list; a stopped one cannot be reused, nor can the
    // kept one while it is being dispatched.
    std::optional<EventTouch> nested;
    if (!_dispatching && _touchEvent && _touchEvent->isStopped()) _touchEvent.reset();
    if (!_dispatching && !_touchEvent) _touchEvent.emplace();
    EventTouch& event = _dispatching ? nested.emplace() : *_touchEvent;
    event.setEventCode(kCodes[static_cast<int>(phase)]);
    event.setTouches(touches);
    // Only the outermost call clears the flag. If an inner one did, the next nested report would
    // overwrite the event still being dispatched.
    const bool outermost = !_dispatching;
    _dispatching = true;
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    if (outermost) _dispatching = false;
}

void GLView::releaseEndedTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) return;
    // Walks the slots rather than the list, so a touch listed twice is released once.
    for (ActiveTouch& slot : _touches) {
        if (slot.touch == nullptr) continue;
        if (std::find(touches.begin(), touches.end(), slot.touch) == touches.end()) continue;
        slot.touch->release();
        slot.touch = nullptr;
    }
}

// Builds its own list, since the shared one may be in use if a listener calls this. The touches
// keep their last reported positions, and a second call finds no slots taken and sends nothing.
void GLView::cancelAllTouches() {
    std::vector<Touch*> touches;
    for (const ActiveTouch& slot : _touches) {
        if (slot.touch != nullptr) touches.push_back(slot.touch);
    }
    if (touches.empty()) return;
    dispatchTouches(TouchPhase::Cancelled, touches);
    releaseEndedTouches(TouchPhase::Cancelled, touches);
}

size_t GLView::getActiveTouchCount() const {
    return static_cast<size_t>(std::count_if(_touches.begin(), _touches.end(),
                                             [](const ActiveTouch& slot) { return slot.touch; }));
}

// The event lives on the stack, so listeners must not keep a pointer to it.
void GLView::handleKey(EventKeyboard::KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace engine
