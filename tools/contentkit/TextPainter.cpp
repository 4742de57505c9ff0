/*
 * Lays out text in one font and either paints it or returns it as outlines for others to paint.
 * FreeType loads the face and cairo wraps it; measuring and drawing set the same font and size, so
 * that measured widths match the drawn text. The returned outlines hold a pointer to this painter
 * and use its font, so the painter must outlive them.
 */
#include "tools/contentkit/TextPainter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <sstream>
#include <stdexcept>

#include "tools/contentkit/ShapePainter.h"

namespace content {

TextPainter::TextPainter(const std::string& fontFile) {
    if (FT_Init_FreeType(&library_) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    if (FT_New_Face(library_, fontFile.c_str(), 0, &face_) != 0) {
        // The destructor does not run when a constructor throws, so the library is released here.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot read font " + fontFile);
    }
    fontFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
}

TextPainter::~TextPainter() {
    // Released in reverse order of creation: the cairo face uses the FreeType face, which belongs
    // to the library.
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
    // Centres the inked box rather than the baseline: with y_bearing -10, height 12 and cy 50, the
    // baseline is 54 and the ink spans 44 to 56.
    cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2,
                  cy - extents.y_bearing - extents.height / 2);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColour(cr, outline);
        // The fill then covers the inner half of the line, so an outline width of 3 strokes 6 and
        // shows 3.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

ShapePath TextPainter::path(const std::string& text, double cx, double cy, double size) const {
    return [this, text, cx, cy, size](cairo_t* cr) {
        cairo_save(cr);
        cairo_set_font_face(cr, fontFace_);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.c_str(), &extents);
        cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2,
                      cy - extents.y_bearing - extents.height / 2);
        cairo_text_path(cr, text.c_str());
        cairo_restore(cr);
    };
}

double TextPainter::widthOf(const std::string& text, double size) const {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_set_font_face(cr, fontFace_);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return extents.x_advance;
}

std::vector<std::string> TextPainter::wrap(const std::string& text, double size,
                                           double width) const {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    // Reading by words drops line breaks and repeated spaces. A word wider than the width gets a
    // line of its own, uncut.
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && widthOf(longer, size) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<ShapePath> TextPainter::blockLines(const std::string& text, const Block& block) const {
    double size = block.size;
    std::vector<std::string> lines = wrap(text, size, block.w);
    // The limit is tested before each step, so the last may land just below half: 40 can end near
    // 18.9. Text that still does not fit runs over the top and bottom equally.
    while (size > block.size / 2 && lines.size() * size * block.lineSpacing > block.h) {
        size *= 0.92;
        lines = wrap(text, size, block.w);
    }
    std::vector<ShapePath> paths;
    // Size 20 with spacing 1.25 gives a pitch of 25 and puts the first baseline 19.7 below top.
    const double pitch = size * block.lineSpacing;
    const double top = block.y + (block.h - pitch * static_cast<double>(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines share one baseline pitch, whatever letters they hold.
        const double baseline = top + pitch * (static_cast<double>(i) + 0.5) + size * 0.36;
        const double left = block.x + (block.w - widthOf(lines[i], size)) / 2;
        paths.push_back([this, line = lines[i], left, baseline, size](cairo_t* cr) {
            cairo_save(cr);
            cairo_set_font_face(cr, fontFace_);
            cairo_set_font_size(cr, size);
            cairo_move_to(cr, left, baseline);
            cairo_text_path(cr, line.c_str());
            cairo_restore(cr);
        });
    }
    return paths;
}

}  // namespace content
