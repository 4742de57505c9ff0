/*
 * Lists and renders the entries of a parsed recipe. Both walks take the top-level nodes in file
 * order: a sound or music node is itself an entry, while a speaker node holds the voice and its
 * child lines are the entries. Rendering picks the renderer by that kind, and the raw result then
 * goes through SoundMaster::finish.
 */
#include "tools/soundmaker/SoundRecipe.h"

#include <stdexcept>

#include "tools/soundmaker/EffectRenderer.h"
#include "tools/soundmaker/MusicComposer.h"
#include "tools/soundmaker/MusicRenderer.h"
#include "tools/soundmaker/SoundMaster.h"
#include "tools/soundmaker/VoiceRenderer.h"

namespace content {

std::vector<std::string> SoundRecipe::entries() const {
    std::vector<std::string> paths;
    for (const RecipeNode& node : nodes_) {
        const std::string& word = node.line.word();
        if (word == "sound" || word == "music") {
            paths.push_back(node.line.positionalAt(0));
        } else if (word == "speaker") {
            for (const RecipeNode& line : node.children) {
                if (line.line.word() != "line") {
                    line.line.fail("a speaker holds 'line PATH \"text\"' entries");
                }
                paths.push_back(line.line.positionalAt(0));
            }
        } else {
            node.line.fail("expected 'sound', 'music' or 'speaker', got '" + word + "'");
        }
    }
    return paths;
}

// The first match wins, so a later entry with the same path is not rendered. The WorkFolder lives
// until the call ends, by return or exception, so raw files outlast the encoding that reads them.
void SoundRecipe::render(const std::string& entry, const std::string& output) const {
    WorkFolder work;
    for (const RecipeNode& node : nodes_) {
        const RecipeLine& header = node.line;
        // Fresh options for each node keep one header's bitrate from reaching the next. A
        // speaker's bitrate applies to all its lines.
        SoundMaster::Options options;
        options.bitrate = static_cast<int>(header.number("bitrate", 96));
        if ((header.word() == "sound" || header.word() == "music") &&
            header.positionalAt(0) == entry) {
            const std::string raw = header.word() == "sound"
                                        ? EffectRenderer::render(node, work)
                                        : MusicRenderer(work).render(MusicComposer::compose(node));
            SoundMaster::finish(raw, output, options, work);
            return;
        }
        if (header.word() != "speaker") {
            continue;
        }
        for (const RecipeNode& line : node.children) {
            if (line.line.positionalAt(0) == entry) {
                SoundMaster::finish(VoiceRenderer::render(header, line.line, work), output, options,
                                    work);
                return;
            }
        }
    }
    throw std::runtime_error("no entry '" + entry + "' in the sound recipe");
}

}  // namespace content
