/*
 * Opens an SDL window with a GLES context and feeds its events to the engine's view. pollEvents
 * drains SDL's queue through handleEvent, which sorts events by type; mouse and finger positions
 * are converted to drawable pixels and meet in touchAtPixel. _mouseDown and _minimised filter out
 * events that have no matching start. The frame size is taken from the drawable when the window
 * opens and again when its size changes.
 */
#include "hosts/desktop/SdlGLView.h"

#include <GLES2/gl2.h>

#include <climits>
#include <cmath>
#include <optional>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "hosts/desktop/WindowFit.h"

namespace host {

namespace {

constexpr const char* kTag = "SdlGLView";
// The mouse acts as one more finger, with an id no touch device uses.
constexpr intptr_t kMouseFinger = INTPTR_MIN;

using Key = engine::EventKeyboard::KeyCode;

// Keys without a counterpart give nullopt, and handleSdlKey then drops them.
std::optional<Key> engineKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return Key::KEY_BACK;
        case SDLK_F1:
        case SDLK_MENU:
            return Key::KEY_MENU;
        default:
            return std::nullopt;
    }
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both.
void setContextAttributes(const engine::GLContextAttrs& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The first display's area left by panels and docks; unknown (0 x 0) when SDL cannot tell.
WindowSize usableDisplaySize() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {};
    return {bounds.w, bounds.h};
}

}  // namespace

SdlGLView* SdlGLView::create(const std::string& title, int width, int height,
                             const engine::GLContextAttrs& attributes) {
    return engine::initAndAutorelease(new SdlGLView(), &SdlGLView::init, title, width, height,
                                      attributes);
}

// The steps depend on each other: attributes, window, context, then the calls that need a current
// context. On failure whatever was already made stays in the members for the destructor to
// release.
bool SdlGLView::init(const std::string& title, int width, int height,
                     const engine::GLContextAttrs& attributes) {
    setContextAttributes(attributes);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const WindowSize size = fitWindowInto({width, height}, usableDisplaySize());
    if (size.width != width || size.height != height) {
        engine::logWarning(kTag, "a %dx%d window does not fit the screen; opening it at %dx%d",
                           width, height, size.width, size.height);
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, flags);
    if (_window == nullptr) {
        engine::logError(kTag, "cannot open a window: %s", SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        engine::logError(kTag, "cannot create a GLES 2.0 context: %s", SDL_GetError());
        return false;
    }
    // The swap interval set below applies to the current context, so this has to come first.
    SDL_GL_MakeCurrent(_window, _context);
    // Vsync paces the frames where the driver offers it; the host's timer does otherwise.
    SDL_GL_SetSwapInterval(1);
    // A portrait game in a landscape window is shown whole, between bars.
    setWideFramePolicy(engine::ResolutionPolicy::SHOW_ALL);
    // On a high-density display the drawable can have more pixels than the window size asked for,
    // so the frame size is read back instead of reused.
    updateFrameSize();
    return true;
}

void SdlGLView::setWindowIcon(const std::string& picture) {
    if (_window == nullptr) return;
    engine::RefPtr<engine::Image> image = engine::makeRef<engine::Image>();
    // The existence test comes first, so the decoder is not asked for a missing picture.
    if (!engine::FileUtils::getInstance()->isFileExist(picture) ||
        !image->initWithImageFile(picture, engine::Image::AlphaOnLoad::Straight)) {
        engine::logWarning(kTag, "no window icon: %s cannot be loaded", picture.c_str());
        return;
    }
    // The surface borrows the image's pixels instead of copying them, so image must stay alive
    // until the surface is freed. A row is 4 bytes per pixel: a picture 64 wide has a pitch of
    // 256. RGBA32 means red, green, blue, alpha in byte order on any processor.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image->getData(), image->getWidth(), image->getHeight(),
                                           32, image->getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(_window, surface);
    // SDL has made its own copy of the icon by now, and freeing the surface leaves the borrowed
    // pixels alone.
    SDL_FreeSurface(surface);
}

// The context goes before the window it was made for. Either can be null when init stopped early.
SdlGLView::~SdlGLView() {
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
}

void SdlGLView::updateFrameSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    // A drawable without area leaves the last good frame size in place.
    if (width > 0 && height > 0)
        setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void SdlGLView::makeCurrent() {
    if (_context == nullptr) return;
    SDL_GL_MakeCurrent(_window, _context);
    // Framebuffer 0 is the window's own; a render texture may have left another one bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const engine::Rect& viewPort = getViewPortRect();
    // Rounding instead of truncating keeps fractional bars closest to their place: 10.6 becomes
    // 11, not 10.
    glViewport(static_cast<GLint>(std::lround(viewPort.origin.x)),
               static_cast<GLint>(std::lround(viewPort.origin.y)),
               static_cast<GLsizei>(std::lround(viewPort.size.width)),
               static_cast<GLsizei>(std::lround(viewPort.size.height)));
}

void SdlGLView::swapBuffers() {
    if (_window != nullptr) SDL_GL_SwapWindow(_window);
}

void SdlGLView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void SdlGLView::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            end();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also report mouse events; their fingers come separately.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            // Only the left button gets here, and not the mouse events SDL makes up from touches,
            // which would press twice for one finger.
            handleMouse(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                        event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            // Moves count only while the button is held; plain hovering is no touch.
            if (event.motion.which != SDL_TOUCH_MOUSEID && _mouseDown) {
                handleMouse(TouchPhase::Moved, event.motion.x, event.motion.y);
            }
            break;
        case SDL_FINGERDOWN:
            handleFinger(TouchPhase::Began, event.tfinger);
            break;
        case SDL_FINGERMOTION:
            handleFinger(TouchPhase::Moved, event.tfinger);
            break;
        case SDL_FINGERUP:
            handleFinger(TouchPhase::Ended, event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats of a held key are dropped, so the engine sees one press and one release.
            if (event.key.repeat == 0) {
                handleSdlKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            }
            break;
        default:
            break;
    }
}

void SdlGLView::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs the reports: the handler hears true only after a false. SDL also
            // sends RESTORED when a maximised window returns to normal size, and that must not
            // count as coming back.
            if (_minimised) break;
            _minimised = true;
            // Touches are cancelled before the application hears it is in the background, so no
            // finger stays down across the pause. Clearing _mouseDown makes handleMouse ignore the
            // button release that may still follow.
            cancelAllTouches();
            _mouseDown = false;
            if (_onForeground) _onForeground(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (!_minimised) break;
            _minimised = false;
            if (_onForeground) _onForeground(true);
            break;
        // Losing focus ends the touches, since their releases may go to another window, but the
        // application is not told it went to the background.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelAllTouches();
            _mouseDown = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            end();
            break;
        default:
            break;
    }
}

