#include "tools/contentkit/TextPainter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

#include "tools/contentkit/ShapePainter.h"

namespace content {

TextPainter::TextPainter(const std::string& fontFile) {
    if (FT_Init_FreeType(&library_) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    if (FT_New_Face(library_, fontFile.c_str(), 0, &face_) != 0) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot read font " + fontFile);
    }
    fontFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
}

TextPainter::~TextPainter() {
    cairo_font_face_destroy(fontFace_);
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

void TextPainter::centred(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                          const Colour& fill, const Colour& outline, double outlineWidth) const {
    cairo_save(cr);
    cairo_set_font_face(cr, fontFace_);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2,
                  cy - extents.y_bearing - extents.height / 2);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace content
