#pragma once

#include <cairo.h>

#include <string>

#include "tools/contentkit/ShapePath.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace content {

// A TrueType face at one pixel size, measured for glyphs drawn with an outline around them.
// The glyph shapes come from FreeType unhinted, as paths for the house painters.
class OutlinedFont {
public:
    // A glyph's box holds its outline and a pixel of anti-aliasing on every side. left and top
    // place the box's corner from the pen on the baseline (top is negative above it).
    struct Glyph {
        char32_t code = 0;
        unsigned int index = 0;
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        int advance = 0;
    };

    OutlinedFont(const std::string& fontFile, int pixelSize, double outlineWidth);
    ~OutlinedFont();
    OutlinedFont(const OutlinedFont&) = delete;
    OutlinedFont& operator=(const OutlinedFont&) = delete;

    // "Family Style", as the font names itself.
    std::string faceName() const;
    // Baseline from the top of a line, and the distance between lines, outline included.
    int base() const;
    int lineHeight() const;
    // Throws when the font has no glyph for the character.
    Glyph glyph(char32_t code) const;
    // Pixels to add between the two; 0 when the font has no kerning table.
    int kerning(const Glyph& first, const Glyph& second) const;
    // The glyph's contours with its box's top-left corner at (x, y).
    ShapePath path(const Glyph& glyph, int x, int y) const;

private:
    void load(const Glyph& glyph) const;
    int outlinePixels() const;

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int pixelSize_;
    double outlineWidth_;
};

}  // namespace content
