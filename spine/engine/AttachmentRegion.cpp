/*
 * Finds the atlas region behind an attachment by switching on its type.
 */
#include "spine/engine/AttachmentRegion.h"

#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"

namespace spine {

const AtlasRegion* attachmentRegion(const Attachment* attachment) {
    if (attachment == nullptr) return nullptr;
    // The casts are unchecked, so the reported type must match the object's real class.
    switch (attachment->getType()) {
        case AttachmentType::Region:
            return static_cast<const RegionAttachment*>(attachment)->getRegion();
        case AttachmentType::Mesh:
            return static_cast<const MeshAttachment*>(attachment)->getRegion();
        default:
            return nullptr;
    }
}

}  // namespace spine
