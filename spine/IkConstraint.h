#pragma once

#include <vector>

namespace spine {

class Bone;
class Skeleton;
struct IkConstraintData;

// Turns one bone, or a parent and its child, so the chain points at / reaches the target.
// Works on the bones' applied pose, so the animated pose is kept for the next frame.
class IkConstraint {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);

    const IkConstraintData& getData() const { return _data; }
    const std::vector<Bone*>& getBones() const { return _bones; }
    Bone& getTarget() const { return *_target; }
    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }
    void setToSetupPose();
    // Expects current world transforms; updates those of the constrained bones.
    void apply();

    float mix = 1;
    float softness = 0;
    int bendDirection = 1;
    bool compress = false;
    bool stretch = false;

private:
    const IkConstraintData& _data;
    std::vector<Bone*> _bones;
    Bone* _target;
    bool _active = true;
};

}  // namespace spine
