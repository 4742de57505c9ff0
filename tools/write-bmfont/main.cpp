// write-bmfont: writes the .fnt description and page picture of every font in the given sources.
#include <filesystem>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/GeneratorMain.h"
#include "tools/contentkit/ToolArguments.h"
#include "tools/write-bmfont/BMFontBuilder.h"
#include "tools/write-bmfont/BMFontSource.h"

int main(int argc, char** argv) {
    return content::runGenerator("write-bmfont", [&] {
        const content::ToolArguments args(argc, argv, {"palette", "out"});
        const content::Palette palette = content::Palette::load(args.option("palette"));
        for (const std::string& file : args.files()) {
            const auto nodes = content::RecipeTree::parseFile(file);
            const std::filesystem::path folder = std::filesystem::path(file).parent_path();
            for (const auto& entry : content::BMFontSource::read(nodes, palette, folder)) {
                const std::filesystem::path fnt =
                    std::filesystem::path(args.option("out")) / entry.path;
                // The page sits next to its description, which names it by file name only.
                const std::string pageFile = fnt.stem().string() + ".png";
                const content::BMFontBuilder::Output output =
                    content::BMFontBuilder::build(entry, palette, pageFile);
                content::writeFile(fnt.string(), output.fnt);
                content::writeFile((fnt.parent_path() / pageFile).string(), output.page);
            }
        }
    });
}
