#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "spine/Atlas.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/RegionAttachment.h"

namespace engine {
class Texture2D;
}

namespace spine {

// A picture shown in a slot instead of its own: a one-region atlas built from text around
// a texture (the one registered under the picture's name, else the picture file through the
// texture cache), the loader over it and the region attachment it made. Keep it alive while
// a slot shows the attachment.
class RuntimePicture {
public:
    // Null (with an error text) when no texture exists for the picture. A picture with a
    // region in `PictureRegions` (and not `flipY`) is made as that region of its texture. `format`
    // is an atlas pixel format word ("RGBA8888"); `flipY` turns a picture stored bottom row first
    // (a render texture) upright.
    static std::unique_ptr<RuntimePicture> create(const std::string& picture,
                                                  const std::string& format, bool flipY,
                                                  std::string* error = nullptr);
    // A part of a texture, `texels` from its top left, in a box of the part's size in texels;
    // its atlas page is called `name`.
    static std::unique_ptr<RuntimePicture> createRegion(const std::string& name,
                                                        engine::Texture2D* texture,
                                                        const engine::Rect& texels,
                                                        const std::string& format,
                                                        std::string* error = nullptr);
    // The atlas text for a picture of width x height pixels.
    static std::string atlasText(const std::string& picture, float width, float height,
                                 const std::string& format, bool flipY);
    // The atlas text for the `texels` part of a page picture.
    static std::string atlasText(const std::string& picture, const engine::Rect& texels,
                                 const std::string& format, bool flipY);

    RegionAttachment& getAttachment() { return *_attachment; }
    const Atlas& getAtlas() const { return *_atlas; }
    // Fills the box of `model` (its position, scale, rotation and size), stretching the
    // picture when the sizes differ.
    void placeLike(const RegionAttachment& model);

private:
    RuntimePicture() = default;
    static std::unique_ptr<RuntimePicture> make(const std::string& atlasText,
                                                const engine::Size& size, std::string* error);

    std::unique_ptr<Atlas> _atlas;
    std::unique_ptr<AtlasAttachmentLoader> _loader;
    std::unique_ptr<RegionAttachment> _attachment;
};

}  // namespace spine
