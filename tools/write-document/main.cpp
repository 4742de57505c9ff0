// write-document: writes every "document PATH" layout of the given files as scene JSON.

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/GeneratorMain.h"
#include "tools/contentkit/ToolArguments.h"
#include "tools/docwriter/DocumentWriter.h"

// Loads the palette once and shares one writer between all the files, then writes one output for
// each top-level entry.
int main(int argc, char** argv) {
    return content::runGenerator("write-document", [&] {
        const content::ToolArguments args(argc, argv, {"palette", "out"});
        const content::Palette palette = content::Palette::load(args.option("palette"));
        const content::DocumentWriter writer(palette);
        for (const std::string& file : args.files()) {
            for (const content::RecipeNode& entry : content::RecipeTree::parseFile(file)) {
                // Checked before the path is read, since the first positional is taken as an
                // output path only for a document entry.
                if (entry.line.word() != "document") {
                    entry.line.fail("expected 'document PATH ...'");
                }
                // Folders in the path are kept below the out option: "ui/menu.json" with out
                // "build" goes to "build/ui/menu.json".
                content::writeFile(args.option("out") + "/" + entry.line.positionalAt(0),
                                   writer.write(entry));
            }
        }
    });
}
