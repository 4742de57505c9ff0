/*
 * Stores one attachment name per key for a single slot, next to the times kept by the base class.
 * The constructor fixes the number of frames, and setFrame then fills them in.
 */
#pragma once

#include <string>
#include <vector>

#include "spine/Timeline.h"

namespace spine {

// Which attachment a slot shows; an empty name shows none.
class AttachmentTimeline : public Timeline {
public:
    AttachmentTimeline(size_t frameCount, int slotIndex)
        : Timeline(frameCount), _slotIndex(slotIndex), _names(frameCount) {}

    TimelineType getType() const override { return TimelineType::Attachment; }
    int getPropertyId() const override { return propertyId(TimelineType::Attachment, _slotIndex); }
    bool isDiscrete() const override { return true; }
    int getSlotIndex() const { return _slotIndex; }
    void setFrame(size_t frame, float time, std::string name);
    const std::string& getFrameName(size_t frame) const { return _names[frame]; }
    // The attachment keyed at `time`; null before the first key.
    const std::string* nameAt(float time) const {
        // The pointer leads into `_names`, so it must not outlive the timeline.
        return beforeFirstFrame(time) ? nullptr : &_names[frameAt(time)];
    }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
               MixDirection direction) const override;

private:
    void show(Skeleton& skeleton, const std::string& name) const;

    int _slotIndex;
    // Indexed by frame without a bounds check, so callers must pass a frame below frameCount.
    std::vector<std::string> _names;
};

}  // namespace spine
