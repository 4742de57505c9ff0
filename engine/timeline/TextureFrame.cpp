/*
 * Gives a sprite a new picture when the timeline enters the key frame. The sprite frame cache is
 * asked first, so it wins for a name that is also a file. A node that isn't a sprite, an empty
 * name or a file without a texture changes nothing.
 */
#include "engine/timeline/TextureFrame.h"

#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine::timeline {

TextureFrame* TextureFrame::create() {
    return autoreleased(new TextureFrame());
}

void TextureFrame::onEnter(Frame*, int) {
    auto* sprite = dynamic_cast<Sprite*>(getNode());
    if (sprite == nullptr || _textureName.empty()) return;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(_textureName)) {
        sprite->setSpriteFrame(frame);
        return;
    }
    // A file shows whole, whatever part of the last picture the sprite showed.
    Texture2D* texture = TextureCache::getInstance()->addImage(_textureName);
    if (texture == nullptr) return;
    sprite->setTexture(texture);
    const Size size = texture->getContentSize();
    sprite->setTextureRect(Rect(0.0f, 0.0f, size.width, size.height));
}

// A field added to this class has to be copied here as well.
TextureFrame* TextureFrame::clone() const {
    auto* copy = cloneWithBase(new TextureFrame());
    copy->_textureName = _textureName;
    return copy;
}

}  // namespace engine::timeline
