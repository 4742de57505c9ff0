// write-skeleton: writes every "skeleton PATH.json" rig of the given files as a Spine
// skeleton with PATH.atlas and PATH.png beside it.
#include <filesystem>
#include <vector>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/GeneratorMain.h"
#include "tools/contentkit/RecipeFragments.h"
#include "tools/contentkit/ToolArguments.h"
#include "tools/skelwriter/SkeletonWriter.h"

// Each entry becomes three files that share one stem. The palette, font and writer are set up once
// and serve every source file.
int main(int argc, char** argv) {
    return content::runGenerator("write-skeleton", [&] {
        const content::ToolArguments args(argc, argv, {"palette", "font", "out"});
        const content::Palette palette = content::Palette::load(args.option("palette"));
        const content::TextPainter text(args.option("font"));
        const content::SkeletonWriter writer(palette, text);
        for (const std::string& file : args.files()) {
            std::vector<content::RecipeNode> entries = content::RecipeTree::parseFile(file);
            // Gathered from the whole file before the loop, because expanding any entry needs the
            // complete set.
            const content::RecipeFragments fragments = content::RecipeFragments::takeFrom(entries);
            for (content::RecipeNode& entry : entries) {
                // The writer reads the entry itself, so its children have to be replaced before
                // write is called.
                entry.children = fragments.expand(entry.children);
                const std::string path = entry.line.positionalAt(0);
                const std::filesystem::path json(path);
                // The extension is compared exactly, so "hero.JSON" is refused as well as a path
                // with none.
                if (entry.line.word() != "skeleton" || json.extension() != ".json") {
                    entry.line.fail("expected 'skeleton PATH.json ...'");
                }
                // With out "build", "rigs/hero.json" gives the stem "build/rigs/hero", to which
                // each file adds its own extension.
                const std::string stem = args.option("out") + "/" + json.parent_path().string() +
                                         "/" + json.stem().string();
                // The page is passed by bare file name, "hero.png", which matches the picture
                // written beside the other two.
                const auto files = writer.write(entry, json.stem().string() + ".png");
                content::writeFile(stem + ".json", files.json);
                content::writeFile(stem + ".atlas", files.atlas);
                content::writeFile(stem + ".png", files.page);
            }
        }
    });
}
