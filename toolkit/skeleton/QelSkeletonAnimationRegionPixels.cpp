/*
 * Overwrites the pixels of one atlas region inside its page texture, leaving the slot and its
 * attachment as they are. The slot and attachment name lead to a region, the size and rotation are
 * checked, and writeRegion uploads the picture or, without one, transparent pixels. The page is
 * shared, so whatever else draws from that region changes as well. The old pixels are not kept.
 */
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Texture2D.h"
#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"
#include "spine/engine/AttachmentRegion.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

constexpr const char* kLogTag = "QelSkeletonAnimation";

// Only an image of exactly the region's size is written: a smaller one would be read past
// its end, a larger one would spill into the neighbouring regions.
bool fitsRegion(const engine::Image* image, const spine::AtlasRegion& region) {
    return image == nullptr ||
           (image->getWidth() == region.width && image->getHeight() == region.height);
}

bool writeRegion(const spine::AtlasRegion& region, const engine::Image* image) {
    auto* texture = static_cast<engine::Texture2D*>(region.page->texture);
    GLuint name = texture != nullptr ? texture->getName() : 0;
    if (name == 0) return false;
    std::vector<uint8_t> clear;
    const uint8_t* pixels = image != nullptr ? image->getData() : nullptr;
    // Without pixels the region is blanked: a 16 by 8 region needs 16 * 8 * 4 = 512 zero bytes.
    // The cast comes first so that the whole product is computed as size_t.
    if (pixels == nullptr) {
        clear.assign(static_cast<size_t>(region.width) * region.height * 4, 0);
        pixels = clear.data();
    }
    // Tells GL that the rows follow each other without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    engine::GLStateCache::bindTexture2D(name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
    engine::GLStateCache::bindTexture2D(0);
    texture->markContentChanged();
    return true;
}

}  // namespace

const spine::Attachment* QelSkeletonAnimation::findSlotAttachment(spine::Slot& slot,
                                                                  const char* attachment) const {
    const spine::Skeleton& skeleton = _animation->getSkeleton();
    const spine::Attachment* found = nullptr;
    // The named attachment is tried first, then the one the slot shows now, then the setup one, so
    // an unknown name still leads to a region where the slot has one.
    if (attachment != nullptr) found = skeleton.getAttachment(slot.getData().index, attachment);
    if (found == nullptr) found = slot.getAttachment();
    if (found == nullptr && !slot.getData().attachmentName.empty()) {
        found = skeleton.getAttachment(slot.getData().index, slot.getData().attachmentName);
    }
    return found;
}

bool QelSkeletonAnimation::setSlotAttachmentTexture(const char* slotName, const char* attachment,
                                                    const engine::Image* image) {
    spine::Slot* slot = findSlot(slotName);
    const spine::AtlasRegion* region =
        slot != nullptr ? spine::attachmentRegion(findSlotAttachment(*slot, attachment)) : nullptr;
    if (region == nullptr || region->page == nullptr) return false;
    // A rotated region lies turned in its page, so an upright picture would not line up with it
    // even at the right size.
    if (region->rotate || !fitsRegion(image, *region)) {
        engine::logWarning(kLogTag, "setSlotAttachmentTexture %s: picture does not fit region %s",
                           slotName, region->name.c_str());
        return false;
    }
    return writeRegion(*region, image);
}

bool QelSkeletonAnimation::setSlotAttachmentTexture(const char* slot, const char* attachment,
                                                    const std::string& pictureFile) {
    auto image = engine::makeRef<engine::Image>();
    // A file that cannot be loaded leaves the region untouched, whereas a null image given to the
    // other overload blanks it.
    if (!image->initWithImageFile(pictureFile)) return false;
    return setSlotAttachmentTexture(slot, attachment, image.get());
}
