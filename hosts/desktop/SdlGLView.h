#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/director/Application.h"
#include "engine/director/GLView.h"

namespace host {

// A desktop window with a GLES 2.0 context. Mouse and fingers become touches, Escape and
// Backspace the back key, F1 the menu key; minimising and restoring are reported as the
// application going to the background and coming back.
class SdlGLView : public engine::GLView {
public:
    // Called with false when the window is minimised, true when it is restored.
    using ForegroundHandler = std::function<void(bool foreground)>;

    // Autoreleased; null (with a log line) when no window or context can be made. SDL's
    // video subsystem must be initialised.
    static SdlGLView* create(const std::string& title, int width, int height,
                             const engine::GLContextAttrs& attributes);
    ~SdlGLView() override;

    bool isOpenGLReady() const override { return _context != nullptr; }
    void swapBuffers() override;
    void makeCurrent() override;
    void pollEvents() override;

    void setForegroundHandler(ForegroundHandler handler) { _onForeground = std::move(handler); }
    // The window's icon from a picture along the resource paths; a log line when missing.
    void setWindowIcon(const std::string& picture);

private:
    SdlGLView() = default;
    bool init(const std::string& title, int width, int height,
              const engine::GLContextAttrs& attributes);
    void updateFrameSize();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleMouse(TouchPhase phase, int x, int y);
    void handleFinger(TouchPhase phase, const SDL_TouchFingerEvent& event);
    void handleSdlKey(SDL_Keycode key, bool pressed);
    void touchAtPixel(TouchPhase phase, intptr_t id, float x, float y);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _mouseDown = false;
    bool _minimised = false;
    ForegroundHandler _onForeground;
};

}  // namespace host
