/*
 * Animates an IK constraint's mix and softness, which are eased between keys, and its bend
 * direction, compress and stretch switches, which jump from key to key. apply() writes to the
 * constraint's settings only; the bones move when the constraint itself is applied. Inactive
 * constraints are skipped.
 */
#include "spine/IkConstraintTimeline.h"

#include "spine/IkConstraint.h"
#include "spine/IkConstraintData.h"
#include "spine/Skeleton.h"

namespace spine {

void IkConstraintTimeline::setFrame(size_t frame, float time, float mix, float softness,
                                    const Switches& switches) {
    // The order must match keyed[] in apply(): mix first, then softness.
    const float values[2] = {mix, softness};
    CurveTimeline::setFrame(frame, time, values);
    _switches[frame] = switches;
}

void IkConstraintTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
                                 MixDirection direction) const {
    IkConstraint& constraint = *skeleton.getIkConstraints()[_constraintIndex];
    if (!constraint.isActive()) return;
    const IkConstraintData& data = constraint.getData();
    auto switchTo = [&constraint](int bendDirection, bool compress, bool stretch) {
        constraint.bendDirection = bendDirection;
        constraint.compress = compress;
        constraint.stretch = stretch;
    };
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup) {
            constraint.setToSetupPose();
        } else if (mode == MixBlend::First) {
            constraint.mix += (data.mix - constraint.mix) * alpha;
            constraint.softness += (data.softness - constraint.softness) * alpha;
            // Switches cannot be blended, so they return to setup at once, even at a small alpha.
            switchTo(data.bendDirection, data.compress, data.stretch);
        }
        return;
    }
    float keyed[2];
    valuesAt(time, keyed);
    // These come from the frame at the current time, with no look at the next one.
    const Switches& switches = _switches[frameAt(time)];
    if (mode == MixBlend::Setup) {
        constraint.mix = data.mix + (keyed[0] - data.mix) * alpha;
        constraint.softness = data.softness + (keyed[1] - data.softness) * alpha;
        // Mixing out returns the switches to the setup pose.
        if (direction == MixDirection::Out) {
            switchTo(data.bendDirection, data.compress, data.stretch);
        } else {
            switchTo(switches.bendDirection, switches.compress, switches.stretch);
        }
        return;
    }
    // First, Replace and Add all move from the current value: mix 1 towards 0 at alpha 0.25 gives
    // 0.75.
    constraint.mix += (keyed[0] - constraint.mix) * alpha;
    constraint.softness += (keyed[1] - constraint.softness) * alpha;
    // Outside Setup mode, mixing out leaves the switches as they stand.
    if (direction == MixDirection::In) {
        switchTo(switches.bendDirection, switches.compress, switches.stretch);
    }
}

}  // namespace spine
