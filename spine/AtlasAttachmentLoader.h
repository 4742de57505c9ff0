/*
 * Declares the attachment loader that is backed by a single atlas, which it searches anew for each
 * attachment requested.
 */
#pragma once

#include "spine/AttachmentLoader.h"

namespace spine {

class Atlas;

// Gives each region or mesh attachment the atlas region named by its path.
class AtlasAttachmentLoader : public AttachmentLoader {
public:
    explicit AtlasAttachmentLoader(const Atlas& atlas) : _atlas(atlas) {}

    std::unique_ptr<RegionAttachment> newRegionAttachment(const Skin& skin, const std::string& name,
                                                          const std::string& path,
                                                          std::string& error) override;
    std::unique_ptr<MeshAttachment> newMeshAttachment(const Skin& skin, const std::string& name,
                                                      const std::string& path,
                                                      std::string& error) override;

private:
    // Held by reference and not owned, so the atlas must outlive this loader.
    const Atlas& _atlas;
};

}  // namespace spine
