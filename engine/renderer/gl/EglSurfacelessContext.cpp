/*
 * Brings up an OpenGL ES 2 context that draws to no window, through Mesa's surfaceless EGL
 * platform. create runs init, which stores the display and then the context as each is obtained,
 * so the destructor can undo a start that stopped halfway. GL calls need makeCurrent to have
 * succeeded on the calling thread. Whenever the current context changes here, GLStateCache is
 * invalidated too, because remembered GL state describes the context it was recorded in.
 */
#include "engine/renderer/gl/EglSurfacelessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/base/Log.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "EglSurfacelessContext";

EGLDisplay surfacelessDisplay() {
    // Extension entry points are looked up at run time; a missing one is reported as no display,
    // which init turns into a failure.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    // The extension takes the native display as a pointer; null is the default one.
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
}

}  // namespace

std::unique_ptr<EglSurfacelessContext> EglSurfacelessContext::create() {
    std::unique_ptr<EglSurfacelessContext> context(new EglSurfacelessContext());
    if (!context->init()) return nullptr;
    return context;
}

EglSurfacelessContext* EglSurfacelessContext::getShared() {
    // Releasing into a static means the destructor does not run for the shared context. A failed
    // first attempt is remembered as null, so later calls do not try again.
    static EglSurfacelessContext* shared = create().release();
    return shared;
}

bool EglSurfacelessContext::init() {
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        logError(kTag, "no surfaceless EGL display (EGL_MESA_platform_surfaceless missing?)");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        logError(kTag, "eglInitialize failed: 0x%x", eglGetError());
        return false;
    }
    // Stored after eglInitialize succeeds, so the destructor terminates a display that really was
    // initialized.
    _display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logError(kTag, "eglBindAPI(GLES) failed: 0x%x", eglGetError());
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // When no config matches, the context is requested without one, which EGL accepts if it
    // supports configless contexts.
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        logError(kTag, "eglCreateContext failed: 0x%x", eglGetError());
        return false;
    }
    _context = context;
    return makeCurrent();
}

EglSurfacelessContext::~EglSurfacelessContext() {
    if (_display) {
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_context) eglDestroyContext(_display, _context);
        eglTerminate(_display);
    }
    GLStateCache::invalidate();
}

bool EglSurfacelessContext::makeCurrent() {
    if (!_display || !_context) return false;
    // Returning early keeps the state cache, which still describes this context.
    if (isCurrent()) return true;
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
        logError(kTag, "eglMakeCurrent failed: 0x%x", eglGetError());
        return false;
    }
    GLStateCache::invalidate();
    return true;
}

void EglSurfacelessContext::releaseCurrent() {
    if (_display) eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    GLStateCache::invalidate();
}

bool EglSurfacelessContext::isCurrent() const {
    return _context && eglGetCurrentContext() == static_cast<EGLContext>(_context);
}

}  // namespace engine
