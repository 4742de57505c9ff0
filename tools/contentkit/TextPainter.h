#pragma once

#include <cairo.h>

#include <string>

#include "tools/contentkit/Colour.h"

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

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* fontFace_ = nullptr;
};

}  // namespace content
