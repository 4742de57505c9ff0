#pragma once

#include "spine/CurveTimeline.h"

namespace spine {

// A bone's translation (added to setup), scale (multiplying setup) or shear (added to setup,
// degrees), keyed as (x, y) pairs.
class BoneVectorTimeline : public CurveTimeline {
public:
    // `type` is TimelineType::Translate, Scale or Shear.
    BoneVectorTimeline(TimelineType type, size_t frameCount, int boneIndex)
        : CurveTimeline(frameCount, 2), _type(type), _boneIndex(boneIndex) {}

    TimelineType getType() const override { return _type; }
    int getPropertyId() const override { return propertyId(_type, _boneIndex); }
    int getBoneIndex() const { return _boneIndex; }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
               MixDirection direction) const override;

private:
    TimelineType _type;
    int _boneIndex;
};

}  // namespace spine
