/*
 * Keys one aspect of a path constraint, chosen by kind, and reports a separate property id for
 * each aspect so they can be told apart.
 */
#pragma once

#include "spine/CurveTimeline.h"

namespace spine {

// A path constraint's position, spacing, or rotate and translate mixes.
class PathConstraintTimeline : public CurveTimeline {
public:
    enum class Kind { Position, Spacing, Mix };

    PathConstraintTimeline(Kind kind, size_t frameCount, int constraintIndex)
        : CurveTimeline(frameCount, kind == Kind::Mix ? 2 : 1),
          _kind(kind),
          _constraintIndex(constraintIndex) {}

    TimelineType getType() const override { return TimelineType::PathConstraint; }
    int getPropertyId() const override {
        // Each constraint has four ids to itself: Mix on constraint 2 gives 2 * 4 + 2 = 10, below
        // the 12 where constraint 3 starts.
        return propertyId(TimelineType::PathConstraint,
                          _constraintIndex * 4 + static_cast<int>(_kind));
    }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
               MixDirection direction) const override;

private:
    Kind _kind;
    int _constraintIndex;
};

}  // namespace spine
