/*
 * Paints outlines in one flat colour, or a fading disc, on a borrowed cairo context; the source
 * and line settings made here stay on that context afterwards.
 */
#include "tools/contentkit/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace content {

void setColour(cairo_t* cr, const Colour& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

ShapePainter::ShapePainter(cairo_t* context, const Palette& palette)
    : cr_(context), palette_(palette) {}

void ShapePainter::fill(const ShapePath& path, const Colour& colour) const {
    // Drops any path left on the context, which would otherwise be filled along with this shape.
    cairo_new_path(cr_);
    path(cr_);
    setColour(cr_, colour);
    cairo_fill(cr_);
}

void ShapePainter::stroke(const ShapePath& path, const Colour& colour, double width) const {
    cairo_new_path(cr_);
    path(cr_);
    setColour(cr_, colour);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void ShapePainter::glow(double cx, double cy, double r, const Colour& colour) const {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(gradient, 0, colour.r, colour.g, colour.b, colour.a);
    // Opacity falls linearly: a colour alpha of 0.8 is 0.44 at 45% of the radius and 0 at the rim.
    cairo_pattern_add_color_stop_rgba(gradient, 0.45, colour.r, colour.g, colour.b,
                                      colour.a * 0.55);
    cairo_pattern_add_color_stop_rgba(gradient, 1, colour.r, colour.g, colour.b, 0);
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr_, gradient);
    cairo_fill(cr_);
    // The context holds its own reference to the pattern, so only this one is released.
    cairo_pattern_destroy(gradient);
}

}  // namespace content
