/*
 * Turns a loose picture or part of a texture into a region attachment by writing a one-region
 * atlas as text and sending it through the same atlas reader and attachment loader a real atlas
 * uses. `create` picks the texture source, `createRegion` lends the texture to the registry while
 * the atlas is read, and both finish in `make`. The picture's name is the link between the steps:
 * it is the page name in the text and the key the texture is registered under.
 */
#include "spine/engine/RuntimePicture.h"

#include <cstdio>

#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "spine/Skin.h"
#include "spine/engine/EngineTextureLoader.h"
#include "spine/engine/PictureRegions.h"
#include "spine/engine/TextureRegistry.h"

namespace spine {
namespace {

constexpr const char* kRegionName = "picture";

engine::Texture2D* findTexture(const std::string& picture) {
    // The registry is asked first, so a texture registered at run time hides an image file of the
    // same name.
    if (engine::Texture2D* texture = TextureRegistry::getInstance().get(picture)) return texture;
    return engine::TextureCache::getInstance()->addImage(picture);
}

}  // namespace

std::string RuntimePicture::atlasText(const std::string& picture, float width, float height,
                                      const std::string& format, bool flipY) {
    return atlasText(picture, engine::Rect(0, 0, width, height), format, flipY);
}

std::string RuntimePicture::atlasText(const std::string& picture, const engine::Rect& texels,
                                      const std::string& format, bool flipY) {
    const float width = texels.size.width;
    const float height = texels.size.height;
    // A negative original height with the offset moved down by it draws the rows upside down.
    char region[320];
    // A flipped 128 x 64 picture gets size 128, 64 but orig 128, -64 and offset 0, -64; unflipped,
    // orig is 128, 64 and the offset 0. The cast drops any fraction of the origin, so x 10.7 is
    // written as 10.
    std::snprintf(region, sizeof region,
                  "%s\n  rotate: false\n  xy: %d, %d\n  size: %f, %f\n  orig: %f, %f\n"
                  "  offset: 0, %f\n  index: -1\n",
                  kRegionName, static_cast<int>(texels.origin.x), static_cast<int>(texels.origin.y),
                  width, height, width, flipY ? -height : height, flipY ? -height : 0.0f);
    return "\n" + picture + "\nformat: " + format + "\nfilter: Linear,Linear\nrepeat: none\n" +
           region;
}

std::unique_ptr<RuntimePicture> RuntimePicture::create(const std::string& picture,
                                                       const std::string& format, bool flipY,
                                                       std::string* error) {
    // Flipped pictures bypass the region table because `createRegion` writes its text with `flipY`
    // false.
    if (!flipY) {
        if (const PictureRegions::Region* region = PictureRegions::getInstance().find(picture)) {
            return createRegion(picture, region->texture, region->texels, format, error);
        }
    }
    engine::Texture2D* texture = findTexture(picture);
    if (!texture) {
        if (error) *error = "no texture for picture: " + picture;
        return nullptr;
    }
    engine::Size size = texture->getContentSizeInPixels();
    return make(atlasText(picture, size.width, size.height, format, flipY), size, error);
}

std::unique_ptr<RuntimePicture> RuntimePicture::createRegion(const std::string& name,
                                                             engine::Texture2D* texture,
                                                             const engine::Rect& texels,
                                                             const std::string& format,
                                                             std::string* error) {
    if (!texture) {
        if (error) *error = "no texture for the region";
        return nullptr;
    }
    // The page is named after the picture, so the slot still tells which picture it shows.
    TextureRegistry& registry = TextureRegistry::getInstance();
    // The name may already belong to another texture, so that entry is kept aside and put back
    // after `make`.
    engine::Texture2D* registered = registry.get(name);
    registry.add(name, texture);
    std::unique_ptr<RuntimePicture> made =
        make(atlasText(name, texels, format, false), texels.size, error);
    // Runs whether or not `make` succeeded, so a failed build leaves no borrowed entry behind.
    if (registered != nullptr) {
        registry.add(name, registered);
    } else {
        registry.remove(name);
    }
    return made;
}

std::unique_ptr<RuntimePicture> RuntimePicture::make(const std::string& atlasText,
                                                     const engine::Size& size, std::string* error) {
    // The constructor is private, so `std::make_unique` could not call it.
    std::unique_ptr<RuntimePicture> made(new RuntimePicture());
    made->_atlas = Atlas::createFromText(atlasText, "", &EngineTextureLoader::shared(), error);
    if (!made->_atlas) return nullptr;
    made->_loader = std::make_unique<AtlasAttachmentLoader>(*made->_atlas);
    std::string message;
    made->_attachment =
        made->_loader->newRegionAttachment(Skin(""), kRegionName, kRegionName, message);
    if (!made->_attachment) {
        if (error) *error = message;
        return nullptr;
    }
    // The box is as large as the picture, one unit per texel, until `placeLike` replaces it. A 64
    // x 64 picture placed like a 100 x 50 model is then drawn 100 x 50.
    RegionPlacement placement;
    placement.width = size.width;
    placement.height = size.height;
    made->_attachment->setPlacement(placement);
    return made;
}

void RuntimePicture::placeLike(const RegionAttachment& model) {
    _attachment->setPlacement(model.getPlacement());
}

}  // namespace spine
