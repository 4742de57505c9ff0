// write-particles: writes the property list of every effect in the given source files.
#include <filesystem>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/GeneratorMain.h"
#include "tools/contentkit/ToolArguments.h"
#include "tools/particlewriter/ParticlePlistWriter.h"
#include "tools/particlewriter/ParticleSource.h"

// Each source file is parsed and read into a full set of effects before the first of them is
// written, and the palette is shared by all files.
int main(int argc, char** argv) {
    return content::runGenerator("write-particles", [&] {
        const content::ToolArguments args(argc, argv, {"palette", "out"});
        const content::Palette palette = content::Palette::load(args.option("palette"));
        for (const std::string& file : args.files()) {
            const auto nodes = content::RecipeTree::parseFile(file);
            for (const auto& entry : content::ParticleSource::read(nodes, palette)) {
                // The effect is named after its file without folder or last extension, so
                // "fx/fire.plist" gives "fire", while the output path below keeps the folder.
                // Equal file names in two folders therefore give equal effect names.
                const std::string name = std::filesystem::path(entry.path).stem().string();
                content::writeFile(args.option("out") + "/" + entry.path,
                                   content::ParticlePlistWriter::write(entry.effect, name));
            }
        }
    });
}
