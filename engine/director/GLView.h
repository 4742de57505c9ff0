#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Touch;

// How the design area is fitted into the frame.
enum class ResolutionPolicy {
    // Stretches each axis on its own: nothing cropped, proportions lost.
    EXACT_FIT,
    // Fill and crop: the whole frame is covered, the design area's overflow is cut away.
    NO_BORDER,
    // Letterbox: the whole design area is shown, bars where the proportions differ.
    SHOW_ALL,
    // Keeps the design height and widens or narrows the design area to the frame.
    FIXED_HEIGHT,
    // Keeps the design width and lengthens or shortens the design area to the frame.
    FIXED_WIDTH,
};

// The surface the director draws into, and the door through which the platform's input
// comes in. The base holds the geometry (frame in pixels, design resolution, policy) and
// turns screen touches into world touches; subclasses supply the GL context and the window.
class GLView : public Ref {
public:
    // Touches held at once; further fingers are ignored until one lifts.
    static constexpr size_t MAX_TOUCHES = 10;

    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    ~GLView() override;

    // --- platform hooks --------------------------------------------------------------------
    // False while there is no context to draw with: the director then skips drawing.
    virtual bool isOpenGLReady() const = 0;
    virtual void swapBuffers() = 0;
    // Names the drawable's pixels while they stay from one frame to the next (an offscreen
    // frame), so the renderer may redraw only what changed; a new name once they are lost.
    // 0 when a swap may lose them (a window's back buffer).
    virtual uint64_t keptFrameId() const { return 0; }
    // Binds the surface and sets the GL viewport to getViewPortRect(); called before drawing.
    virtual void makeCurrent() {}
    // Reads pending window and input events and feeds them to the handlers below.
    virtual void pollEvents() {}
    virtual bool windowShouldClose() const { return _closeRequested; }
    // Asks the host to close; subclasses release their window here.
    virtual void end() { _closeRequested = true; }

    // --- geometry --------------------------------------------------------------------------
    // Size of the drawable surface in pixels.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design area in world units; FIXED_* policies adapt one side to the frame.
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The policy used instead while the frame is wider than tall (a desktop window turned
    // landscape shows the portrait game whole, with bars); nullopt uses the design's policy.
    void setWideFramePolicy(std::optional<ResolutionPolicy> policy);
    // The policy in force for the current frame.
    ResolutionPolicy getEffectivePolicy() const;
    // Pixels per world unit.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The part of the design area that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }
    // Where the design area lands in the frame, in pixels from the bottom-left corner; it
    // may reach beyond the frame (NO_BORDER) or leave bars (SHOW_ALL).
    const Rect& getViewPortRect() const { return _viewPort; }

    // Screen pixels (origin top-left, y down) to world units (origin bottom-left, y up).
    Vec2 screenToWorld(const Vec2& screenPoint) const;
    Vec2 worldToScreen(const Vec2& worldPoint) const;

    // --- input -----------------------------------------------------------------------------
    // `ids` are the platform's finger ids; points are screen pixels, origin top-left.
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    // The four above in one, for callers that hold the phase as a value.
    void handleTouches(TouchPhase phase, int count, const intptr_t ids[], const float xs[],
                       const float ys[]);
    // One finger at a world point, as if the platform had reported it at the matching
    // screen pixel: tools and tests drive the game through the same path as a player.
    void injectTouch(TouchPhase phase, intptr_t id, const Vec2& worldPoint);
    // Sends the touches still held as cancelled (the window lost focus, the app went away).
    void cancelAllTouches();
    size_t getActiveTouchCount() const;
    void handleKey(EventKeyboard::KeyCode key, bool pressed);

protected:
    GLView();

private:
    struct ActiveTouch {
        intptr_t platformId = 0;
        Touch* touch = nullptr;
    };

    void updateScale();
    // The finger's slot: a free one for a new finger, or its own; null when none fits.
    ActiveTouch* slotFor(TouchPhase phase, intptr_t platformId);
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void releaseEndedTouches(TouchPhase phase, const std::vector<Touch*>& touches);

    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    std::optional<ResolutionPolicy> _wideFramePolicy;
    bool _designSet = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Rect _viewPort;
    bool _closeRequested = false;

    // The slot index is the touch id listeners see, so ids stay small and get reused.
    std::array<ActiveTouch, MAX_TOUCHES> _touches{};
    // The touch list and the event of the dispatch, kept so that a moving finger does not
    // allocate every frame.
    std::vector<Touch*> _eventTouches;
    std::optional<EventTouch> _touchEvent;
    bool _dispatching = false;
};

}  // namespace engine
