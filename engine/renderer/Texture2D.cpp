/*
 * Keeps a picture's pixels in memory until getName() first needs a GL texture, so loading makes no
 * upload and the drawing code triggers it. Replacing the storage drops the old texture and queues
 * the new pixels; filter, wrap and mipmap changes likewise only set flags that getName() settles.
 * While pixels are at hand they are scanned for opaque and painted areas, which must be kept in
 * step with the content. Changes to content, parameters, scale or bounds also take a new content
 * stamp.
 */
#include "engine/renderer/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImagePixels.h"
#include "engine/platform/PixelAlpha.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/OpaqueCore.h"

namespace engine {

namespace {

constexpr const char* kTag = "Texture2D";

// A power of two has a single bit set: 8 & 7 is 0, while 12 & 11 is 8. Zero would pass the bit
// test, hence the separate check.
bool isPowerOfTwoValue(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

bool validSize(int width, int height) {
    return isAcceptedImageSize(width, height);
}

}  // namespace

Texture2D::~Texture2D() {
    releaseGL();
}

void Texture2D::releaseGL() {
    if (_name) GLStateCache::deleteTexture(_name);
    _name = 0;
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->getWidth() <= 0) {
        logError(kTag, "initWithImage: no picture");
        return false;
    }
    bool ok = initWithData(image->getData(), image->getDataLen(), image->getWidth(),
                           image->getHeight(), image->hasPremultipliedAlpha());
    // A failed load leaves the previous path in place, along with the previous pixels.
    if (ok) _path = image->getFilePath();
    return ok;
}

bool Texture2D::initWithData(const uint8_t* rgba, size_t length, int width, int height,
                             bool premultipliedAlpha) {
    if (!rgba || !validSize(width, height) ||
        length < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        logError(kTag, "initWithData: %d x %d pixels do not fit %zu bytes", width, height, length);
        return false;
    }
    // Copies just the bytes the size calls for, 16384 for 64 x 64; a longer input's tail is
    // ignored.
    Data copy(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return initWithData(std::move(copy), width, height, premultipliedAlpha);
}

// Takes over the caller's buffer on success. On failure it is not moved from, and the texture
// keeps its former state.
bool Texture2D::initWithData(Data&& rgba, int width, int height, bool premultipliedAlpha) {
    if (!validSize(width, height) ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        logError(kTag, "initWithData: bad size %d x %d", width, height);
        return false;
    }
    resetStorage(width, height, premultipliedAlpha, std::move(rgba));
    _renderTarget = false;
    return true;
}

// The size is stored before the scans, which read it, and the scans run before the pixels are
// moved away. findOpaqueParts comes first because findPaintedBounds relies on its _opaque result.
void Texture2D::resetStorage(int width, int height, bool premultipliedAlpha, Data&& pixels) {
    releaseGL();
    markContentChanged();
    _width = width;
    _height = height;
    _premultipliedAlpha = premultipliedAlpha;
    _opaque = false;
    _opaqueCore = Rect::ZERO;
    if (pixels.empty()) {
        _paintedBoundsKnown = false;
    } else {
        findOpaqueParts(pixels.data());
        findPaintedBounds(pixels.data());
    }
    _pending = std::move(pixels);
    _hasPending = true;
    _paramsDirty = true;
}

bool Texture2D::initEmpty(int width, int height) {
    if (!validSize(width, height)) {
        logError(kTag, "initEmpty: bad size %d x %d", width, height);
        return false;
    }
    // With no pixels pending, upload() passes null to GL, which allocates storage with undefined
    // content.
    resetStorage(width, height, true, Data());
    _renderTarget = true;
    return true;
}

bool Texture2D::updateWithData(const uint8_t* rgba, size_t length, int width, int height,
                               bool premultipliedAlpha) {
    // A live name means nothing is pending, so the texture can be overwritten in place, keeping
    // its name and parameters. Null or short data falls through to initWithData, which rejects it
    // without changing anything.
    if (_name && width == _width && height == _height && rgba &&
        length >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        GLStateCache::bindTexture2D(_name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        markContentChanged();
        _premultipliedAlpha = premultipliedAlpha;
        findOpaqueParts(rgba);
        if (_renderTarget) {
            _paintedBoundsKnown = false;
        } else {
            findPaintedBounds(rgba);
        }
        // Only the base level was replaced; the smaller levels show the old picture until
        // getName() regenerates them.
        _mipmapsDirty = _mipmapsWanted;
        return true;
    }
    const bool renderTarget = _renderTarget;
    if (!initWithData(rgba, length, width, height, premultipliedAlpha)) return false;
    // initWithData clears the flag, but only after its scans, so a target's opaque core has
    // already been left empty. The painted bounds it found must be forgotten separately.
    _renderTarget = renderTarget;
    if (_renderTarget) _paintedBoundsKnown = false;
    return true;
}

void Texture2D::findOpaqueParts(const uint8_t* rgba) {
    _opaque = PixelAlpha::isOpaque(rgba, static_cast<size_t>(_width) * _height);
    if (_renderTarget) {
        _opaqueCore = Rect::ZERO;
        return;
    }
    _opaqueCore = _opaque ? Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height))
                          : OpaqueCore::find(rgba, _width, _height);
}

// The end coordinates are exclusive: x from 2 to 10 and y from 3 to 8 give a rectangle at (2, 3)
// sized 8 x 5. A picture with nothing visible gets known but empty bounds, which differs from
// unknown ones.
void Texture2D::findPaintedBounds(const uint8_t* rgba) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    _paintedBoundsKnown = true;
    if (_opaque || !PixelAlpha::visibleBounds(rgba, _width, _height, x0, y0, x1, y1)) {
        _paintedBounds = _opaque
                             ? Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height))
                             : Rect::ZERO;
        return;
    }
    _paintedBounds = Rect(static_cast<float>(x0), static_cast<float>(y0),
                          static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
}

