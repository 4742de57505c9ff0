#pragma once

#include <string>
#include <vector>

namespace content {

// Writes the BMFont text description (".fnt") of a one-page font: characters in code-point
// order, kerning pairs in pair order, so the same font gives the same bytes.
class FntWriter {
public:
    struct Char {
        char32_t id = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int xOffset = 0;
        int yOffset = 0;
        int xAdvance = 0;
    };
    struct Kerning {
        char32_t first = 0;
        char32_t second = 0;
        int amount = 0;
    };
    struct Font {
        std::string face;
        int size = 0;
        int outline = 0;
        int spacing = 0;
        int lineHeight = 0;
        int base = 0;
        int pageWidth = 0;
        int pageHeight = 0;
        std::string pageFile;
        std::vector<Char> chars;
        std::vector<Kerning> kernings;
    };

    static std::string write(const Font& font);
};

}  // namespace content
