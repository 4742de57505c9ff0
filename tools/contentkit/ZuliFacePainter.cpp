#include "tools/contentkit/ZuliFacePainter.h"

#include <cmath>

namespace content {

ZuliFacePainter::ZuliFacePainter(cairo_t* context, const ShapePainter& shapes)
    : cr_(context), shapes_(shapes) {}

void ZuliFacePainter::paint(double cx, double cy, double r) const {
    hairBack(cx, cy, r);
    body(cx, cy, r);
    face(cx, cy, r);
    eye(cx - r * 0.38, cy + r * 0.05, r, -1);
    eye(cx + r * 0.38, cy + r * 0.05, r, 1);
    mouth(cx, cy, r);
    fringe(cx, cy, r);
}

void ZuliFacePainter::hairBack(double cx, double cy, double r) const {
    // Long hair falling behind the shoulders in two rounded locks.
    const Colour hair = shapes_.palette().colour("hair.zuli");
    shapes_.styled(
        [=](cairo_t* cr) {
            cairo_move_to(cr, cx - r * 0.95, cy + r * 1.75);
            cairo_curve_to(cr, cx - r * 1.45, cy + r * 0.6, cx - r * 1.2, cy - r * 1.25, cx,
                           cy - r * 1.22);
            cairo_curve_to(cr, cx + r * 1.2, cy - r * 1.25, cx + r * 1.45, cy + r * 0.6,
                           cx + r * 0.95, cy + r * 1.75);
            cairo_curve_to(cr, cx + r * 0.8, cy + r * 1.9, cx + r * 0.5, cy + r * 1.8,
                           cx + r * 0.45, cy + r * 1.5);
            cairo_line_to(cr, cx - r * 0.45, cy + r * 1.5);
            cairo_curve_to(cr, cx - r * 0.5, cy + r * 1.8, cx - r * 0.8, cy + r * 1.9,
                           cx - r * 0.95, cy + r * 1.75);
            cairo_close_path(cr);
        },
        hair, r * 0.05);
}

void ZuliFacePainter::body(double cx, double cy, double r) const {
    const Palette& palette = shapes_.palette();
    // Rounded shoulders in the signature pink, wider than the head's chin.
    shapes_.styled(
        [=](cairo_t* cr) {
            cairo_move_to(cr, cx - r * 1.05, cy + r * 2.6);
            cairo_curve_to(cr, cx - r * 1.05, cy + r * 1.7, cx - r * 0.8, cy + r * 1.35, cx,
                           cy + r * 1.35);
            cairo_curve_to(cr, cx + r * 0.8, cy + r * 1.35, cx + r * 1.05, cy + r * 1.7,
                           cx + r * 1.05, cy + r * 2.6);
            cairo_close_path(cr);
        },
        palette.colour("pink"), r * 0.05);
    shapes_.flat(ShapePaths::roundedRect(cx - r * 0.2, cy + r * 0.8, r * 0.4, r * 0.7, r * 0.15),
                 palette.colour("skin.1"), r * 0.04);
}

void ZuliFacePainter::face(double cx, double cy, double r) const {
    const Colour skin = shapes_.palette().colour("skin.1");
    shapes_.flat(ShapePaths::ellipse(cx, cy + r * 0.05, r * 0.95, r), skin, r * 0.05);
    const Colour blush = shapes_.palette().colour("blush").withAlpha(0.6);
    shapes_.fill(ShapePaths::ellipse(cx - r * 0.58, cy + r * 0.42, r * 0.17, r * 0.1), blush);
    shapes_.fill(ShapePaths::ellipse(cx + r * 0.58, cy + r * 0.42, r * 0.17, r * 0.1), blush);
}

void ZuliFacePainter::eye(double cx, double cy, double r, double side) const {
    const Palette& palette = shapes_.palette();
    const Colour ink = palette.colour("ink");
    shapes_.flat(ShapePaths::ellipse(cx, cy, r * 0.2, r * 0.25), palette.colour("white"),
                 r * 0.035);
    shapes_.fill(ShapePaths::ellipse(cx, cy + r * 0.03, r * 0.15, r * 0.19),
                 palette.colour("eyes.zuli"));
    shapes_.fill(ShapePaths::ellipse(cx, cy + r * 0.05, r * 0.08, r * 0.1), ink);
    shapes_.fill(ShapePaths::circle(cx - r * 0.05, cy - r * 0.05, r * 0.05), Colour{1, 1, 1, 1});
    shapes_.fill(ShapePaths::circle(cx + r * 0.05, cy + r * 0.1, r * 0.025), Colour{1, 1, 1, 1});
    // Lashes sweep outwards, brows sit high: a cheerful, open look.
    shapes_.stroke(
        [=](cairo_t* cr) {
            cairo_move_to(cr, cx + side * r * 0.18, cy - r * 0.16);
            cairo_line_to(cr, cx + side * r * 0.28, cy - r * 0.24);
        },
        ink, r * 0.04);
    shapes_.stroke(
        [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy - r * 0.2, r * 0.2, M_PI * 1.2, M_PI * 1.8);
        },
        palette.colour("hair.zuli").darker(0.3), r * 0.045);
}

void ZuliFacePainter::mouth(double cx, double cy, double r) const {
    const Colour lips = shapes_.palette().colour("pink.deep");
    shapes_.flat(
        [=](cairo_t* cr) {
            cairo_move_to(cr, cx - r * 0.22, cy + r * 0.5);
            cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.72, cx + r * 0.12, cy + r * 0.72,
                           cx + r * 0.22, cy + r * 0.5);
            cairo_curve_to(cr, cx + r * 0.08, cy + r * 0.56, cx - r * 0.08, cy + r * 0.56,
                           cx - r * 0.22, cy + r * 0.5);
            cairo_close_path(cr);
        },
        lips, r * 0.03);
    shapes_.fill(ShapePaths::ellipse(cx - r * 0.03, cy + r * 0.29, r * 0.04, r * 0.025),
                 shapes_.palette().colour("skin.2"));
}

void ZuliFacePainter::fringe(double cx, double cy, double r) const {
    const Colour hair = shapes_.palette().colour("hair.zuli");
    shapes_.styled(
        [=](cairo_t* cr) {
            cairo_move_to(cr, cx - r * 0.98, cy - r * 0.02);
            cairo_curve_to(cr, cx - r * 1.05, cy - r * 0.9, cx - r * 0.45, cy - r * 1.15, cx,
                           cy - r * 1.12);
            cairo_curve_to(cr, cx + r * 0.55, cy - r * 1.12, cx + r * 1.05, cy - r * 0.85,
                           cx + r * 0.98, cy - r * 0.02);
            cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.45, cx + r * 0.55, cy - r * 0.62,
                           cx + r * 0.15, cy - r * 0.58);
            cairo_curve_to(cr, cx - r * 0.25, cy - r * 0.78, cx - r * 0.7, cy - r * 0.6,
                           cx - r * 0.84, cy - r * 0.3);
            cairo_curve_to(cr, cx - r * 0.9, cy - r * 0.2, cx - r * 0.94, cy - r * 0.1,
                           cx - r * 0.98, cy - r * 0.02);
            cairo_close_path(cr);
        },
        hair, r * 0.05);
    // A little bow in the signature pink.
    const Colour bow = shapes_.palette().colour("pink");
    shapes_.styled(ShapePaths::heart(cx + r * 0.62, cy - r * 0.82, r * 0.2), bow, r * 0.04);
}

}  // namespace content
