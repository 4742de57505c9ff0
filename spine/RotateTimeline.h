#pragma once

#include "spine/CurveTimeline.h"

namespace spine {

// A bone's rotation, keyed in degrees relative to the setup rotation.
class RotateTimeline : public CurveTimeline {
public:
    RotateTimeline(size_t frameCount, int boneIndex)
        : CurveTimeline(frameCount, 1), _boneIndex(boneIndex) {}

    TimelineType getType() const override { return TimelineType::Rotate; }
    int getPropertyId() const override { return propertyId(TimelineType::Rotate, _boneIndex); }
    int getBoneIndex() const { return _boneIndex; }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
               MixDirection direction) const override;
    // The keyed rotation (relative to the setup rotation) at `time`, turning the short way
    // between keys; must not be called before the first key.
    float keyedAt(float time) const { return keyedAt(time, frameAt(time)); }
    bool isPastLastKey(size_t frame) const { return frame + 1 >= getFrameCount(); }
    size_t keyBefore(float time) const { return frameAt(time); }
    // The same for the key `frame` that `time` falls after.
    float keyedAt(float time, size_t frame) const;

private:
    int _boneIndex;
};

}  // namespace spine
