#pragma once

#include <string>

namespace spine {

struct AtlasPage;

// Gives atlas pages their textures. The engine side implements it; the runtime only stores
// what `load` puts in the page.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    // `path` is the page picture's path (atlas folder + page name). Sets page.texture and,
    // when they are zero, page.width/height. False when no texture could be made.
    virtual bool load(AtlasPage& page, const std::string& path) = 0;
    virtual void unload(AtlasPage& page) = 0;
};

}  // namespace spine
