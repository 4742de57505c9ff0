/*
 * Has sox write each layer to its own file, then joins the layers and applies the master words in
 * one final run, whose output path is returned. Layers must exist before that run, so the master
 * words are only kept during the loop. A failing sox command leaves by exception.
 */
#include "tools/soundmaker/EffectRenderer.h"

#include <vector>

#include "tools/soundmaker/ProcessRunner.h"

namespace content {

namespace {

// Settings are kept apart from positional words, so a word with '=' would be missing from the
// command; it is refused instead.
std::vector<std::string> soxWords(const RecipeLine& line) {
    if (!line.settings().empty()) {
        line.fail("sox words have no '=': write them as they go on the sox command line");
    }
    return line.positional();
}

}  // namespace

std::string EffectRenderer::render(const RecipeNode& entry, WorkFolder& work) {
    std::vector<std::string> layers;
    std::vector<std::string> master;
    for (const RecipeNode& child : entry.children) {
        const RecipeLine& line = child.line;
        if (line.word() == "layer") {
            // Relies on a fresh path per call, or layers would overwrite one another.
            const std::string layer = work.file("layer.wav");
            // With -n there is no input file, so the layer's own words must make the sound. Equal
            // rates and channels let the layers be mixed.
            std::vector<std::string> command = {"sox", "-R", "-r", "44100", "-c", "1", "-n", layer};
            for (const std::string& word : soxWords(line)) {
                command.push_back(word);
            }
            ProcessRunner::run(command);
            layers.push_back(layer);
        } else if (line.word() == "master") {
            master = soxWords(line);
        } else {
            line.fail("a sound has 'layer' and 'master' lines, not '" + line.word() + "'");
        }
    }
    if (layers.empty()) {
        entry.line.fail("a sound needs at least one layer");
    }
    const std::string mix = work.file("mix.wav");
    std::vector<std::string> command = {"sox", "-R"};
    // sox needs at least two inputs for -m; a lone layer is simply passed through.
    if (layers.size() > 1) {
        command.push_back("-m");
    }
    // sox scales a mix by 1/n; with a little more headroom the master chain (reverb, echo)
    // cannot clip either. Mastering brings the peak back to its level.
    command.insert(command.end(), layers.begin(), layers.end());
    command.insert(command.end(), {mix, "gain", "-6"});
    command.insert(command.end(), master.begin(), master.end());
    ProcessRunner::run(command);
    return mix;
}

}  // namespace content
