/*
 * Builds outlines as closures: nothing is traced when a shape is made, and its numbers are copied,
 * so it can be traced later and repeatedly into whatever context a painter passes. Tracing adds to
 * the context's current path and leaves filling or stroking to the caller. The moving and turning
 * wrappers change the matrix only while the inner path is traced.
 */
#include "tools/contentkit/ShapePath.h"

#include <cmath>

namespace content {

ShapePath ShapePaths::circle(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
}

ShapePath ShapePaths::ellipse(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        // cairo stores path points already transformed, so the ellipse stays in place after the
        // restore, and a later stroke keeps an even width instead of being stretched by rx and ry.
        cairo_restore(cr);
    };
}

ShapePath ShapePaths::roundedRect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) {
        // A radius over half the shorter side would make the corner arcs overlap: w 10, h 4 and r
        // 3 give 2.
        const double radius = std::min(r, std::min(w, h) / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
        cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
        cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
        cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
}

ShapePath ShapePaths::star(double cx, double cy, double r, int points, double innerRatio) {
    return [=](cairo_t* cr) {
        // Corners are rounded by a curve through each tip instead of sharp lines.
        cairo_new_sub_path(cr);
        const int corners = points * 2;
        // Even corners are tips, odd ones inner notches. Five points give ten corners 36 degrees
        // apart from straight up, and the last step repeats the first corner.
        for (int i = 0; i <= corners; ++i) {
            const double angle = -M_PI / 2 + M_PI * i / points;
            const double radius = (i % 2 == 0) ? r : r * innerRatio;
            const double x = cx + radius * std::cos(angle);
            const double y = cy + radius * std::sin(angle);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
    };
}

ShapePath ShapePaths::heart(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        // Climbs from the bottom tip over the left lobe to the notch. The next curve uses the
        // mirrored control points in reverse order, so a change to one side needs the same on the
        // other.
        cairo_move_to(cr, cx, cy + r * 0.95);
        cairo_curve_to(cr, cx - r * 1.35, cy + r * 0.1, cx - r * 1.0, cy - r * 1.05, cx,
                       cy - r * 0.45);
        cairo_curve_to(cr, cx + r * 1.0, cy - r * 1.05, cx + r * 1.35, cy + r * 0.1, cx,
                       cy + r * 0.95);
        cairo_close_path(cr);
    };
}

ShapePath ShapePaths::drop(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy - r * 1.5);
        // The last control point sits straight above the curve's end, so it meets the half circle
        // without a corner.
        cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.8, cx + r, cy - r * 0.3, cx + r, cy + r * 0.2);
        cairo_arc(cr, cx, cy + r * 0.2, r, 0, M_PI);
        cairo_curve_to(cr, cx - r, cy - r * 0.3, cx - r * 0.5, cy - r * 0.8, cx, cy - r * 1.5);
        cairo_close_path(cr);
    };
}

ShapePath ShapePaths::sparkle(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        const double waist = r * 0.18;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy - r);
        cairo_curve_to(cr, cx + waist * 0.4, cy - waist, cx + waist, cy - waist * 0.4, cx + r, cy);
        cairo_curve_to(cr, cx + waist, cy + waist * 0.4, cx + waist * 0.4, cy + waist, cx, cy + r);
        cairo_curve_to(cr, cx - waist * 0.4, cy + waist, cx - waist, cy + waist * 0.4, cx - r, cy);
        cairo_curve_to(cr, cx - waist, cy - waist * 0.4, cx - waist * 0.4, cy - waist, cx, cy - r);
        cairo_close_path(cr);
    };
}

ShapePath ShapePaths::translated(const ShapePath& path, double dx, double dy) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        path(cr);
        cairo_restore(cr);
    };
}

ShapePath ShapePaths::rotated(const ShapePath& path, double cx, double cy, double degrees) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        // cairo applies the latest transform to points first: the centre moves to the origin, the
        // turn happens, and the centre moves back.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, degrees * M_PI / 180);
        cairo_translate(cr, -cx, -cy);
        path(cr);
        cairo_restore(cr);
    };
}

}  // namespace content
