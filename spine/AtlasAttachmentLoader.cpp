#include "spine/AtlasAttachmentLoader.h"

#include "spine/Atlas.h"
#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"

namespace spine {

std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(
    const Skin&, const std::string& name, const std::string& path, std::string& error) {
    const AtlasRegion* region = _atlas.findRegion(path);
    if (!region) {
        error = "region not found in atlas: " + path + " (region attachment: " + name + ")";
        return nullptr;
    }
    auto attachment = std::make_unique<RegionAttachment>(name, path);
    attachment->setRegion(region);
    return attachment;
}

std::unique_ptr<MeshAttachment> AtlasAttachmentLoader::newMeshAttachment(
    const Skin&, const std::string& name, const std::string& path, std::string& error) {
    const AtlasRegion* region = _atlas.findRegion(path);
    if (!region) {
        error = "region not found in atlas: " + path + " (mesh attachment: " + name + ")";
        return nullptr;
    }
    auto attachment = std::make_unique<MeshAttachment>(name, path);
    attachment->setRegion(region);
    return attachment;
}

}  // namespace spine
