#include "spine/BoneVectorTimeline.h"

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/Skeleton.h"

namespace spine {

namespace {

// The pair of pose values a timeline kind drives, with their setup values.
struct Channel {
    float& x;
    float& y;
    float setupX;
    float setupY;
};

Channel channelOf(TimelineType type, BonePose& pose, const BonePose& setup) {
    switch (type) {
        case TimelineType::Scale:
            return {pose.scaleX, pose.scaleY, setup.scaleX, setup.scaleY};
        case TimelineType::Shear:
            return {pose.shearX, pose.shearY, setup.shearX, setup.shearY};
        default:
            return {pose.x, pose.y, setup.x, setup.y};
    }
}

}  // namespace

void BoneVectorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode) const {
    Bone& bone = *skeleton.getBones()[_boneIndex];
    Channel channel = channelOf(_type, bone.pose, bone.getData().setup);
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup) {
            channel.x = channel.setupX;
            channel.y = channel.setupY;
        }
        return;
    }
    float keyed[2];
    valuesAt(time, keyed);
    // Scale keys multiply the setup scale; translate and shear keys add to the setup.
    bool multiplies = _type == TimelineType::Scale;
    float targetX = multiplies ? channel.setupX * keyed[0] : channel.setupX + keyed[0];
    float targetY = multiplies ? channel.setupY * keyed[1] : channel.setupY + keyed[1];
    channel.x = blend(channel.setupX, channel.x, targetX, alpha, mode);
    channel.y = blend(channel.setupY, channel.y, targetY, alpha, mode);
}

}  // namespace spine
