#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/contentkit/RecipeTree.h"

namespace content {

// Drawing steps shared by many pictures of one recipe file. A fragment is a top-level entry
// whose steps may hold $key words; its own settings are the defaults:
//   fragment top.body fill=pink look=""
//     union fill=$fill $look
//       roundrect at=60,80 size=100,120 r=30
// A step `use top.body fill=mint look="pattern=dots"` stands for the fragment's steps with the
// keys filled in; fragments may use other fragments. `include FILE` (beside the recipe) reads
// the fragments of another file, so pictures and rigs can share them.
class RecipeFragments {
public:
    // Takes the "fragment" entries out of `entries`.
    static RecipeFragments takeFrom(std::vector<RecipeNode>& entries);

    // The steps with every `use` replaced, children included.
    std::vector<RecipeNode> expand(const std::vector<RecipeNode>& steps) const;

private:
    void take(std::vector<RecipeNode>& entries, int depth);
    std::vector<RecipeNode> expand(const std::vector<RecipeNode>& steps,
                                   const std::map<std::string, std::string>& keys, int depth) const;

    std::map<std::string, RecipeNode> fragments_;
};

}  // namespace content
