#pragma once

#include <vector>

#include "spine/CurveTimeline.h"

namespace spine {

class VertexAttachment;

// Vertex positions of a mesh or bounding box in one slot. Frames hold the full deform array
// (see VertexAttachment): positions for unweighted vertices, offsets for weighted ones.
class DeformTimeline : public CurveTimeline {
public:
    DeformTimeline(size_t frameCount, int slotIndex, const VertexAttachment& attachment);

    TimelineType getType() const override { return TimelineType::Deform; }
    int getPropertyId() const override { return propertyId(TimelineType::Deform, _slotIndex); }
    int getSlotIndex() const { return _slotIndex; }
    const VertexAttachment& getAttachment() const { return _attachment; }
    void setFrame(size_t frame, float time, std::vector<float> vertices);
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
               MixDirection direction) const override;

private:
    // The deform array of the setup pose.
    float setupValue(size_t index) const;

    int _slotIndex;
    const VertexAttachment& _attachment;
    std::vector<std::vector<float>> _frames;
};

}  // namespace spine
