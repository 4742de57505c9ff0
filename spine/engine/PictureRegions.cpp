/*
 * Keeps a shared table from picture names to parts of textures, storing plain texture pointers
 * without retaining them.
 */
#include "spine/engine/PictureRegions.h"

namespace spine {

PictureRegions& PictureRegions::getInstance() {
    static PictureRegions regions;
    return regions;
}

void PictureRegions::add(const std::string& picture, engine::Texture2D* texture,
                         const engine::Rect& texels) {
    if (texture == nullptr) return;
    // Adding a picture again replaces its region, while a null texture leaves the old one.
    _regions[picture] = Region{texture, texels};
}

const PictureRegions::Region* PictureRegions::find(const std::string& picture) const {
    auto found = _regions.find(picture);
    return found == _regions.end() ? nullptr : &found->second;
}

void PictureRegions::remove(const std::string& picture) {
    _regions.erase(picture);
}

void PictureRegions::removeTexture(const engine::Texture2D* texture) {
    // Scans the whole table, as several pictures may share one texture.
    std::erase_if(_regions,
                  [texture](const auto& entry) { return entry.second.texture == texture; });
}

}  // namespace spine
