#pragma once

#include <string>
#include <vector>

namespace spine {

struct BoneData;

// Rotates one bone, or a parent and child pair, so the chain's end reaches the target bone.
struct IkConstraintData {
    std::string name;
    int order = 0;
    // Only active while a skin that lists the constraint is set.
    bool skinRequired = false;
    std::vector<const BoneData*> bones;
    const BoneData* target = nullptr;
    float mix = 1;
    // Distance before full reach where a two-bone chain starts to slow down.
    float softness = 0;
    // +1 bends the two-bone chain counter-clockwise, -1 clockwise.
    int bendDirection = 1;
    // A one-bone chain scales along its length to reach the target (stretch) or to not
    // overshoot it (compress); `uniform` scales its width too.
    bool compress = false;
    bool stretch = false;
    bool uniform = false;
};

}  // namespace spine
