/*
 * Blends a transform constraint's four mixes towards the values keyed at a time. An inactive
 * constraint is left alone.
 */
#include "spine/TransformConstraintTimeline.h"

#include "spine/Skeleton.h"
#include "spine/TransformConstraintData.h"

namespace spine {

void TransformConstraintTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
                                        MixDirection) const {
    TransformConstraint& constraint = *skeleton.getTransformConstraints()[_constraintIndex];
    if (!constraint.isActive()) return;
    const TransformConstraintData& data = constraint.getData();
    float* mixes[4] = {&constraint.rotateMix, &constraint.translateMix, &constraint.scaleMix,
                       &constraint.shearMix};
    const float setup[4] = {data.rotateMix, data.translateMix, data.scaleMix, data.shearMix};
    if (beforeFirstFrame(time)) {
        // Setup ignores alpha and restores the setup mixes in full, First moves only alpha of the
        // way back, and other modes change nothing.
        if (mode == MixBlend::Setup) {
            for (int i = 0; i < 4; ++i) *mixes[i] = setup[i];
        } else if (mode == MixBlend::First) {
            for (int i = 0; i < 4; ++i) *mixes[i] += (setup[i] - *mixes[i]) * alpha;
        }
        return;
    }
    float keyed[4];
    valuesAt(time, keyed);
    for (int i = 0; i < 4; ++i) {
        // Setup blends from the setup mix, other modes from the current one: base 1, keyed 0.5 and
        // alpha 0.5 give 0.75.
        float base = mode == MixBlend::Setup ? setup[i] : *mixes[i];
        *mixes[i] = base + (keyed[i] - base) * alpha;
    }
}

}  // namespace spine