void Texture2D::setPaintedBounds(const Rect& texels) {
    _paintedBounds = texels;
    _paintedBoundsKnown = true;
    markContentChanged();
}

void Texture2D::forgetPaintedBounds() {
    _paintedBoundsKnown = false;
    markContentChanged();
}

void Texture2D::markContentChanged() {
    _contentStamp = newContentStamp();
}

// Leaves `texels` untouched when the bounds are unknown.
bool Texture2D::getPaintedBounds(Rect& texels) const {
    if (_paintedBoundsKnown) texels = _paintedBounds;
    return _paintedBoundsKnown;
}

Size Texture2D::getContentSize() const {
    return {static_cast<float>(_width) / _contentScale,
            static_cast<float>(_height) / _contentScale};
}

// Zero, negative and NaN scales become 1, so getContentSize() never divides by zero. At scale 2,
// 200 pixels measure 100 units.
void Texture2D::setContentScale(float pixelsPerUnit) {
    _contentScale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    markContentChanged();
}

bool Texture2D::isPowerOfTwo() const {
    return isPowerOfTwoValue(_width) && isPowerOfTwoValue(_height);
}

// Needs a current GL context when work is outstanding. The upload goes first because it creates
// the name and marks parameters and mipmaps for the steps after it. Returns 0 if no texture could
// be made, and does not promise that the texture is bound.
GLuint Texture2D::getName() {
    if (_hasPending && !upload()) return 0;
    if (_name && _paramsDirty) applyTexParameters();
    if (_name && _mipmapsDirty) {
        GLStateCache::bindTexture2D(_name);
        glGenerateMipmap(GL_TEXTURE_2D);
        _mipmapsDirty = false;
    }
    return _name;
}

