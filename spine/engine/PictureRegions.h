#pragma once

#include <string>
#include <unordered_map>

#include "engine/math/Rect.h"

namespace engine {
class Texture2D;
}

namespace spine {

// Picture files whose pixels also lie in a part of a shared texture (an atlas page with
// room to spare), so a slot showing one draws in the same call as the page's own regions.
// `RuntimePicture::create` looks here first. Holds no references: whoever adds a region
// keeps its texture alive until it is removed. Main thread only.
class PictureRegions {
public:
    struct Region {
        engine::Texture2D* texture = nullptr;
        // In texels from the texture's top left.
        engine::Rect texels;
    };

    static PictureRegions& getInstance();

    void add(const std::string& picture, engine::Texture2D* texture, const engine::Rect& texels);
    // Null when the picture has no region.
    const Region* find(const std::string& picture) const;
    void remove(const std::string& picture);
    // Every region of the texture.
    void removeTexture(const engine::Texture2D* texture);

private:
    std::unordered_map<std::string, Region> _regions;
};

}  // namespace spine
