/*
 * Draws nodes into an off-screen texture, shows it through an inner sprite and moves pixels to and
 * from images. Each begin() and end() pair is a Pass whose callbacks enclose the drawing commands
 * in a renderer group: onBegin saves GL state and redirects the output, onEnd puts it back. Passes
 * run either immediately or queued; queued ones hold a reference to this object and are counted in
 * _passesPending. Reading or replacing pixels first tries to flush queued passes, and the
 * framebuffer is made on first need.
 */
#include "engine/2d/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/platform/PixelAlpha.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

constexpr const char* kTag = "RenderTexture";
// Queued passes that never get rendered would pile up; past this many they are rendered.
constexpr size_t kMaxPendingPasses = 256;

void flipRows(Data& rgba, int width, int height) {
    size_t rowBytes = static_cast<size_t>(width) * 4;
    Data row(rowBytes);
    // Swaps rows from the outside inwards; with an odd height the middle row stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + static_cast<size_t>(top) * rowBytes;
        uint8_t* b = rgba.data() + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

// Restores the framebuffer binding of the caller when it goes.
class FramebufferBindingGuard {
public:
    FramebufferBindingGuard() { glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_saved); }
    ~FramebufferBindingGuard() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_saved)); }

private:
    GLint _saved = 0;
};

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return create(static_cast<float>(width), static_cast<float>(height), 1.0f, false);
}

RenderTexture* RenderTexture::create(float width, float height, float pixelsPerUnit,
                                     bool withStencil) {
    return initAndAutorelease(new RenderTexture(), &RenderTexture::initWithSize, width, height,
                              pixelsPerUnit, withStencil);
}

