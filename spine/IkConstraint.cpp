/*
 * Binds IK settings to a skeleton's bones and runs the one-bone or two-bone solver on them.
 * Settings start from the setup pose and may be changed before apply() reads them.
 */
#include "spine/IkConstraint.h"

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/IkConstraintData.h"
#include "spine/IkSolver.h"
#include "spine/Skeleton.h"

namespace spine {

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : _data(data), _target(skeleton.getBones()[data.target->index].get()) {
    // List order matters: with two bones, the parent must come first for the solver.
    for (const BoneData* bone : data.bones)
        _bones.push_back(skeleton.getBones()[bone->index].get());
    setToSetupPose();
}

void IkConstraint::setToSetupPose() {
    mix = _data.mix;
    softness = _data.softness;
    bendDirection = _data.bendDirection;
    compress = _data.compress;
    stretch = _data.stretch;
}

void IkConstraint::apply() {
    float targetX = _target->getWorldX();
    float targetY = _target->getWorldY();
    // Any other number of bones leaves the pose unchanged.
    if (_bones.size() == 1) {
        ik::reachWithOne(*_bones[0], targetX, targetY, compress, stretch, _data.uniform, mix);
    } else if (_bones.size() == 2) {
        ik::reachWithTwo(*_bones[0], *_bones[1], targetX, targetY, bendDirection, stretch, softness,
                         mix);
    }
}

}  // namespace spine
