#pragma once

#include <string>
#include <vector>

namespace spine {

struct BoneData;

// Moves bones towards a target bone's transform (plus offsets), in world or local space,
// absolutely or adding to the bones' own transform.
struct TransformConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;
    std::vector<const BoneData*> bones;
    const BoneData* target = nullptr;
    float rotateMix = 1;
    float translateMix = 1;
    float scaleMix = 1;
    float shearMix = 1;
    float offsetRotation = 0;
    float offsetX = 0;
    float offsetY = 0;
    float offsetScaleX = 0;
    float offsetScaleY = 0;
    float offsetShearY = 0;
    bool relative = false;
    bool local = false;
};

}  // namespace spine
