#pragma once

#include "engine/director/GLView.h"
#include "engine/platform/Data.h"
#include "engine/renderer/gl/EglSurfacelessContext.h"
#include "engine/renderer/gl/FrameBuffer.h"

namespace engine {

class Image;

// A view without a window: an EGL surfaceless context drawing into an offscreen
// framebuffer (colour, depth and stencil) of the frame size. Tests, scripted tours and
// screenshots read the frame back with readPixels.
class HeadlessGLView : public GLView {
public:
    // Null (with a log line) when no context or framebuffer can be made.
    static HeadlessGLView* create(int width, int height);
    ~HeadlessGLView() override;

    bool isOpenGLReady() const override { return _frame.isValid(); }
    // Finishes the frame; the picture stays readable until the next frame is drawn.
    void swapBuffers() override;
    uint64_t keptFrameId() const override { return _frameId; }
    // Makes the context current, binds the frame and sets the viewport to the design area.
    void makeCurrent() override;
    void setFrameSize(float width, float height) override;

    // The whole frame, RGBA; `upright` puts the top row first (GL stores the bottom first).
    Data readPixels(bool upright = true);
    // A new image of the frame (top row first), premultiplied as drawn; the caller owns it.
    Image* newImage();
    unsigned int getSwapCount() const { return _swapCount; }

private:
    HeadlessGLView() = default;
    bool init(int width, int height);
    bool rebuildFrame();
    void applyViewport() const;

    EglSurfacelessContext* _context = nullptr;  // the process-wide one
    FrameBuffer _frame;
    unsigned int _swapCount = 0;
    uint64_t _frameId = 0;
};

}  // namespace engine
