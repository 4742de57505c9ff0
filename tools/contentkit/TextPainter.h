#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/contentkit/Colour.h"
#include "tools/contentkit/ShapePath.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace content {

// Draws text in the house font (a TrueType file) with a rounded outline behind it.
class TextPainter {
public:
    explicit TextPainter(const std::string& fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Centred on (cx, cy); an outline width of 0 draws no outline.
    void centred(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                 const Colour& fill, const Colour& outline, double outlineWidth) const;
    // The outline of the text centred on (cx, cy), to paint as a form (gradient, shadow).
    ShapePath path(const std::string& text, double cx, double cy, double size) const;

    // Text laid out in a box for dialogue pictures: words wrap to the box's width, lines are
    // centred, and the size shrinks (to half at most) until the lines fit the box's height.
    struct Block {
        double x, y, w, h;
        double size;
        double lineSpacing = 1.25;
    };
    // One outline per line; empty when the text is empty.
    std::vector<ShapePath> blockLines(const std::string& text, const Block& block) const;

private:
    double widthOf(const std::string& text, double size) const;
    std::vector<std::string> wrap(const std::string& text, double size, double width) const;

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* fontFace_ = nullptr;
};

}  // namespace content
