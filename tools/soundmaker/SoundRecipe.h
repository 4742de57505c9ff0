#pragma once

#include <string>
#include <vector>

#include "tools/contentkit/RecipeTree.h"
#include "tools/soundmaker/WorkFolder.h"

namespace content {

// A sound source file holding any mix of "sound" effects, "music" loops and "speaker"
// blocks of voice "line"s, each entry named by its output path.
class SoundRecipe {
public:
    explicit SoundRecipe(std::vector<RecipeNode> nodes) : nodes_(std::move(nodes)) {}

    // Renders the entry whose path is `entry` and writes the finished file to `output`.
    void render(const std::string& entry, const std::string& output) const;
    // Every entry's path, in file order.
    std::vector<std::string> entries() const;

private:
    std::vector<RecipeNode> nodes_;
};

}  // namespace content
