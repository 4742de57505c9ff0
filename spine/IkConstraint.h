#pragma once

#include <vector>

namespace spine {

class Bone;
class Skeleton;
struct IkConstraintData;

// Turns one bone, or a parent and its child, so the chain points at / reaches the target.
// Works on the bones' applied rotation, so the animated pose is kept for the next frame.
class IkConstraint {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);

    const IkConstraintData& getData() const { return _data; }
    const std::vector<Bone*>& getBones() const { return _bones; }
    Bone& getTarget() const { return *_target; }
    void setToSetupPose();
    // Expects current world transforms; updates those of the constrained bones.
    void apply();

    float mix = 1;
    float softness = 0;
    int bendDirection = 1;

private:
    void applyOne(Bone& bone, float targetX, float targetY);
    void applyTwo(Bone& parent, Bone& child, float targetX, float targetY);

    const IkConstraintData& _data;
    std::vector<Bone*> _bones;
    Bone* _target;
};

}  // namespace spine
