/*
 * Makes region and mesh attachments through one shared template, which looks the region up by
 * path, builds the attachment and hands it that region. The skin plays no part, so a path leads to
 * the same region for every skin.
 */
#include "spine/AtlasAttachmentLoader.h"

#include "spine/Atlas.h"
#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"

namespace spine {

namespace {

// An attachment of type T showing the atlas region named by `path`.
template <typename T>
std::unique_ptr<T> withRegion(const Atlas& atlas, const char* kind, const std::string& name,
                              const std::string& path, std::string& error) {
    const AtlasRegion* region = atlas.findRegion(path);
    if (!region) {
        // Null together with a text stops the skeleton from loading, by the AttachmentLoader
        // contract, so a missing picture is reported and not skipped.
        error = "region not found in atlas: " + path + " (" + kind + " attachment: " + name + ")";
        return nullptr;
    }
    auto attachment = std::make_unique<T>(name, path);
    attachment->setRegion(region);
    return attachment;
}

}  // namespace

std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(
    const Skin&, const std::string& name, const std::string& path, std::string& error) {
    return withRegion<RegionAttachment>(_atlas, "region", name, path, error);
}

std::unique_ptr<MeshAttachment> AtlasAttachmentLoader::newMeshAttachment(const Skin&,
                                                                         const std::string& name,
                                                                         const std::string& path,
                                                                         std::string& error) {
    return withRegion<MeshAttachment>(_atlas, "mesh", name, path, error);
}

}  // namespace spine