bool RenderTexture::initWithSize(float width, float height, float pixelsPerUnit, bool withStencil) {
    if (!Node::init()) return false;
    // The negated test catches NaN as well as zero and negative values.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = 1.0f;
    int pixelsWide = static_cast<int>(std::lround(width * pixelsPerUnit));
    int pixelsHigh = static_cast<int>(std::lround(height * pixelsPerUnit));
    auto* texture = new Texture2D();
    _texture = texture;
    // _texture holds its own reference, so the one from new is given up here.
    texture->release();
    if (!_texture->initEmpty(pixelsWide, pixelsHigh)) {
        logError(kTag, "cannot make a %g x %g render texture", width, height);
        return false;
    }
    _texture->setContentScale(pixelsPerUnit);
    // Cleared before anything is drawn into it.
    _texture->setPaintedBounds(Rect::ZERO);
    _pixelsPerUnit = pixelsPerUnit;
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _size = Size(width, height);
    _withStencil = withStencil;
    _sprite = Sprite::createWithTexture(_texture.get());
    if (!_sprite) return false;
    _sprite->setAnchorPoint(Vec2::ZERO);
    // Framebuffer rows start at the bottom, so the picture would show upside down without the
    // flip.
    _sprite->setFlippedY(true);
    _sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setContentSize(_size);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

RenderTexture::~RenderTexture() {
    if (_openPass) logWarning(kTag, "destroyed between begin() and end()");
}

RenderTexture::Pass* RenderTexture::acquirePass() {
    // Slots below _passesInUse are taken and the rest can be reused. Passes are held by pointer
    // because the callbacks and the renderer keep their addresses, which must survive growth of
    // the vector.
    if (_passesInUse == _passes.size()) {
        auto pass = std::make_unique<Pass>();
        Pass* raw = pass.get();
        pass->before.func = [this, raw] { onBegin(*raw); };
        pass->after.func = [this, raw] { onEnd(*raw); };
        pass->after.discard = [this, raw] { onDropped(*raw); };
        _passes.push_back(std::move(pass));
    }
    return _passes[_passesInUse++].get();
}

void RenderTexture::begin() {
    beginPass(false, Color4F::TRANSPARENT_BLACK);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginPass(true, Color4F(r, g, b, a));
}

void RenderTexture::beginPass(bool clear, const Color4F& color) {
    if (_openPass) {
        logWarning(kTag, "begin() while already begun; ignored");
        return;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!_immediate && _passesPending >= kMaxPendingPasses) flushPendingPasses();
    // Painted bounds only make sense while everything outside them is transparent. Clearing to
    // another colour paints the whole texture, so the bounds are given up.
    if (clear && !(color.r == 0.0f && color.g == 0.0f && color.b == 0.0f && color.a == 0.0f)) {
        _texture->forgetPaintedBounds();
    }
    Pass* pass = acquirePass();
    pass->clear = clear;
    pass->clearColor = color;
    // Kept per pass, so end() and onEnd go by the mode at begin() even if the mode is changed in
    // between.
    pass->queued = !_immediate;
    pass->renderer = renderer;
    if (pass->queued) {
        // Held until the renderer has drawn the pass, so the commands never dangle.
        retain();
        ++_passesPending;
        renderer->pushGroup(_globalZOrder, &pass->before, &pass->after);
    } else {
        renderer->pushImmediateGroup(&pass->before, &pass->after);
    }
    _openPass = pass;
}

void RenderTexture::end() {
    if (!_openPass) {
        logWarning(kTag, "end() without begin()");
        return;
    }
    Pass* pass = _openPass;
    _openPass = nullptr;
    // Has to come before popGroup, since it asks the renderer about the group that is still open.
    notePaintedBounds(*pass->renderer);
    pass->renderer->popGroup();
    // An immediate pass gives its slot back here. A queued one must keep it, because the renderer
    // still uses its commands until onEnd.
    if (!pass->queued && _passesInUse > 0 && _passes[_passesInUse - 1].get() == pass) {
        --_passesInUse;
    }
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

// The painted bounds only grow: a clear may be queued to run after drawing of this frame
// that still shows the former content.
void RenderTexture::notePaintedBounds(const Renderer& renderer) {
    Rect drawn;
    // If the renderer cannot tell what the group covers, the drawing may have touched any texel.
    if (!renderer.openGroupBounds(drawn)) {
        _texture->forgetPaintedBounds();
        return;
    }
    Rect known;
    // Unknown bounds stay unknown, and a pass that drew nothing adds nothing.
    if (!_texture->getPaintedBounds(known) || drawn.size.width <= 0.0f ||
        drawn.size.height <= 0.0f) {
        return;
    }
    // Converts design units to texels, rounding outwards so that partly covered texels count, and
    // clips to the texture. At 2 pixels per unit, x from 10.3 to 20.2 becomes 20 to 41.
    const float x0 = std::max(0.0f, std::floor(drawn.getMinX() * _pixelsPerUnit));
    const float y0 = std::max(0.0f, std::floor(drawn.getMinY() * _pixelsPerUnit));
    const float x1 =
        std::min(static_cast<float>(_pixelsWide), std::ceil(drawn.getMaxX() * _pixelsPerUnit));
    const float y1 =
        std::min(static_cast<float>(_pixelsHigh), std::ceil(drawn.getMaxY() * _pixelsPerUnit));
    if (x1 <= x0 || y1 <= y0) return;
    Rect texels{x0, y0, x1 - x0, y1 - y0};
    // An empty known rectangle is left out; joining it would stretch the bounds to its origin at
    // (0, 0).
    if (known.size.width > 0.0f && known.size.height > 0.0f) texels = texels.unionWithRect(known);
    _texture->setPaintedBounds(texels);
}

void RenderTexture::drawNode(Node* node) {
    if (!node || !_openPass) {
        logWarning(kTag, "drawNode needs a node and begin()");
        return;
    }
    // The identity stands in for a parent, so the node's own position is measured from the
    // texture's lower left corner.
    node->visit(_openPass->renderer, Mat4::identity(), kVisitTransformDirty);
}

bool RenderTexture::ensureFrameBuffer() {
    if (_frameBuffer.isValid()) return true;
    GLuint name = _texture->getName();
    // A failure here is not remembered; the next pass or read tries again.
    if (!name) return false;
    FramebufferBindingGuard guard;
    if (!_frameBuffer.init(_pixelsWide, _pixelsHigh, name, _withStencil)) return false;
    // A new texture's contents are not defined, so it is cleared once, even if the first pass asks
    // for no clear. replaceFromImage turns this off so that its picture is not wiped.
    if (_needsInitialClear) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        _needsInitialClear = false;
    }
    return true;
}

void RenderTexture::onBegin(Pass& pass) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &pass.savedFramebuffer);
    glGetIntegerv(GL_VIEWPORT, pass.savedViewport);
    pass.savedScissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    pass.savedStencil = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    pass.savedStencilDepth = pass.renderer->getStencilStack().beginTarget();
    // glClear obeys the scissor box, so one left over from the screen would cut both the clear and
    // the drawing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // Pushed before the framebuffer check, so that the pop in onEnd has its match on the failure
    // path too. The projection spans design units and the viewport spans pixels, which scales the
    // drawing.
    pass.renderer->pushProjection(
        Mat4::orthographic(0.0f, _size.width, 0.0f, _size.height, -1024.0f, 1024.0f));
    if (!ensureFrameBuffer()) {
        // Nothing may land on the screen instead.
        glViewport(0, 0, 0, 0);
        return;
    }
    _frameBuffer.bind();
    glViewport(0, 0, _pixelsWide, _pixelsHigh);
    _texture->markContentChanged();
    if (pass.clear) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        GLbitfield bits = GL_COLOR_BUFFER_BIT;
        if (_withStencil) {
            // Clearing the stencil buffer obeys the write mask; a narrower mask would leave old
            // bits behind.
            glStencilMask(~0u);
            bits |= GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        }
        glClear(bits);
    }
}

