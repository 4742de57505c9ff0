#pragma once

#include <string>
#include <vector>

#include "tools/contentkit/RecipeLine.h"

namespace content {

// An indented recipe file: each line is a node, deeper-indented lines below it are its
// children. '#' starts a comment line; blank lines are skipped. Every source format of
// the content (pictures, documents, rigs, particles, sounds, voices) is such a tree.
struct RecipeNode {
    RecipeLine line;
    std::vector<RecipeNode> children;
};

class RecipeTree {
public:
    static std::vector<RecipeNode> parseFile(const std::string& path);
    static std::vector<RecipeNode> parseText(const std::string& text, const std::string& name);
};

}  // namespace content
