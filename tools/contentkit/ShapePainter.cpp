#include "tools/contentkit/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace content {

void setColour(cairo_t* cr, const Colour& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

ShapePainter::ShapePainter(cairo_t* context, const Palette& palette)
    : cr_(context), palette_(palette) {}

void ShapePainter::dropShadow(const ShapePath& path) const {
    // Cairo has no blur: a few widening strokes of falling strength make the edge soft.
    const double offset = palette_.style("shadow.offset");
    const double strength = palette_.style("shadow.opacity");
    const ShapePath below = ShapePaths::translated(path, 0, offset);
    const Colour ink = palette_.colour("ink");
    for (int ring = 3; ring >= 1; --ring) {
        stroke(below, ink.withAlpha(strength * 0.25), ring * 2.0);
    }
    fill(below, ink.withAlpha(strength));
}

void ShapePainter::styled(const ShapePath& path, const Colour& fill, double outlineWidth) const {
    this->fill(path, fill);
    shade(path, fill);
    highlight(path);
    stroke(path, palette_.outlineOf(fill), outlineWidth);
}

void ShapePainter::flat(const ShapePath& path, const Colour& fill, double outlineWidth) const {
    this->fill(path, fill);
    if (outlineWidth > 0) {
        stroke(path, palette_.outlineOf(fill), outlineWidth);
    }
}

void ShapePainter::fill(const ShapePath& path, const Colour& colour) const {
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
    cairo_pattern_add_color_stop_rgba(gradient, 0.45, colour.r, colour.g, colour.b,
                                      colour.a * 0.55);
    cairo_pattern_add_color_stop_rgba(gradient, 1, colour.r, colour.g, colour.b, 0);
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr_, gradient);
    cairo_fill(cr_);
    cairo_pattern_destroy(gradient);
}

void ShapePainter::shade(const ShapePath& path, const Colour& fill) const {
    double x1, y1, x2, y2;
    cairo_new_path(cr_);
    path(cr_);
    cairo_path_extents(cr_, &x1, &y1, &x2, &y2);
    const Colour dark = fill.darker(0.5);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y1 + (y2 - y1) * 0.55, 0, y2);
    cairo_pattern_add_color_stop_rgba(gradient, 0, dark.r, dark.g, dark.b, 0);
    cairo_pattern_add_color_stop_rgba(gradient, 1, dark.r, dark.g, dark.b,
                                      palette_.style("shade.opacity") * 2);
    cairo_set_source(cr_, gradient);
    cairo_fill(cr_);
    cairo_pattern_destroy(gradient);
}

void ShapePainter::highlight(const ShapePath& path) const {
    double x1, y1, x2, y2;
    cairo_new_path(cr_);
    path(cr_);
    cairo_path_extents(cr_, &x1, &y1, &x2, &y2);
    const double w = x2 - x1;
    const double h = y2 - y1;
    cairo_save(cr_);
    cairo_clip(cr_);
    const ShapePath spot =
        ShapePaths::ellipse(x1 + w * 0.36, y1 + h * 0.26, w * 0.24, std::max(h * 0.12, 1.0));
    fill(spot, Colour{1, 1, 1, palette_.style("highlight.opacity")});
    cairo_restore(cr_);
}

}  // namespace content