void RenderTexture::onEnd(Pass& pass) {
    pass.renderer->popProjection();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(pass.savedFramebuffer));
    glViewport(pass.savedViewport[0], pass.savedViewport[1], pass.savedViewport[2],
               pass.savedViewport[3]);
    if (pass.savedScissor) glEnable(GL_SCISSOR_TEST);
    if (pass.savedStencil) glEnable(GL_STENCIL_TEST);
    pass.renderer->getStencilStack().endTarget(pass.savedStencilDepth);
    if (!pass.queued) return;
    // Slots are freed all at once when the last queued pass has run, but not while a pass is open,
    // as its slot would be handed out again.
    if (_passesPending > 0 && --_passesPending == 0 && !_openPass) _passesInUse = 0;
    // Running inside one of this object's commands: let the frame's pool drop it.
    autorelease();
}

void RenderTexture::onDropped(Pass& pass) {
    // Immediate passes took no reference and were not counted, so there is nothing to undo.
    if (!pass.queued) return;
    // Must precede release(), after which this object may no longer exist.
    if (_passesPending > 0) --_passesPending;
    release();  // the reference the queued pass held; may be the last
}

void RenderTexture::flushPendingPasses() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Rendering is not started again from inside a running render; the passes then stay queued.
    if (_passesPending == 0 || renderer->isRendering()) return;
    logDebug(kTag, "rendering %zu queued pass(es) now", _passesPending);
    renderer->render();
}

bool RenderTexture::readPixels(bool upright, Data& out) {
    if (_openPass) {
        logWarning(kTag, "reading between begin() and end()");
    }
    // Without this, the picture would lack drawing that is still waiting in the queue.
    flushPendingPasses();
    if (!ensureFrameBuffer()) {
        logError(kTag, "no picture to read (no GL context?)");
        return false;
    }
    FramebufferBindingGuard guard;
    _frameBuffer.bind();
    return FrameBuffer::readPixels(0, 0, _pixelsWide, _pixelsHigh, upright, out);
}

Image* RenderTexture::newImage(bool upright) {
    auto* image = new Image();
    if (!readIntoImage(image, upright)) {
        image->release();
        return nullptr;
    }
    return image;
}

bool RenderTexture::readIntoImage(Image* image, bool upright) {
    Data pixels;
    if (!image || !readPixels(upright, pixels)) return false;
    return image->initWithRawData(pixels.data(), _pixelsWide, _pixelsHigh, true);
}

bool RenderTexture::replaceFromImage(const Image* image, bool upright) {
    // The size must match exactly because the upload covers the whole texture.
    if (!image || image->getWidth() != _pixelsWide || image->getHeight() != _pixelsHigh) {
        logError(kTag, "replaceFromImage: the picture must be %d x %d pixels", _pixelsWide,
                 _pixelsHigh);
        return false;
    }
    // Works on a copy, since premultiplying and flipping change the bytes and the source is const.
    Data pixels(image->getData(), image->getData() + image->getDataLen());
    if (!image->hasPremultipliedAlpha()) {
        PixelAlpha::premultiply(pixels.data(), pixels.size() / 4);
    }
    // The texture keeps the bottom row first.
    if (upright) flipRows(pixels, _pixelsWide, _pixelsHigh);
    // Passes queued earlier must run before the upload, or they would later draw over the new
    // picture.
    flushPendingPasses();
    _needsInitialClear = false;
    return _texture->updateWithData(pixels.data(), pixels.size(), _pixelsWide, _pixelsHigh, true);
}

void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // The sprite is not added as a child, so it is visited by hand. The dirty flag is forced so
    // that it takes over the given transform on every draw.
    _sprite->visit(renderer, transform, flags | kVisitTransformDirty);
}

}  // namespace engine
