#pragma once

#include <vector>

namespace spine {

class Bone;
class IkConstraint;
class PathConstraint;
class Skin;
class VertexAttachment;
class Attachment;
class Skeleton;
class TransformConstraint;

// What a skeleton updates each frame, in order: a bone's world transform from its pose, or a
// constraint. Bones come after their parents and after every constraint that moves them or
// their ancestors; constraints come in their `order`, each after the bones it reads.
struct UpdateStep {
    Bone* bone = nullptr;
    IkConstraint* ik = nullptr;
    TransformConstraint* transform = nullptr;
    PathConstraint* path = nullptr;
};

class UpdateCache {
public:
    // Builds the steps for the skeleton's current skin and marks bones and constraints active.
    void build(Skeleton& skeleton);
    void run() const;

private:
    void sortBone(Bone& bone);
    void sortReset(const std::vector<Bone*>& bones);
    void sortIk(IkConstraint& constraint);
    void sortTransform(TransformConstraint& constraint);
    void sortPath(PathConstraint& constraint);
    // The bones a path attachment's vertices hang on (or the slot's bone).
    void sortPathBones(const Attachment* attachment, Bone& slotBone);
    void sortPathSkin(const Skin& skin, int slotIndex, Bone& slotBone);
    bool contains(const Bone& bone) const;
    bool& sorted(const Bone& bone);

    std::vector<UpdateStep> _steps;
    // Bones whose applied pose a constraint reads before their own step resets it.
    std::vector<Bone*> _resets;
    std::vector<char> _sorted;
    Skeleton* _skeleton = nullptr;
};

}  // namespace spine
