#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/contentkit/Colour.h"
#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeTree.h"

namespace content {

// A source file of bitmap fonts. Each "bmfont PATH.fnt" names a TrueType file and a pixel
// size; the other lines are optional:
//   bmfont fonts/demo.fnt
//     font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
//     size 40
//     fill white
//     outline pink.deep width=3
//     padding 1
//     characters "0123456789"
// Without "characters" the font holds printable ASCII and the accented letters the texts use.
// Relative font paths are read from the source's folder.
class BMFontSource {
public:
    struct Entry {
        std::string path;
        // Where the entry starts, for messages about it.
        std::string place;
        std::string fontFile;
        int pixelSize = 0;
        std::vector<char32_t> characters;
        Colour fill;
        Colour outline;
        double outlineWidth = 0.0;
        // Clear pixels around every glyph on the page, so filtering never picks up a neighbour.
        int padding = 1;
        // Clear pixels along the page edges.
        int margin = 2;
    };

    static std::vector<Entry> read(const std::vector<RecipeNode>& nodes, const Palette& palette,
                                   const std::filesystem::path& sourceFolder);
};

}  // namespace content
