/*
 * Puts the game on the page's canvas and lets the browser drive its frames. Start-up opens SDL,
 * makes the GL view and the host session, registers the page's callbacks, launches the game and
 * only then hands over the frame function. The callbacks are registered without user data, so they
 * find the game through one page-wide session, which is filled before they are registered. A frame
 * takes the input first and then runs the director, until the window closes or the director is
 * ending.
 */
#include "hosts/web/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/event/EventKeyboard.h"
#include "hosts/common/HostSession.h"
#include "hosts/desktop/SdlGLView.h"
#include "hosts/web/PortraitFit.h"
#include "hosts/web/WebPage.h"

// Emscripten's own SDL 1.3 headers must not stand in for the SDL 2 the page is built with.
static_assert(SDL_MAJOR_VERSION == 2, "SDL 2 headers expected");

namespace host {

namespace {

constexpr const char* kTag = "WebRunner";

struct PageSession {
    // Null until start has made a view; the visibility handler takes that as no game yet.
    engine::Application* app = nullptr;
    SdlGLView* view = nullptr;
    std::unique_ptr<HostSession> session;
    bool firstFrameShown = false;
    bool hidden = false;
};

PageSession& page() {
    static PageSession session;
    return session;
}

PortraitFit fitToPage() {
    double width = 0;
    double height = 0;
    vantelle_page_size(&width, &height);
    return PortraitFit::forPage(width, height);
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    // SDL resizes the canvas and reports the new size to the view as a window event.
    const PortraitFit fit = fitToPage();
    if (SDL_Window* window = SDL_GL_GetCurrentWindow())
        SDL_SetWindowSize(window, fit.width, fit.height);
    return EM_FALSE;
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    PageSession& session = page();
    const bool hidden = event->hidden != 0;
    // Repeated reports of one state are dropped, so background and foreground calls strictly
    // alternate, beginning with background.
    if (hidden == session.hidden || session.app == nullptr) return EM_FALSE;
    session.hidden = hidden;
    if (hidden) {
        // A finger lifted while the page is hidden may go unreported, so no touch is left open.
        session.view->cancelAllTouches();
        session.app->applicationDidEnterBackground();
    } else {
        session.app->applicationWillEnterForeground();
    }
    return EM_FALSE;
}

void runFrame() {
    PageSession& session = page();
    engine::Director* director = engine::Director::getInstance();
    if (session.view->windowShouldClose() || director->isEnding()) {
        // Lets the director release the scenes while the view still exists.
        director->end();
        // This last pass must come before the cancel, after which the browser calls runFrame no
        // more.
        director->mainLoop();
        emscripten_cancel_main_loop();
        engine::logDebug(kTag, "the game ended");
        return;
    }
    session.view->pollEvents();
    director->mainLoop();
    if (!session.firstFrameShown) {
        session.firstFrameShown = true;
        vantelle_page_first_frame();
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vantelleBackPressed() {
    if (SdlGLView* view = page().view) {
        // Back navigation has no release of its own, so both halves are sent and the key does not
        // stay down.
        view->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        view->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }
}

bool WebRunner::start(engine::Application& app, bool mute) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logError(kTag, "cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    const PortraitFit fit = fitToPage();
    SdlGLView* view =
        SdlGLView::create(kCanvasTitle, fit.width, fit.height, app.getGLContextAttrs());
    if (view == nullptr) {
        engine::logError(kTag, "this browser gives the page no WebGL");
        return false;
    }
    PageSession& session = page();
    session.app = &app;
    session.view = view;
    // Sound starts muted by the browser until the first tap; SDL resumes it then.
    session.session = std::make_unique<HostSession>(view, mute);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onResize);
    emscripten_set_visibilitychange_callback(nullptr, false, onVisibilityChange);
    vantelle_page_catch_back_navigation();
    if (!app.launch()) return false;
    // Rate 0 follows the browser's animation frames, and false makes this call return instead of
    // unwinding the stack. `app` is used by later frames, so it must outlive this function.
    emscripten_set_main_loop(runFrame, 0, false);
    return true;
}

}  // namespace host
