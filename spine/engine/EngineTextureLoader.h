#pragma once

#include "spine/TextureLoader.h"

namespace spine {

// Gives atlas pages engine textures: the texture registered under the page name first, else
// the page picture through the engine's texture cache. Each page holds a reference on its
// texture until the atlas goes. Stateless, so one shared instance serves every atlas.
class EngineTextureLoader : public TextureLoader {
public:
    static EngineTextureLoader& shared();

    bool load(AtlasPage& page, const std::string& path) override;
    void unload(AtlasPage& page) override;
};

}  // namespace spine
