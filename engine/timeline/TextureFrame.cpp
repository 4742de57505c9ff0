#include "engine/timeline/TextureFrame.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Create.h"

namespace engine::timeline {

TextureFrame* TextureFrame::create() {
    return autoreleased(new TextureFrame());
}

void TextureFrame::onEnter(Frame*, int) {
    auto* sprite = dynamic_cast<Sprite*>(getNode());
    if (sprite == nullptr || _textureName.empty()) return;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(_textureName)) {
        sprite->setSpriteFrame(frame);
    } else {
        sprite->setTexture(_textureName);
    }
}

TextureFrame* TextureFrame::clone() const {
    auto* copy = cloneWithBase(new TextureFrame());
    copy->_textureName = _textureName;
    return copy;
}

}  // namespace engine::timeline
