/*
 * Reads the blocks from top to bottom in one pass, building each effect from defaults, then its
 * preset, then its own lines. A preset therefore has to stand above the blocks that name it.
 */
#include "tools/particlewriter/ParticleSource.h"

#include <map>

namespace content {

std::vector<ParticleSource::Entry> ParticleSource::read(const std::vector<RecipeNode>& nodes,
                                                        const Palette& palette) {
    std::map<std::string, ParticleEffect> presets;
    std::vector<Entry> entries;
    for (const RecipeNode& node : nodes) {
        const RecipeLine& header = node.line;
        if (header.word() != "preset" && header.word() != "effect") {
            header.fail("expected 'preset NAME' or 'effect PATH', got '" + header.word() + "'");
        }
        ParticleEffect effect;
        if (header.has("from")) {
            auto preset = presets.find(header.text("from"));
            if (preset == presets.end()) {
                header.fail("no preset named '" + header.text("from") + "' above this line");
            }
            // This is a copy, so the lines applied below leave the preset unchanged.
            effect = preset->second;
        }
        for (const RecipeNode& setting : node.children) {
            effect.apply(setting.line, palette);
        }
        if (header.word() == "preset") {
            // A preset may itself start from another one, and reusing a name replaces the earlier
            // preset.
            presets[header.positionalAt(0)] = effect;
        } else {
            // Only effects need a texture; a preset may leave it to them.
            if (effect.texture().empty()) {
                header.fail("effect has no texture");
            }
            entries.push_back({header.positionalAt(0), effect});
        }
    }
    return entries;
}

}  // namespace content
