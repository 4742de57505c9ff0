#pragma once

#include <memory>
#include <string>

namespace spine {

class MeshAttachment;
class RegionAttachment;
class Skin;

// Makes the attachments that need pictures. Returning null with an error text stops the
// skeleton from loading; null with an empty error skips just that attachment.
class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    virtual std::unique_ptr<RegionAttachment> newRegionAttachment(const Skin& skin,
                                                                  const std::string& name,
                                                                  const std::string& path,
                                                                  std::string& error) = 0;
    virtual std::unique_ptr<MeshAttachment> newMeshAttachment(const Skin& skin,
                                                              const std::string& name,
                                                              const std::string& path,
                                                              std::string& error) = 0;
};

}  // namespace spine
