#pragma once

#include <vector>

#include "spine/BonePose.h"

namespace spine {

struct BoneData;
class Skeleton;

// A bone of a skeleton instance. Animations set `pose`; the world transform is built from
// `applied`, which starts as `pose` each frame and which constraints may change, so the
// animated pose is kept for the next frame. World space is the skeleton's space (y up).
class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const BoneData& getData() const { return _data; }
    Skeleton& getSkeleton() const { return _skeleton; }
    Bone* getParent() const { return _parent; }

    const std::vector<Bone*>& getChildren() const { return _children; }
    void addChild(Bone& child) { _children.push_back(&child); }

    void setToSetupPose();
    // World transform from `applied` and the parent's world transform, which must be current.
    void updateWorldTransform();
    // Takes `pose` as the applied pose and builds the world transform from it.
    void update();
    void updateWorldTransformWith(const BonePose& values);
    // Recovers `applied` from the world transform after a constraint changed the latter.
    void updateAppliedTransform();
    void resetApplied() {
        applied = pose;
        _appliedValid = true;
    }
    bool isAppliedValid() const { return _appliedValid; }
    void invalidateApplied() { _appliedValid = false; }
    // Bones that belong to a skin take part only while that skin is set.
    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }
    void setWorldMatrix(float a, float b, float c, float d);
    void setWorldPosition(float x, float y) {
        _worldX = x;
        _worldY = y;
    }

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

    const BoneData& _data;
    Skeleton& _skeleton;
    Bone* _parent;
    std::vector<Bone*> _children;
    bool _appliedValid = true;
    bool _active = true;
    float _a = 1;
    float _b = 0;
    float _c = 0;
    float _d = 1;
    float _worldX = 0;
    float _worldY = 0;
};

}  // namespace spine
