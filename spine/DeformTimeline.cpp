#include "spine/DeformTimeline.h"

#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "spine/VertexAttachment.h"

namespace spine {

DeformTimeline::DeformTimeline(size_t frameCount, int slotIndex, const VertexAttachment& attachment)
    : CurveTimeline(frameCount, 0),
      _slotIndex(slotIndex),
      _attachment(attachment),
      _frames(frameCount) {}

void DeformTimeline::setFrame(size_t frame, float time, std::vector<float> vertices) {
    setFrameTime(frame, time);
    _frames[frame] = std::move(vertices);
}

float DeformTimeline::setupValue(size_t index) const {
    return _attachment.isWeighted() ? 0.0f : _attachment.getVertices()[index];
}

void DeformTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode) const {
    Slot& slot = *skeleton.getSlots()[_slotIndex];
    const VertexAttachment* shown = slot.getVertexAttachment();
    if (!shown || shown->getDeformSource() != &_attachment) return;
    std::vector<float>& deform = slot.getDeform();
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup) deform.clear();
        return;
    }
    size_t length = _attachment.getDeformLength();
    size_t frame = frameAt(time);
    const std::vector<float>& from = _frames[frame];
    bool last = frame + 1 >= getFrameCount();
    const std::vector<float>& to = last ? from : _frames[frame + 1];
    float fraction = last ? 0.0f : easedFraction(frame, time);
    // A missing deform array stands for the setup pose.
    bool hadDeform = deform.size() == length;
    if (!hadDeform) deform.resize(length);
    for (size_t i = 0; i < length; ++i) {
        float target = from[i] + (to[i] - from[i]) * fraction;
        float current = hadDeform ? deform[i] : setupValue(i);
        deform[i] = blend(setupValue(i), current, target, alpha, mode);
    }
}

}  // namespace spine
