#include "spine/RotateTimeline.h"

#include <cmath>

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/Skeleton.h"

namespace spine {
namespace {

// The same angle in -180..180.
float wrapDegrees(float degrees) {
    return degrees - 360 * std::round(degrees / 360);
}

}  // namespace

void RotateTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode) const {
    Bone& bone = *skeleton.getBones()[_boneIndex];
    float setup = bone.getData().setup.rotation;
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup) bone.pose.rotation = setup;
        return;
    }
    float keyed = 0;
    valuesAt(time, &keyed);
    float target = setup + keyed;
    if (mode == MixBlend::Setup) {
        bone.pose.rotation = setup + (target - setup) * alpha;
        return;
    }
    // From an animated pose, turn the short way.
    float current = bone.pose.rotation;
    bone.pose.rotation = current + wrapDegrees(target - current) * alpha;
}

void RotateTimeline::takeShortestPaths() {
    for (size_t frame = 1; frame < getFrameCount(); ++frame) {
        float previous = getFrameValues(frame - 1)[0];
        float angle = previous + wrapDegrees(getFrameValues(frame)[0] - previous);
        setFrame(frame, getFrameTime(frame), &angle);
    }
}

}  // namespace spine
