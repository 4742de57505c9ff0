#pragma once

#include "spine/BonePose.h"

namespace spine {

struct BoneData;
class Skeleton;

// A bone of a skeleton instance. Animations set `pose`; constraints adjust `applied`, which
// the world transform is built from. World space is the skeleton's space (y up).
class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const BoneData& getData() const { return _data; }
    Skeleton& getSkeleton() const { return _skeleton; }
    Bone* getParent() const { return _parent; }

    void setToSetupPose();
    // World transform from `applied` and the parent's world transform, which must be current.
    void updateWorldTransform();

    // World matrix [a b; c d] and origin.
    float getA() const { return _a; }
    float getB() const { return _b; }
    float getC() const { return _c; }
    float getD() const { return _d; }
    float getWorldX() const { return _worldX; }
    float getWorldY() const { return _worldY; }
    // Direction of the bone's x axis in world space, degrees.
    float getWorldRotationX() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    void worldToLocal(float worldX, float worldY, float& localX, float& localY) const;
    void localToWorld(float localX, float localY, float& worldX, float& worldY) const;

    BonePose pose;
    BonePose applied;

private:
    void updateRoot();
    void updateChild(const Bone& parent);
    void setWorldMatrix(float a, float b, float c, float d);

    const BoneData& _data;
    Skeleton& _skeleton;
    Bone* _parent;
    float _a = 1;
    float _b = 0;
    float _c = 0;
    float _d = 1;
    float _worldX = 0;
    float _worldY = 0;
};

}  // namespace spine
