/*
 * Holds the keys of one IK constraint: the two eased values go to the CurveTimeline base, while
 * those that cannot be interpolated are kept here, one Switches per frame.
 */
#pragma once

#include <vector>

#include "spine/CurveTimeline.h"

namespace spine {

// An IK constraint's mix and softness (eased) and bend direction, compress and stretch
// (switched at each key).
class IkConstraintTimeline : public CurveTimeline {
public:
    struct Switches {
        int bendDirection = 1;
        bool compress = false;
        bool stretch = false;
    };

    IkConstraintTimeline(size_t frameCount, int constraintIndex)
        : CurveTimeline(frameCount, 2), _constraintIndex(constraintIndex), _switches(frameCount) {}

    TimelineType getType() const override { return TimelineType::IkConstraint; }
    int getPropertyId() const override {
        return propertyId(TimelineType::IkConstraint, _constraintIndex);
    }
    int getConstraintIndex() const { return _constraintIndex; }
    void setFrame(size_t frame, float time, float mix, float softness, const Switches& switches);
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
               MixDirection direction) const override;

private:
    int _constraintIndex;
    // Sized to frameCount by the constructor, so a frame index must stay below that count; frames
    // not yet set hold the defaults 1, false, false.
    std::vector<Switches> _switches;
};

}  // namespace spine
