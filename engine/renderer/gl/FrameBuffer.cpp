/*
 * Owns a GL framebuffer and the renderbuffers made for it, while a colour texture passed in stays
 * the caller's. init drops what was held, attaches colour and then depth and stencil, and asks GL
 * whether the result is complete. readPixels is static and reads whichever framebuffer is bound,
 * so callers bind first. Everything here, the destructor included, issues GL calls and needs the
 * owning context current.
 */
#include "engine/renderer/gl/FrameBuffer.h"

#include <GLES2/gl2ext.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "FrameBuffer";

// glGetString gives null when no context is current; that counts as the extension being absent.
bool hasExtension(const char* name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, name) != nullptr;
}

// Leaves the new renderbuffer bound to GL_RENDERBUFFER; the caller owns the returned name.
GLuint makeRenderbuffer(GLenum format, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return buffer;
}

}  // namespace

FrameBuffer::~FrameBuffer() {
    release();
}

void FrameBuffer::release() {
    GLuint renderbuffers[] = {_colorBuffer, _depthBuffer, _stencilBuffer};
    for (GLuint buffer : renderbuffers) {
        if (buffer) glDeleteRenderbuffers(1, &buffer);
    }
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    // Zeroed names make a second release harmless and turn isValid false. The texture given to
    // init is not deleted.
    _framebuffer = _colorBuffer = _depthBuffer = _stencilBuffer = 0;
}

bool FrameBuffer::init(int width, int height, GLuint colorTexture, bool withDepthStencil) {
    // Lets init be called again for a new size without leaking the earlier buffers.
    release();
    _width = width;
    _height = height;
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (colorTexture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture,
                               0);
    } else {
        // Plain GLES 2.0 only promises 16-bit colour renderbuffers.
        GLenum format = hasExtension("GL_OES_rgb8_rgba8") ? GL_RGBA8_OES : GL_RGBA4;
        _colorBuffer = makeRenderbuffer(format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  _colorBuffer);
    }
    if (withDepthStencil && !attachDepthStencil()) return false;
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError(kTag, "framebuffer %d x %d incomplete: 0x%x", width, height, status);
        release();
        return false;
    }
    return true;
}

bool FrameBuffer::attachDepthStencil() {
    if (hasExtension("GL_OES_packed_depth_stencil")) {
        // One buffer serves both attachment points. Its name is kept in _depthBuffer alone, so
        // release deletes it once.
        _depthBuffer = makeRenderbuffer(GL_DEPTH24_STENCIL8_OES, _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  _depthBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  _depthBuffer);
        return true;
    }
    _stencilBuffer = makeRenderbuffer(GL_STENCIL_INDEX8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              _stencilBuffer);
    return true;
}

void FrameBuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

bool FrameBuffer::readPixels(int x, int y, int width, int height, bool upright, Data& out) {
    if (width <= 0 || height <= 0) {
        logError(kTag, "readPixels: empty area %d x %d", width, height);
        return false;
    }
    size_t rowBytes = static_cast<size_t>(width) * 4;
    out.resize(rowBytes * static_cast<size_t>(height));
    // Clears errors left by earlier calls, so the check after glReadPixels sees its own result.
    // The limit of 8 keeps a context that reports errors endlessly from hanging the loop.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // Rows must be packed without padding for the offsets below: at an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    if (glGetError() != GL_NO_ERROR) {
        logError(kTag, "glReadPixels failed");
        return false;
    }
    if (upright) {
        Data row(rowBytes);
        // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 then 1
        // and 3 change places, and row 2 stays.
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            uint8_t* a = out.data() + static_cast<size_t>(top) * rowBytes;
            uint8_t* b = out.data() + static_cast<size_t>(bottom) * rowBytes;
            std::memcpy(row.data(), a, rowBytes);
            std::memcpy(a, b, rowBytes);
            std::memcpy(b, row.data(), rowBytes);
        }
    }
    return true;
}

}  // namespace engine
