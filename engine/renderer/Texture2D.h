#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "engine/base/ContentStamp.h"
#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/platform/Data.h"

namespace engine {

class Image;

// An RGBA8888 GL texture. Pixels are kept on the CPU until the first draw asks for the GL
// name, so textures can be made (and measured) without a GL context. Rows are stored in
// the order given; pictures come top row first, render targets bottom row first.
class Texture2D : public Ref {
public:
    struct TexParams {
        GLenum minFilter = GL_LINEAR;
        GLenum magFilter = GL_LINEAR;
        GLenum wrapS = GL_CLAMP_TO_EDGE;
        GLenum wrapT = GL_CLAMP_TO_EDGE;
    };

    Texture2D() = default;
    ~Texture2D() override;

    // Copies the image's pixels; keeps its premultiplied flag.
    bool initWithImage(const Image* image);
    // `rgba` holds width * height * 4 bytes.
    bool initWithData(const uint8_t* rgba, size_t length, int width, int height,
                      bool premultipliedAlpha);
    bool initWithData(Data&& rgba, int width, int height, bool premultipliedAlpha);
    // A texture of undefined content, for rendering into.
    bool initEmpty(int width, int height);
    // Replaces the whole content; a new size re-allocates the GL texture.
    bool updateWithData(const uint8_t* rgba, size_t length, int width, int height,
                        bool premultipliedAlpha);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // In design units: pixels divided by the content scale (1 for pictures).
    Size getContentSize() const;
    Size getContentSizeInPixels() const {
        return {static_cast<float>(_width), static_cast<float>(_height)};
    }
    void setContentScale(float pixelsPerUnit);
    float getContentScale() const { return _contentScale; }
    bool hasPremultipliedAlpha() const { return _premultipliedAlpha; }
    void setPremultipliedAlpha(bool value) { _premultipliedAlpha = value; }
    bool isPowerOfTwo() const;
    // Known when the pixels are given: no pixel has alpha below 255. Render targets and
    // textures of undefined content count as transparent.
    bool isOpaque() const { return _opaque && !_renderTarget; }
    // Made by initEmpty, for rendering into; updating its pixels keeps it one, since what
    // is drawn into it later is not known.
    bool isRenderTarget() const { return _renderTarget; }

    // The GL name, uploading pending pixels first. Needs a current GL context.
    GLuint getName();
    bool isUploaded() const { return _name != 0; }

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _params; }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    // Every texel outside this rectangle (in texels, first stored row at y = 0) is
    // transparent black, so a draw may leave it out. Found when pixels are given; render
    // targets have theirs kept by their owner (unknown until set).
    void setPaintedBounds(const Rect& texels);
    void forgetPaintedBounds();
    bool getPaintedBounds(Rect& texels) const;
    // The largest rectangle of opaque texels (texels, rows as stored), found when pixels
    // are given; empty for render targets and for pictures without one.
    Rect getOpaqueCore() const { return _renderTarget ? Rect::ZERO : _opaqueCore; }
    // For the draw about to be made with this texture bound on unit 0: `nearest` samples the
    // nearest texel (the renderer asks for it when texels land 1:1 on pixels, where it gives
    // the same picture as linear filtering for less work); false restores the parameters.
    void useNearestForDraw(bool nearest);
    // Only for power-of-two sizes; false (with a log line) otherwise.
    bool generateMipmap();
    bool hasMipmaps() const { return _mipmapsWanted; }

    // Changes whenever anything a draw of it shows may change: its pixels (given, drawn into as
    // a render target, or uploaded by code of its own through markContentChanged), its
    // parameters or what is known of its painted bounds.
    uint64_t getContentStamp() const { return _contentStamp; }
    void markContentChanged();

    // Where the texture came from (its cache key), for messages.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

private:
    // New size and pixels (empty: undefined content), uploaded on the next getName().
    void resetStorage(int width, int height, bool premultipliedAlpha, Data&& pixels);
    void findPaintedBounds(const uint8_t* rgba);
    void findOpaqueParts(const uint8_t* rgba);
    bool upload();
    void applyTexParameters();
    GLenum effectiveMinFilter() const;
    void releaseGL();

    GLuint _name = 0;
    int _width = 0;
    int _height = 0;
    float _contentScale = 1.0f;
    bool _premultipliedAlpha = false;
    bool _opaque = false;
    bool _renderTarget = false;
    bool _nearestForDraw = false;
    bool _paintedBoundsKnown = false;
    Rect _paintedBounds;
    Rect _opaqueCore;
    Data _pending;
    bool _hasPending = false;
    bool _uploadFailed = false;
    bool _paramsDirty = true;
    bool _mipmapsWanted = false;
    bool _mipmapsDirty = false;
    TexParams _params;
    std::string _path;
    uint64_t _contentStamp = newContentStamp();
};

}  // namespace engine
