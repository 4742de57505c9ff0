/*
 * Measures glyphs with FreeType and replays their outlines as cairo paths. All work shares one
 * face, whose glyph slot holds just the glyph loaded last, so load runs right before the slot is
 * read, both when measuring and when drawing. Both use the same unhinted outlines, which keeps the
 * measured boxes true to the painted shapes. The paths call back into the font object, so it must
 * still exist, unmoved, when they are drawn.
 */
#include "tools/write-bmfont/OutlinedFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace content {

namespace {

// FreeType measures in 1/64 pixel with y up; cairo in pixels with y down.
constexpr double kUnitsPerPixel = 64.0;

// Reaches the callbacks as FreeType's user pointer. The origin is where the glyph's own zero
// point, on the baseline, lies on the page.
struct PathTarget {
    cairo_t* cr;
    double originX;
    double originY;
};

double pageX(const PathTarget& target, FT_Pos x) {
    return target.originX + x / kUnitsPerPixel;
}

// With an origin at 40, a y of 640 units is 10 pixels up and lands at 30.
double pageY(const PathTarget& target, FT_Pos y) {
    return target.originY - y / kUnitsPerPixel;
}

int moveTo(const FT_Vector* to, void* user) {
    const auto& target = *static_cast<PathTarget*>(user);
    // Strokes need every contour closed, fills close them anyway.
    if (cairo_has_current_point(target.cr)) {
        cairo_close_path(target.cr);
    }
    cairo_move_to(target.cr, pageX(target, to->x), pageY(target, to->y));
    // Zero tells FreeType to go on; another value would stop the walk through the outline.
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    const auto& target = *static_cast<PathTarget*>(user);
    cairo_line_to(target.cr, pageX(target, to->x), pageY(target, to->y));
    return 0;
}

// A quadratic segment as the cubic with the same curve.
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    const auto& target = *static_cast<PathTarget*>(user);
    double x0 = 0;
    double y0 = 0;
    // FreeType passes no start point; it is where the cairo path now stands, already in page
    // pixels.
    cairo_get_current_point(target.cr, &x0, &y0);
    const double cx = pageX(target, control->x);
    const double cy = pageY(target, control->y);
    const double x = pageX(target, to->x);
    const double y = pageY(target, to->y);
    // Each cubic control point lies two thirds of the way from its end to the quadratic one: ends
    // at 0 and 6 with a control at 3 give 2 and 4.
    cairo_curve_to(target.cr, x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0),
                   x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y), x, y);
    return 0;
}

int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    const auto& target = *static_cast<PathTarget*>(user);
    cairo_curve_to(target.cr, pageX(target, control1->x), pageY(target, control1->y),
                   pageX(target, control2->x), pageY(target, control2->y), pageX(target, to->x),
                   pageY(target, to->y));
    return 0;
}

std::string codeName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned int>(code));
    return name;
}

}  // namespace