bool Texture2D::upload() {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) {
        // Retried on every draw; said once.
        if (!_uploadFailed) logError(kTag, "glGenTextures failed (no GL context?)");
        _uploadFailed = true;
        // The pending pixels are kept, so a later getName() can try again.
        return false;
    }
    GLStateCache::bindTexture2D(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const void* pixels = _pending.empty() ? nullptr : _pending.data();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    _name = name;
    _hasPending = false;
    // Swapping with an empty buffer frees the memory, which clear() would hold on to.
    Data().swap(_pending);
    // A new GL texture starts with a mipmap filter, so it would be incomplete until its parameters
    // are applied.
    _paramsDirty = true;
    _mipmapsDirty = _mipmapsWanted;
    return true;
}

GLenum Texture2D::effectiveMinFilter() const {
    GLenum minFilter = _params.minFilter;
    // Without mipmaps a mipmap filter would leave the texture incomplete (black).
    if (!_mipmapsWanted && minFilter != GL_NEAREST && minFilter != GL_LINEAR) {
        minFilter = (minFilter == GL_NEAREST_MIPMAP_NEAREST) ? GL_NEAREST : GL_LINEAR;
    }
    return minFilter;
}

void Texture2D::applyTexParameters() {
    GLStateCache::bindTexture2D(_name);
    GLenum minFilter = effectiveMinFilter();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(_params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(_params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(_params.wrapT));
    _paramsDirty = false;
    // The filters just written replace any temporary nearest sampling, so the flag must follow.
    _nearestForDraw = false;
}

// Changes the filters of whichever texture is bound, so this one must be bound already. _params
// keeps the chosen filters, and a call with false puts them back. Repeated calls with the same
// value cost no GL calls.
void Texture2D::useNearestForDraw(bool nearest) {
    if (_mipmapsWanted || nearest == _nearestForDraw || !_name) return;
    if (effectiveMinFilter() == GL_NEAREST && _params.magFilter == GL_NEAREST) return;
    GLenum minFilter = nearest ? GL_NEAREST : effectiveMinFilter();
    GLenum magFilter = nearest ? GL_NEAREST : _params.magFilter;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    _nearestForDraw = nearest;
}

void Texture2D::setTexParameters(const TexParams& params) {
    bool repeat = params.wrapS == GL_REPEAT || params.wrapT == GL_REPEAT ||
                  params.wrapS == GL_MIRRORED_REPEAT || params.wrapT == GL_MIRRORED_REPEAT;
    _params = params;
    // Both axes are clamped even if only one repeats: 100 x 64 loses repeat on both, 64 x 64 keeps
    // it.
    if (repeat && !isPowerOfTwo()) {
        // GLES 2.0 only repeats power-of-two textures.
        logWarning(kTag, "repeat wrapping needs a power-of-two size (%d x %d); clamping", _width,
                   _height);
        _params.wrapS = GL_CLAMP_TO_EDGE;
        _params.wrapT = GL_CLAMP_TO_EDGE;
    }
    _paramsDirty = true;
    markContentChanged();
}

void Texture2D::setAntiAliasTexParameters() {
    TexParams params = _params;
    // The filter depends on whether mipmaps are wanted at this moment, and generateMipmap() does
    // not change it, so call that first to get a mipmap filter here.
    params.minFilter = _mipmapsWanted ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    params.magFilter = GL_LINEAR;
    setTexParameters(params);
}

void Texture2D::setAliasTexParameters() {
    TexParams params = _params;
    params.minFilter = _mipmapsWanted ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    params.magFilter = GL_NEAREST;
    setTexParameters(params);
}

bool Texture2D::generateMipmap() {
    if (!isPowerOfTwo()) {
        logWarning(kTag, "mipmaps need a power-of-two size (%d x %d)", _width, _height);
        return false;
    }
    _mipmapsWanted = true;
    _mipmapsDirty = true;
    markContentChanged();
    // effectiveMinFilter() may now let a mipmap filter through that it replaced before, so the
    // parameters must be sent again.
    _paramsDirty = true;
    return true;
}

}  // namespace engine
