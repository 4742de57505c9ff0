/*
 * Starts SDL, refuses drivers that would show nothing, then runs the application in a window and
 * shuts SDL down. run owns SDL's lifetime, and runInWindow builds the view, the session and the
 * foreground handler in that order before entering the application's loop. Each failure before the
 * loop is answered with exit code 1.
 */
#include "hosts/desktop/DesktopRunner.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/HostSession.h"
#include "hosts/desktop/SdlGLView.h"

namespace host {

namespace {

constexpr const char* kTag = "DesktopRunner";

int runInWindow(const HostOptions& options, engine::Application& app) {
    SdlGLView* view = SdlGLView::create(DesktopRunner::WINDOW_TITLE, options.frameWidth,
                                        options.frameHeight, app.getGLContextAttrs());
    if (view == nullptr) return 1;
    HostSession session(view, options.mute);
    // Read once the session has set up the resource folders.
    view->setWindowIcon(DesktopRunner::WINDOW_ICON);
    // The handler holds app by reference, so app must outlive any window event delivered to it.
    view->setForegroundHandler([&app](bool foreground) {
        if (foreground) {
            app.applicationWillEnterForeground();
        } else {
            app.applicationDidEnterBackground();
        }
    });
    return app.run();
}

}  // namespace

int DesktopRunner::run(const HostOptions& options, engine::Application& app) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logError(kTag, "cannot start SDL video (is there a display?): %s", SDL_GetError());
        return 1;
    }
    // Without a display SDL falls back to drivers that show nothing; say so instead of
    // running an invisible game.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        engine::logError(kTag, "no display found (video driver \"%s\"); try --headless",
                         driver.c_str());
        SDL_Quit();
        return 1;
    }
    // Kept in a function of its own so that the session, a local there, is destroyed before
    // SDL_Quit.
    const int code = runInWindow(options, app);
    SDL_Quit();
    return code;
}

}  // namespace host