void SdlGLView::handleMouse(TouchPhase phase, int x, int y) {
    if (phase == TouchPhase::Began) _mouseDown = true;
    if (phase == TouchPhase::Ended) {
        // A release without a press is ignored, for example after the touches were cancelled.
        if (!_mouseDown) return;
        _mouseDown = false;
    }
    // Mouse positions are in window points; the frame is in drawable pixels.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    const engine::Size& frame = getFrameSize();
    // A window 800 points wide with a 1600 pixel drawable gives a scale of 2, so x 100 becomes
    // 200. A window size of 0 falls back to 1 instead of dividing by zero.
    const float scaleX = windowWidth > 0 ? frame.width / windowWidth : 1.0f;
    const float scaleY = windowHeight > 0 ? frame.height / windowHeight : 1.0f;
    touchAtPixel(phase, kMouseFinger, x * scaleX, y * scaleY);
}

void SdlGLView::handleFinger(TouchPhase phase, const SDL_TouchFingerEvent& event) {
    const engine::Size& frame = getFrameSize();
    // SDL gives finger positions as fractions of the window: 0.5 in a frame 1600 wide is pixel
    // 800.
    touchAtPixel(phase, static_cast<intptr_t>(event.fingerId), event.x * frame.width,
                 event.y * frame.height);
}

// Passes single values as arrays of length one, the form handleTouches takes; the pointers are to
// locals of this call.
void SdlGLView::touchAtPixel(TouchPhase phase, intptr_t id, float x, float y) {
    handleTouches(phase, 1, &id, &x, &y);
}

void SdlGLView::handleSdlKey(SDL_Keycode key, bool pressed) {
    if (auto code = engineKey(key)) handleKey(*code, pressed);
}

}  // namespace host
