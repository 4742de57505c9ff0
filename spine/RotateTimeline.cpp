/*
 * Applies a keyed rotation, stored relative to setup, to one bone. keyedAt interpolates between
 * two keys, and apply then mixes the result into the bone's pose according to the blend mode.
 * Differences between angles are wrapped so that blends take the short way round.
 */
#include "spine/RotateTimeline.h"

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/Skeleton.h"

namespace spine {

float RotateTimeline::keyedAt(float time, size_t frame) const {
    float from = getFrameValues(frame)[0];
    if (frame + 1 >= getFrameCount()) return from;
    // From 170 to -170 the raw difference of -340 wraps to 20, so halfway gives 180 instead of 0.
    float turn = wrapDegrees(getFrameValues(frame + 1)[0] - from);
    return from + turn * easedFraction(frame, time);
}

void RotateTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
                           MixDirection) const {
    Bone& bone = *skeleton.getBones()[_boneIndex];
    if (!bone.isActive()) return;
    float setup = bone.getData().setup.rotation;
    float& rotation = bone.pose.rotation;
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup) {
            rotation = setup;
        } else if (mode == MixBlend::First) {
            rotation += wrapDegrees(setup - rotation) * alpha;
        }
        return;
    }
    size_t frame = frameAt(time);
    float keyed = keyedAt(time, frame);
    bool last = isPastLastKey(frame);
    switch (mode) {
        case MixBlend::Setup:
            // A last key of 450 at alpha 0.5 adds 225; wrapped to 90 it would add only 45.
            rotation = setup + (last ? keyed : wrapDegrees(keyed)) * alpha;
            return;
        case MixBlend::First:
        case MixBlend::Replace:
            // Keys are relative to setup, so setup is added before measuring the turn from the
            // current rotation.
            rotation += wrapDegrees(keyed + setup - rotation) * alpha;
            return;
        case MixBlend::Add:
            // Past the last key an additive turn is taken as keyed, whole turns included.
            rotation += (last ? keyed : wrapDegrees(keyed)) * alpha;
            return;
    }
}

}  // namespace spine
