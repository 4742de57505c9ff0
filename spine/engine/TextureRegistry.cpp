/*
 * Keeps one shared table from name to texture pointer, where adding under a used key replaces the
 * old entry, an unknown key gives null, and removing one does nothing.
 */
#include "spine/engine/TextureRegistry.h"

namespace spine {

TextureRegistry& TextureRegistry::getInstance() {
    static TextureRegistry registry;
    return registry;
}

void TextureRegistry::add(const std::string& key, engine::Texture2D* texture) {
    _textures[key] = texture;
}

engine::Texture2D* TextureRegistry::get(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureRegistry::remove(const std::string& key) {
    _textures.erase(key);
}

void TextureRegistry::clear() {
    _textures.clear();
}

}  // namespace spine
