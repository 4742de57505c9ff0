/*
 * Puts runtime pictures on slots and controls slot opacity, at once or as a fade over time.
 * _slotPictures owns each replacement picture while the slot only points at its attachment, so a
 * picture must be detached before it is destroyed. _fades lists the running fades, at most one for
 * a slot, and updateFades has to be called with the elapsed time to move them on.
 */
#include <algorithm>

#include "engine/base/Log.h"
#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"
#include "spine/engine/TextureRegistry.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

constexpr const char* kLogTag = "QelSkeletonAnimation";
// The registry name under which a texture is shown for the length of one call.
constexpr const char* kSlotTextureKey = "_slotTextureKey_";

// Clamps first, then drops the fraction: 0.5 gives 127.5 and returns 127, while 1.2 returns 255.
uint8_t alphaByte(float alpha) {
    return static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}

const spine::RegionAttachment* asRegion(const spine::Attachment* attachment) {
    if (attachment == nullptr || attachment->getType() != spine::AttachmentType::Region) {
        return nullptr;
    }
    return static_cast<const spine::RegionAttachment*>(attachment);
}

}  // namespace

void QelSkeletonAnimation::disposeSlotPicture(spine::Slot* slot) {
    auto found = _slotPictures.find(slot);
    if (found == _slotPictures.end()) return;
    // Detaches the picture before the erase frees it, or the slot would point at a destroyed
    // attachment. A slot that meanwhile shows something else keeps it.
    if (slot->getAttachment() == &found->second->getAttachment()) slot->setAttachment(nullptr);
    _slotPictures.erase(found);
}

// The setup attachment gives the box, so a second replacement lands where the first did.
// Read before the previous replacement goes, which may be what the slot shows.
std::optional<spine::RegionPlacement> QelSkeletonAnimation::placementModel(
    spine::Slot& slot) const {
    const std::string& setupName = slot.getData().attachmentName;
    const spine::RegionAttachment* model = nullptr;
    if (!setupName.empty()) {
        model = asRegion(_animation->getSkeleton().getAttachment(slot.getData().index, setupName));
    }
    if (model == nullptr) model = asRegion(slot.getAttachment());
    if (model == nullptr) return std::nullopt;
    return model->getPlacement();
}

void QelSkeletonAnimation::setSlotTexture(const char* slotName, const char* picture,
                                          const char* format, bool flipY) {
    spine::Slot* slot = findSlot(slotName);
    if (slot == nullptr || picture == nullptr) return;
    std::optional<spine::RegionPlacement> placement = placementModel(*slot);
    disposeSlotPicture(slot);
    std::string error;
    std::unique_ptr<spine::RuntimePicture> replacement = spine::RuntimePicture::create(
        picture, format != nullptr ? format : "RGBA8888", flipY, &error);
    if (!replacement) {
        engine::logWarning(kLogTag, "setSlotTexture %s: %s", slotName, error.c_str());
        return;
    }
    // Without a region attachment to copy from, the picture keeps the placement it was created
    // with.
    if (placement) replacement->getAttachment().setPlacement(*placement);
    slot->setAttachment(&replacement->getAttachment());
    // Moving the owner into the map does not move the picture itself, so the attachment pointer
    // just given to the slot stays valid.
    _slotPictures[slot] = std::move(replacement);
}

void QelSkeletonAnimation::setSlotTexture(const char* slot, engine::Texture2D* texture,
                                          bool flipY) {
    if (texture == nullptr) return;
    spine::TextureRegistry& registry = spine::TextureRegistry::getInstance();
    registry.add(kSlotTextureKey, texture);
    setSlotTexture(slot, kSlotTextureKey, "RGBA8888", flipY);
    // All calls share this one key, so it is taken out again before the next texture needs it.
    registry.remove(kSlotTextureKey);
}

void QelSkeletonAnimation::clearSlotTexture(const char* slotName) {
    spine::Slot* slot = findSlot(slotName);
    if (slot == nullptr) return;
    disposeSlotPicture(slot);
    // Empties the slot even when it shows one of the skeleton's own attachments and no replacement
    // was set.
    slot->setAttachment(nullptr);
}

bool QelSkeletonAnimation::hasSlotTexture(const char* slotName) const {
    spine::Slot* slot = findSlot(slotName);
    return slot != nullptr && _slotPictures.count(slot) != 0;
}

void QelSkeletonAnimation::setSlotOpacity(const char* slotName, uint8_t opacity) {
    // Does not end a running fade: the next updateFades goes on from this alpha at the old rate.
    if (spine::Slot* slot = findSlot(slotName)) slot->color.a = opacity / 255.0f;
}

uint8_t QelSkeletonAnimation::getSlotOpacity(const char* slotName) const {
    spine::Slot* slot = findSlot(slotName);
    return slot != nullptr ? alphaByte(slot->color.a) : 255;
}

void QelSkeletonAnimation::slotFadeTo(const char* slotName, float duration, uint8_t opacity) {
    spine::Slot* slot = findSlot(slotName);
    if (slot == nullptr || duration <= 0 || alphaByte(slot->color.a) == opacity) return;
    // A second fade on the same slot would add its own step at each update, so the old one goes
    // first.
    stopSlotFadeTo(slotName);
    float target = opacity / 255.0f;
    // The rate is signed: from alpha 1 to opacity 51, which is 0.2, in 2 seconds gives -0.4 per
    // second.
    _fades.push_back({slot, (target - slot->color.a) / duration, target});
}

void QelSkeletonAnimation::stopSlotFadeTo(const char* slotName) {
    spine::Slot* slot = findSlot(slotName);
    std::erase_if(_fades, [slot](const SlotFade& fade) { return fade.slot == slot; });
}

void QelSkeletonAnimation::clearSlotFadeTo() {
    _fades.clear();
}

void QelSkeletonAnimation::updateFades(float dt) {
    if (dt <= 0) return;
    // Moves each fade one step and drops it once it arrives. The sign of the rate tells which side
    // of the target counts as reached, and an overshoot snaps to the target: 0.9 at 0.5 per second
    // for 0.4 seconds would be 1.1 and ends at 1.
    std::erase_if(_fades, [dt](const SlotFade& fade) {
        float alpha = fade.slot->color.a + fade.alphaPerSecond * dt;
        bool reached =
            fade.alphaPerSecond > 0 ? alpha >= fade.targetAlpha : alpha <= fade.targetAlpha;
        fade.slot->color.a = reached ? fade.targetAlpha : alpha;
        return reached;
    });
}
