// render-sound: renders one entry (effect, music loop or voice line) of a sound recipe.

#include "tools/contentkit/GeneratorMain.h"
#include "tools/contentkit/ToolArguments.h"
#include "tools/soundmaker/SoundRecipe.h"

int main(int argc, char** argv) {
    return content::runGenerator("render-sound", [&] {
        const content::ToolArguments args(argc, argv, {"recipe", "entry", "out"}, false);
        const content::SoundRecipe recipe(content::RecipeTree::parseFile(args.option("recipe")));
        recipe.render(args.option("entry"), args.option("out"));
    });
}
