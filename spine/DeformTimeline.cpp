/*
 * Animates the vertices of one attachment in one slot by writing the slot's deform array. Key
 * times and curves come from the base class, while the vertex arrays are kept here per frame.
 * apply() acts only while the slot shows an attachment whose deform source is this timeline's, and
 * blends vertex by vertex between the setup, current and keyed values.
 */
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

// Each frame needs at least getDeformLength() floats, since apply() indexes that many without
// checking.
void DeformTimeline::setFrame(size_t frame, float time, std::vector<float> vertices) {
    setFrameTime(frame, time);
    _frames[frame] = std::move(vertices);
}

float DeformTimeline::setupValue(size_t index) const {
    return _attachment.isWeighted() ? 0.0f : _attachment.getVertices()[index];
}

void DeformTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
                           MixDirection) const {
    Slot& slot = *skeleton.getSlots()[_slotIndex];
    if (!slot.getBone().isActive()) return;
    const VertexAttachment* shown = slot.getVertexAttachment();
    if (!shown || shown->getDeformSource() != &_attachment) return;
    std::vector<float>& deform = slot.getDeform();
    // A missing deform array stands for the setup pose.
    if (deform.empty()) mode = MixBlend::Setup;
    size_t length = _attachment.getDeformLength();
    bool weighted = _attachment.isWeighted();
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup || (mode == MixBlend::First && alpha == 1)) {
            // An empty array means the setup pose, so clearing is a full reset.
            deform.clear();
        } else if (mode == MixBlend::First) {
            deform.resize(length, 0.0f);
            for (size_t i = 0; i < length; ++i) {
                deform[i] += weighted ? -deform[i] * alpha : (setupValue(i) - deform[i]) * alpha;
            }
        }
        return;
    }
    // Zeros added to an empty array never show in the result, because mode is then Setup, which
    // does not read the old values.
    deform.resize(length, 0.0f);
    size_t frame = frameAt(time);
    const std::vector<float>& from = _frames[frame];
    bool last = frame + 1 >= getFrameCount();
    const std::vector<float>& to = last ? from : _frames[frame + 1];
    float fraction = last ? 0.0f : easedFraction(frame, time);
    for (size_t i = 0; i < length; ++i) {
        float keyed = from[i] + (to[i] - from[i]) * fraction;
        // Weighted deforms are offsets from the setup positions, so their setup value is 0.
        float setup = weighted ? 0.0f : setupValue(i);
        if (alpha == 1 && mode != MixBlend::Add) {
            deform[i] = keyed;
            continue;
        }
        switch (mode) {
            case MixBlend::Setup:
                deform[i] = setup + (keyed - setup) * alpha;
                break;
            case MixBlend::First:
            case MixBlend::Replace:
                deform[i] += (keyed - deform[i]) * alpha;
                break;
            case MixBlend::Add:
                // With setup 10, keyed 14 and alpha 0.5, this adds 2 to the current value.
                deform[i] += (keyed - setup) * alpha;
                break;
        }
    }
}

}  // namespace spine
