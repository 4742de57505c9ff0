/*
 * Presents an offscreen framebuffer as a view, using the shared surfaceless context. init and
 * setFrameSize both lead to rebuildFrame, which makes the context current, allocates the buffers
 * and sets the viewport. makeCurrent rebinds that frame before drawing or reading, and newImage
 * builds on readPixels.
 */
#include "engine/renderer/gl/HeadlessGLView.h"

#include <cmath>

#include "engine/base/ContentStamp.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"

namespace engine {

namespace {

constexpr const char* kTag = "HeadlessGLView";

int pixels(float size) {
    return static_cast<int>(std::lround(size));
}

}  // namespace

HeadlessGLView* HeadlessGLView::create(int width, int height) {
    return initAndAutorelease(new HeadlessGLView(), &HeadlessGLView::init, width, height);
}

bool HeadlessGLView::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError(kTag, "bad frame size %d x %d", width, height);
        return false;
    }
    _context = EglSurfacelessContext::getShared();
    if (!_context) return false;
    // The qualified call skips this class's override, which would rebuild the frame because
    // _context is already set. The rebuild below then happens once and its result is returned.
    GLView::setFrameSize(static_cast<float>(width), static_cast<float>(height));
    return rebuildFrame();
}

HeadlessGLView::~HeadlessGLView() {
    // Buffer names can be deleted only with their context current. The member's own destructor
    // then finds zeros and does nothing.
    if (_context && _context->makeCurrent()) _frame.release();
}

bool HeadlessGLView::rebuildFrame() {
    if (!_context || !_context->makeCurrent()) return false;
    const Size& size = getFrameSize();
    // The id stays 0 if the rebuild fails; a successful rebuild gets a new stamp, as the old
    // picture is gone.
    _frameId = 0;
    if (!_frame.init(pixels(size.width), pixels(size.height), 0, true)) return false;
    _frameId = newContentStamp();
    applyViewport();
    return true;
}

void HeadlessGLView::setFrameSize(float width, float height) {
    GLView::setFrameSize(width, height);
    if (_context) rebuildFrame();
}

void HeadlessGLView::makeCurrent() {
    if (!_context || !_context->makeCurrent()) return;
    _frame.bind();
    applyViewport();
}

void HeadlessGLView::applyViewport() const {
    const Rect& viewport = getViewPortRect();
    // An empty viewport rectangle falls back to the whole frame.
    if (viewport.size.width > 0.0f && viewport.size.height > 0.0f) {
        glViewport(pixels(viewport.origin.x), pixels(viewport.origin.y),
                   pixels(viewport.size.width), pixels(viewport.size.height));
    } else {
        glViewport(0, 0, _frame.getWidth(), _frame.getHeight());
    }
}

void HeadlessGLView::swapBuffers() {
    // Hands the frame to the driver without waiting for it; a read-back waits by itself.
    glFlush();
    ++_swapCount;
    // The design resolution may have changed since the frame began.
    applyViewport();
}

Data HeadlessGLView::readPixels(bool upright) {
    Data pixelsOut;
    if (!_frame.isValid()) return pixelsOut;
    makeCurrent();
    if (!FrameBuffer::readPixels(0, 0, _frame.getWidth(), _frame.getHeight(), upright, pixelsOut)) {
        // A failed read leaves the buffer already sized, so it is emptied to let callers detect
        // failure.
        pixelsOut.clear();
    }
    return pixelsOut;
}

Image* HeadlessGLView::newImage() {
    Data rgba = readPixels(true);
    if (rgba.empty()) return nullptr;
    auto* image = new Image();
    if (!image->initWithRawData(rgba.data(), _frame.getWidth(), _frame.getHeight(), true)) {
        image->release();
        return nullptr;
    }
    return image;
}

}  // namespace engine
