#include "spine/BoneVectorTimeline.h"

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/Skeleton.h"

namespace spine {

void BoneVectorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode) const {
    Bone& bone = *skeleton.getBones()[_boneIndex];
    const BonePose& setup = bone.getData().setup;
    float* x = &bone.pose.x;
    float* y = &bone.pose.y;
    float setupX = setup.x;
    float setupY = setup.y;
    if (_type == TimelineType::Scale) {
        x = &bone.pose.scaleX;
        y = &bone.pose.scaleY;
        setupX = setup.scaleX;
        setupY = setup.scaleY;
    } else if (_type == TimelineType::Shear) {
        x = &bone.pose.shearX;
        y = &bone.pose.shearY;
        setupX = setup.shearX;
        setupY = setup.shearY;
    }
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup) {
            *x = setupX;
            *y = setupY;
        }
        return;
    }
    float keyed[2];
    valuesAt(time, keyed);
    float targetX = _type == TimelineType::Scale ? setupX * keyed[0] : setupX + keyed[0];
    float targetY = _type == TimelineType::Scale ? setupY * keyed[1] : setupY + keyed[1];
    *x = blend(setupX, *x, targetX, alpha, mode);
    *y = blend(setupY, *y, targetY, alpha, mode);
}

}  // namespace spine
