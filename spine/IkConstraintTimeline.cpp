#include "spine/IkConstraintTimeline.h"

#include "spine/IkConstraint.h"
#include "spine/IkConstraintData.h"
#include "spine/Skeleton.h"

namespace spine {

void IkConstraintTimeline::setFrame(size_t frame, float time, float mix, float softness,
                                    const Switches& switches) {
    const float values[2] = {mix, softness};
    CurveTimeline::setFrame(frame, time, values);
    _switches[frame] = switches;
}

void IkConstraintTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode) const {
    IkConstraint& constraint = *skeleton.getIkConstraints()[_constraintIndex];
    const IkConstraintData& data = constraint.getData();
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup) constraint.setToSetupPose();
        return;
    }
    float keyed[2];
    valuesAt(time, keyed);
    constraint.mix = blend(data.mix, constraint.mix, keyed[0], alpha, mode);
    constraint.softness = blend(data.softness, constraint.softness, keyed[1], alpha, mode);
    const Switches& switches = _switches[frameAt(time)];
    constraint.bendDirection = switches.bendDirection;
    constraint.compress = switches.compress;
    constraint.stretch = switches.stretch;
}

}  // namespace spine
