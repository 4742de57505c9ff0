#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/platform/Data.h"

namespace engine {

// A framebuffer object: colour into a given texture (render textures) or into a
// renderbuffer of its own (headless views), optionally with depth and stencil.
class FrameBuffer {
public:
    FrameBuffer() = default;
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // `colorTexture` 0 makes a colour renderbuffer. False (with a log line) when the
    // framebuffer is incomplete. Needs a current context; leaves this framebuffer bound.
    bool init(int width, int height, GLuint colorTexture, bool withDepthStencil);
    void release();
    bool isValid() const { return _framebuffer != 0; }
    void bind() const;
    GLuint getName() const { return _framebuffer; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

    // Reads RGBA of the bound framebuffer; GL gives the bottom row first, `upright` turns it
    // top row first. `out` is resized to w * h * 4.
    static bool readPixels(int x, int y, int width, int height, bool upright, Data& out);

private:
    bool attachDepthStencil();

    GLuint _framebuffer = 0;
    GLuint _colorBuffer = 0;
    GLuint _depthBuffer = 0;
    GLuint _stencilBuffer = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
