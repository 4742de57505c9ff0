#pragma once

#include <string>
#include <vector>

#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/particlewriter/ParticleEffect.h"

namespace content {

// A source file of particle effects. "preset NAME" blocks hold shared settings; each
// "effect PATH [from=PRESET]" starts from its preset and adds its own lines:
//   preset burst
//     duration 0.3
//   effect particles/star.plist from=burst
//     texture tex_star.png
//     startColor gold 1
class ParticleSource {
public:
    struct Entry {
        std::string path;
        ParticleEffect effect;
    };

    static std::vector<Entry> read(const std::vector<RecipeNode>& nodes, const Palette& palette);
};

}  // namespace content
