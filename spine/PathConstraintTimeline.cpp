/*
 * Blends keyed values into the live fields of one path constraint. The kind selects one or two
 * fields with their setup values, and a shared loop then treats them alike. Before the first key
 * the setup values decide the result; from then on alpha mixes in the keyed ones.
 */
#include "spine/PathConstraintTimeline.h"

#include "spine/PathConstraint.h"
#include "spine/PathConstraintData.h"
#include "spine/Skeleton.h"

namespace spine {

void PathConstraintTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
                                   MixDirection) const {
    PathConstraint& constraint = *skeleton.getPathConstraints()[_constraintIndex];
    if (!constraint.isActive()) return;
    const PathConstraintData& data = constraint.getData();
    // The second entry stays null for one-value kinds; the value count of 1 keeps the loops away
    // from it.
    float* values[2] = {nullptr, nullptr};
    float setup[2] = {0, 0};
    switch (_kind) {
        case Kind::Position:
            values[0] = &constraint.position;
            setup[0] = data.position;
            break;
        case Kind::Spacing:
            values[0] = &constraint.spacing;
            setup[0] = data.spacing;
            break;
        case Kind::Mix:
            values[0] = &constraint.rotateMix;
            values[1] = &constraint.translateMix;
            setup[0] = data.rotateMix;
            setup[1] = data.translateMix;
            break;
    }
    size_t count = getValuesPerFrame();
    if (beforeFirstFrame(time)) {
        for (size_t i = 0; i < count; ++i) {
            // Setup ignores alpha, First eases towards setup by alpha, and other modes leave the
            // field alone.
            if (mode == MixBlend::Setup) {
                *values[i] = setup[i];
            } else if (mode == MixBlend::First) {
                *values[i] += (setup[i] - *values[i]) * alpha;
            }
        }
        return;
    }
    float keyed[2];
    valuesAt(time, keyed);
    for (size_t i = 0; i < count; ++i) {
        // In Setup mode, a setup value of 0.2, a key of 0.6 and alpha 0.5 give 0.4.
        float base = mode == MixBlend::Setup ? setup[i] : *values[i];
        *values[i] = base + (keyed[i] - base) * alpha;
    }
}

}  // namespace spine
