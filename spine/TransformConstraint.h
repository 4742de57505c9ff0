#pragma once

#include <vector>

namespace spine {

class Bone;
class Skeleton;
struct TransformConstraintData;

// Pulls the constrained bones towards the target bone's transform by the four mixes.
class TransformConstraint {
public:
    TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton);

    const TransformConstraintData& getData() const { return _data; }
    const std::vector<Bone*>& getBones() const { return _bones; }
    Bone& getTarget() const { return *_target; }
    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }
    void setToSetupPose();
    void apply();

    float rotateMix = 1;
    float translateMix = 1;
    float scaleMix = 1;
    float shearMix = 1;

private:
    // The target's world matrix, the offset point in world space and the offsets in radians.
    struct WorldTarget {
        float a, b, c, d;
        float x, y;
        float offsetRotation, offsetShearY;
    };
    WorldTarget worldTarget() const;
    void applyAbsoluteWorld();
    void applyRelativeWorld();
    void applyAbsoluteLocal();
    void applyRelativeLocal();

    const TransformConstraintData& _data;
    std::vector<Bone*> _bones;
    Bone* _target;
    bool _active = true;
};

}  // namespace spine
