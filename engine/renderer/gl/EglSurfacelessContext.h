#pragma once

#include <memory>

namespace engine {

// A GLES 2.0 context on Mesa's surfaceless EGL platform: no window, no display server.
// Drawing goes into framebuffer objects (see FrameBuffer, HeadlessGLView).
class EglSurfacelessContext {
public:
    // Null (with a log line) when EGL or the surfaceless platform is unavailable.
    static std::unique_ptr<EglSurfacelessContext> create();
    // One context for the whole process, made on first use and kept to the end, so GL
    // names held by caches stay valid while views come and go. Null when unavailable.
    static EglSurfacelessContext* getShared();
    ~EglSurfacelessContext();
    EglSurfacelessContext(const EglSurfacelessContext&) = delete;
    EglSurfacelessContext& operator=(const EglSurfacelessContext&) = delete;

    bool makeCurrent();
    void releaseCurrent();
    bool isCurrent() const;

private:
    EglSurfacelessContext() = default;
    bool init();

    void* _display = nullptr;
    void* _context = nullptr;
};

}  // namespace engine
