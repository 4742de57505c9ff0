/*
 * Describes a texture region by its rectangle, rotation and trimming, together with either a
 * texture or the name of a file to load one from. Frames made from a file name stay cheap until
 * getTexture is first called, which loads through the texture cache and keeps the result.
 */
#include "engine/2d/sprites/SpriteFrame.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    // Without trimming data the rectangle counts as the whole picture: no offset, and an original
    // size equal to its own.
    return create(textureFile, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    auto* frame = autoreleased(new SpriteFrame());
    // Only the name is stored, so a missing file shows up later, as a null from getTexture.
    frame->_textureFile = textureFile;
    frame->setGeometry(rect, rotated, offset, originalSize);
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        logError("SpriteFrame", "createWithTexture: no texture");
        return nullptr;
    }
    auto* frame = autoreleased(new SpriteFrame());
    frame->_texture = texture;
    frame->setGeometry(rect, rotated, offset, originalSize);
    return frame;
}

void SpriteFrame::setGeometry(const Rect& rect, bool rotated, const Vec2& offset,
                              const Size& originalSize) {
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
}

Texture2D* SpriteFrame::getTexture() {
    // A failed load leaves _texture null, so the next call tries again. A frame without a file
    // name just returns what it holds.
    if (!_texture && !_textureFile.empty()) {
        _texture = TextureCache::getInstance()->addImage(_textureFile);
    }
    return _texture.get();
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // Null on a frame with a file name makes the next getTexture load that file again.
    _texture = texture;
}

SpriteFrame* SpriteFrame::clone() const {
    auto* frame = autoreleased(new SpriteFrame());
    // The texture is shared, not duplicated. If it is not loaded yet, the copied file name lets
    // the clone load it on its own.
    frame->_texture = _texture;
    frame->_textureFile = _textureFile;
    frame->setGeometry(_rect, _rotated, _offset, _originalSize);
    return frame;
}

}  // namespace engine
