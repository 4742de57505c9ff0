// render-sound: renders one entry (effect, music loop or voice line) of a sound recipe.
#include <cstdio>
#include <exception>

#include "tools/contentkit/ToolArguments.h"
#include "tools/soundmaker/SoundRecipe.h"

int main(int argc, char** argv) {
    try {
        const content::ToolArguments args(argc, argv, {"recipe", "entry", "out"}, false);
        const content::SoundRecipe recipe(content::RecipeTree::parseFile(args.option("recipe")));
        recipe.render(args.option("entry"), args.option("out"));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "render-sound: %s\n", error.what());
        return 1;
    }
}
