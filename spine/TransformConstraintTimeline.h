/*
 * Keys the mixes of one transform constraint, found in the skeleton by its index when the timeline
 * is applied.
 */
#pragma once

#include "spine/CurveTimeline.h"

namespace spine {

// A transform constraint's four mixes: rotate, translate, scale, shear.
class TransformConstraintTimeline : public CurveTimeline {
public:
    // Four values per frame, matching the four floats apply() reads back; the index must be valid
    // in the skeleton's transform constraint list.
    TransformConstraintTimeline(size_t frameCount, int constraintIndex)
        : CurveTimeline(frameCount, 4), _constraintIndex(constraintIndex) {}

    TimelineType getType() const override { return TimelineType::TransformConstraint; }
    int getPropertyId() const override {
        return propertyId(TimelineType::TransformConstraint, _constraintIndex);
    }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
               MixDirection direction) const override;

private:
    int _constraintIndex;
};

}  // namespace spine
