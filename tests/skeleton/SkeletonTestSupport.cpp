/*
 * Supplies the fixture paths and puts plain coloured textures into the registry, so that skeletons
 * find their pages by name without image files; clearing empties the whole registry, not just
 * these pictures.
 */
#include "tests/skeleton/SkeletonTestSupport.h"

#include <cstdint>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "spine/engine/TextureRegistry.h"

namespace skeleton_test {

const std::string kGirlJson = std::string(SKELETON_FIXTURES) + "/girl.json";
const std::string kGirlAtlas = std::string(SKELETON_FIXTURES) + "/girl.atlas";

engine::RefPtr<engine::Texture2D> registerPicture(const std::string& name, int width, int height) {
    auto texture = engine::makeRef<engine::Texture2D>();
    std::vector<uint8_t> pixels;
    // Four bytes per pixel, so a 32 x 32 page takes 4096 bytes.
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {200, 90, 160, 255});
    texture->initWithData(pixels.data(), pixels.size(), width, height, true);
    spine::TextureRegistry::getInstance().add(name, texture.get());
    return texture;
}

void clearPictures() {
    spine::TextureRegistry::getInstance().clear();
}

}  // namespace skeleton_test
