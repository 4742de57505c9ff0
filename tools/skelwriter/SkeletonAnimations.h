#pragma once

#include <rapidjson/document.h>

#include "tools/contentkit/RecipeTree.h"

namespace content {

// Writes the "animations" object of a Spine 3.8 skeleton from compact key lines:
//   animation aniIdle
//     rotate torso 0:0 1:3 2:0             time:angle
//     translate hip 0:0,0 1:0,4 2:0,0      time:x,y
//     scale head 0:1,1 1:1.05,1.05 2:1,1   time:x,y
//     attachment eyes 0:eyes 1.9:blink 2:eyes
//     color cheeks 0:ffffffff 1:ffffff80
// A key written "1:3~" eases in and out towards the next key; "1:3|" holds (stepped).
class SkeletonAnimations {
public:
    static rapidjson::Value write(const std::vector<const RecipeNode*>& animations,
                                  rapidjson::Document::AllocatorType& allocator);
};

}  // namespace content
