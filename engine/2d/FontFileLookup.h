#pragma once

#include <string>
#include <vector>

namespace engine {

// Finds fonts among the font files of given folders, for systems without fontconfig (the
// web, where the fonts come with the page's data). Files are read once, at the first lookup
// after the folders are set.
class FontFileLookup {
public:
    struct Match {
        std::string file;
        std::string family;  // as the font names itself
    };

    // Folders whose .ttf/.otf files take part, in order of preference.
    static void setFolders(std::vector<std::string> folders);
    // The font of `family` (any case), its regular style before others; the first font of
    // all when no font has that family; empty when there are no fonts.
    static Match find(const std::string& family);
    // The first font with a glyph for `code`; empty when none has.
    static std::string fileFor(char32_t code);
};

}  // namespace engine
