/*
 * Answers where slots, bones and the whole skeleton lie, in node, parent or world space. Slot and
 * bone queries start from the bone's origin in node space, and box queries from the child's
 * skeleton bounds; each then applies the node transform that its target space needs. Results
 * follow the current pose, so they change as the animation runs.
 */
#include <cmath>

#include "engine/math/AffineTransform.h"
#include "spine/Bone.h"
#include "spine/RegionAttachment.h"
#include "spine/Slot.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

const spine::RegionAttachment* shownRegion(const spine::Slot& slot) {
    // Looks only at what the slot shows now, with no fallback to the setup attachment.
    const spine::Attachment* attachment = slot.getAttachment();
    if (attachment == nullptr || attachment->getType() != spine::AttachmentType::Region) {
        return nullptr;
    }
    return static_cast<const spine::RegionAttachment*>(attachment);
}

// A bone's world position already holds the root bone's position, turn and scale; adding the
// root again would count a moved root twice.
engine::Vec2 boneOrigin(const spine::Bone* bone) {
    // A null bone gives (0, 0), which lets getBonePosition pass its lookup result on unchecked.
    return bone != nullptr ? engine::Vec2(bone->getWorldX(), bone->getWorldY()) : engine::Vec2();
}

}  // namespace

engine::Vec2 QelSkeletonAnimation::getSlotAnchorPoint(const char* slotName) {
    const spine::Slot* slot = findSlot(slotName);
    const spine::RegionAttachment* region = slot != nullptr ? shownRegion(*slot) : nullptr;
    if (region == nullptr) return {0.5f, 0.5f};
    const spine::RegionPlacement& place = region->getPlacement();
    float width = place.width * place.scaleX;
    float height = place.height * place.scaleY;
    // A region without area would divide by zero below, so it gets the centre, like a slot that
    // shows no region.
    if (width == 0 || height == 0) return {0.5f, 0.5f};
    float cosine = std::cos(place.rotation * kRadiansPerDegree);
    float sine = std::sin(place.rotation * kRadiansPerDegree);
    // Takes the vector from the region's centre back to the bone, turns it into the region's own
    // axes and divides by the scaled size. With x 10, y 0 and size 40 by 20, rotation 0 gives
    // (0.25, 0.5) and rotation 90 gives (0.5, 1).
    return {(-place.x * cosine - place.y * sine) / width + 0.5f,
            (-place.y * cosine + place.x * sine) / height + 0.5f};
}

bool QelSkeletonAnimation::getSlotInfo(const char* slotName, engine::Vec2* anchor,
                                       engine::Vec2* position, engine::Size* size,
                                       float* rotation) {
    const spine::Slot* slot = findSlot(slotName);
    // Only an unknown slot fails. A slot showing no region still succeeds, with a centred anchor
    // and an empty size, and null outputs are skipped.
    if (slot == nullptr) return false;
    const spine::RegionAttachment* region = shownRegion(*slot);
    if (anchor != nullptr) *anchor = getSlotAnchorPoint(slotName);
    // This position is in the parent's space, while getSlotPosition answers in node space.
    if (position != nullptr) {
        *position = engine::AffineTransform::fromMat4(getNodeToParentTransform())
                        .apply(boneOrigin(&slot->getBone()));
    }
    if (size != nullptr) {
        *size = region != nullptr
                    ? engine::Size(region->getPlacement().width, region->getPlacement().height)
                    : engine::Size();
    }
    // This is the rotation in the bone's pose, without the region's or this node's own.
    if (rotation != nullptr) *rotation = slot->getBone().pose.rotation;
    return true;
}

engine::Vec2 QelSkeletonAnimation::getSlotPosition(const char* slotName) {
    const spine::Slot* slot = findSlot(slotName);
    return slot != nullptr ? boneOrigin(&slot->getBone()) : engine::Vec2();
}

engine::Vec2 QelSkeletonAnimation::getSlotWorldPosition(const char* slotName) {
    // An unknown slot yields the world position of this node's origin, since (0, 0) is converted
    // like any other point.
    return convertToWorldSpace(getSlotPosition(slotName));
}

engine::Vec2 QelSkeletonAnimation::getBonePosition(const char* boneName) {
    return boneOrigin(findBone(boneName));
}

engine::Vec2 QelSkeletonAnimation::getBoneWorldPosition(const char* boneName) {
    return convertToWorldSpace(getBonePosition(boneName));
}

engine::Rect QelSkeletonAnimation::getContentRectInNode() {
    return _animation->getSkeletonBounds();
}

engine::Rect QelSkeletonAnimation::getBoundingBox() const {
    engine::Rect local = _animation->getSkeletonBounds();
    // Only bounds empty in both directions collapse to a point at the node's position; a flat box
    // is still transformed.
    if (local.size.width <= 0 && local.size.height <= 0) return {getPosition(), {}};
    return engine::AffineTransform::fromMat4(getNodeToParentTransform()).apply(local);
}

engine::Rect QelSkeletonAnimation::getContentRectInWorld() {
    return engine::AffineTransform::fromMat4(getNodeToWorldTransform())
        .apply(_animation->getSkeletonBounds());
}

engine::Size QelSkeletonAnimation::getContentScaleSize() {
    // The node's scale and rotation both count: bounds of 100 by 50 turned by 90 degrees measure
    // 50 by 100.
    return getBoundingBox().size;
}

void QelSkeletonAnimation::setTouchAbleSize(const engine::Size& size) {
    // The anchor is read once, so a later anchor change needs another call. Size 100 by 200 with
    // anchor (0.5, 0) gives a box from (-50, 0) to (50, 200).
    const engine::Vec2& anchor = getAnchorPoint();
    setCustomizeTouchRect(
        {-size.width * anchor.x, -size.height * anchor.y, size.width, size.height}, true);
}
