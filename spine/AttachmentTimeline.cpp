/*
 * Switches a slot's attachment by key: apply settles on the keyed name or the setup name, and show
 * resolves it through the skeleton.
 */
#include "spine/AttachmentTimeline.h"

#include "spine/Bone.h"
#include "spine/Skeleton.h"
#include "spine/SlotData.h"

namespace spine {

void AttachmentTimeline::setFrame(size_t frame, float time, std::string name) {
    setFrameTime(frame, time);
    _names[frame] = std::move(name);
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float, MixBlend mode,
                               MixDirection direction) const {
    const Slot& slot = *skeleton.getSlots()[_slotIndex];
    if (!slot.getBone().isActive()) return;
    const std::string& setupName = slot.getData().attachmentName;
    // Mixing out in setup mode ignores the keys and returns to the setup attachment, whatever the
    // time.
    if (direction == MixDirection::Out && mode == MixBlend::Setup) {
        show(skeleton, setupName);
        return;
    }
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup || mode == MixBlend::First) show(skeleton, setupName);
        return;
    }
    show(skeleton, _names[frameAt(time)]);
}

void AttachmentTimeline::show(Skeleton& skeleton, const std::string& name) const {
    Slot& slot = *skeleton.getSlots()[_slotIndex];
    // An empty name clears the slot without a lookup.
    slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(_slotIndex, name));
}

}  // namespace spine