OutlinedFont::OutlinedFont(const std::string& fontFile, int pixelSize, double outlineWidth)
    : pixelSize_(pixelSize), outlineWidth_(outlineWidth) {
    if (FT_Init_FreeType(&library_) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    // The destructor does not run when the constructor throws, so the library and a face that
    // opened but is not scalable are released by hand.
    if (FT_New_Face(library_, fontFile.c_str(), 0, &face_) != 0 || !FT_IS_SCALABLE(face_)) {
        if (face_ != nullptr) {
            FT_Done_Face(face_);
        }
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot read font " + fontFile + " (not a scalable font file)");
    }
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
}

OutlinedFont::~OutlinedFont() {
    // The face goes first, since closing the library also frees the faces it still holds.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

std::string OutlinedFont::faceName() const {
    std::string name = face_->family_name ? face_->family_name : "";
    // Comfortaa in style Bold becomes "Comfortaa Bold", but in style Regular just "Comfortaa".
    if (face_->style_name != nullptr && std::string(face_->style_name) != "Regular") {
        name += std::string(" ") + face_->style_name;
    }
    return name;
}

int OutlinedFont::outlinePixels() const {
    return static_cast<int>(std::ceil(outlineWidth_));
}

// The distance from the top of a line to its baseline: an ascender of 2240 units is 35 pixels, and
// an outline of 2.5 adds 3, giving 38.
int OutlinedFont::base() const {
    return static_cast<int>(std::ceil(face_->size->metrics.ascender / kUnitsPerPixel)) +
           outlinePixels();
}

int OutlinedFont::lineHeight() const {
    return static_cast<int>(std::ceil(face_->size->metrics.height / kUnitsPerPixel)) +
           2 * outlinePixels();
}

void OutlinedFont::load(const Glyph& glyph) const {
    // Without FT_LOAD_NO_BITMAP a font with embedded bitmaps could answer with one of those
    // instead of an outline.
    if (FT_Load_Glyph(face_, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        throw std::runtime_error("cannot load the outline of " + codeName(glyph.code));
    }
}

OutlinedFont::Glyph OutlinedFont::glyph(char32_t code) const {
    Glyph glyph;
    glyph.code = code;
    glyph.index = FT_Get_Char_Index(face_, code);
    // Index 0 is FreeType's answer for a character the font does not map.
    if (glyph.index == 0) {
        throw std::runtime_error("the font has no glyph for " + codeName(code));
    }
    load(glyph);
    const FT_GlyphSlot slot = face_->glyph;
    // The outline adds to the advance, so a neighbour's outline never covers this fill.
    glyph.advance = static_cast<int>(std::lround(slot->advance.x / kUnitsPerPixel + outlineWidth_));
    // A blank glyph returns with its advance but no measured box.
    if (slot->outline.n_points == 0) {
        return glyph;
    }
    FT_BBox box;
    // The control box takes in off-curve points too, so it can be larger than the drawn curve but
    // not smaller.
    FT_Outline_Get_CBox(&slot->outline, &box);
    // The extra pixel leaves room for smoothed edges.
    const double spread = outlineWidth_ + 1.0;
    // Rounding goes outward on all sides. With an outline of 3, an xMin of 70 gives -3 and an xMax
    // of 1000 gives 20, so the width is 23.
    const int left = static_cast<int>(std::floor(box.xMin / kUnitsPerPixel - spread));
    const int right = static_cast<int>(std::ceil(box.xMax / kUnitsPerPixel + spread));
    const int top = static_cast<int>(std::floor(-box.yMax / kUnitsPerPixel - spread));
    const int bottom = static_cast<int>(std::ceil(-box.yMin / kUnitsPerPixel + spread));
    glyph.left = left;
    glyph.top = top;
    glyph.width = right - left;
    glyph.height = bottom - top;
    return glyph;
}

int OutlinedFont::kerning(const Glyph& first, const Glyph& second) const {
    if (!FT_HAS_KERNING(face_)) {
        return 0;
    }
    FT_Vector delta{};
    // Unscaled values are in font units, so rounding happens once, below: -80 units at 40 pixels
    // in an em of 1000 is -3.2, which becomes -3.
    FT_Get_Kerning(face_, first.index, second.index, FT_KERNING_UNSCALED, &delta);
    return static_cast<int>(
        std::lround(static_cast<double>(delta.x) * pixelSize_ / face_->units_per_EM));
}

ShapePath OutlinedFont::path(const Glyph& glyph, int x, int y) const {
    // The glyph is captured as a copy, so the caller's may be gone by the time the path is drawn.
    return [this, glyph, x, y](cairo_t* cr) {
        load(glyph);
        // Puts the box's corner at x, y: with a left of -3 and an x of 10 the origin is 13, and
        // the box starts at 10.
        PathTarget target{cr, static_cast<double>(x - glyph.left),
                          static_cast<double>(y - glyph.top)};
        const FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
        FT_Outline_Decompose(&face_->glyph->outline, &funcs, &target);
        // moveTo closes a contour only when another begins, so the last one is closed here.
        cairo_close_path(cr);
    };
}

}  // namespace content
