/*
 * Paints a character's head and shoulders as layers of vector shapes, back to front, on the
 * context behind a FormPainter. paint builds one Frame from the centre and radius and hands it to
 * the part methods in a fixed order, where later parts can cover earlier ones. Positions are
 * written in face units and widths are multiplied by the face radius, so proportions hold at
 * different sizes. Hair strands, lashes, brows and other thin lines go through stroke, which
 * tapers them; larger forms go to FormPainter with a style.
 */
#include "tools/contentkit/ZuliFacePainter.h"

#include <cmath>

#include "tools/contentkit/ShapePainter.h"
#include "tools/contentkit/TaperedStroke.h"

namespace content {

namespace {

// Single lashes flaring from the outer corner: root, bend and tip (in face radii from the
// eye's centre, outwards positive) and the width at the root.
struct Lash {
    // u runs sideways and v down, so the negative v values lie above the eye's centre. eye
    // multiplies the u values by side, which lets one table serve both eyes.
    double rootU, rootV, bendU, bendV, tipU, tipV, width;
};
constexpr Lash kLashes[] = {
    {0.2, -0.1, 0.3, -0.16, 0.34, -0.24, 0.035},
    {0.14, -0.17, 0.22, -0.26, 0.24, -0.34, 0.03},
    {0.05, -0.21, 0.09, -0.3, 0.1, -0.37, 0.025},
};

// For details that do not start from houseStyle. Fields not set here keep the FormStyle defaults.
FormStyle flatFill(const Colour& colour) {
    FormStyle style;
    style.fill = colour;
    style.gradient = GradientKind::Flat;
    return style;
}

}  // namespace

ZuliFacePainter::ZuliFacePainter(const FormPainter& forms) : forms_(forms) {}

// The order is the layering. The face covers the top of the neck, the fringe falls over forehead
// and brows, and the strands must follow the fringe or its fill would hide them. The bow comes
// last so no hair crosses it.
void ZuliFacePainter::paint(double cx, double cy, double r) const {
    const Frame f{cx, cy, r};
    hairBack(f);
    body(f);
    face(f);
    eye(f, -1);
    eye(f, 1);
    brows(f);
    nose(f);
    mouth(f);
    fringe(f);
    strands(f);
    bow(f);
}

// The points come in face units and by value, so they can be converted in place. Three bend as a
// quadratic and four as a cubic, so inner points steer the line without lying on it. Widths scale
// too: a start of 0.05 is 5 units wide when the radius is 100.
void ZuliFacePainter::stroke(const Frame& f, std::vector<std::pair<double, double>> points,
                             double start, double end, const Colour& colour) const {
    for (auto& [u, v] : points) {
        u = f.x(u);
        v = f.y(v);
    }
    FormStyle style = flatFill(colour);
    forms_.paint({taperedStroke(curveThrough(points), start * f.r, end * f.r)}, style);
}

void ZuliFacePainter::hairBack(const Frame& f) const {
    // Long hair behind the head and shoulders, ending in soft rounded tips.
    const Colour hair = colour("hair.zuli");
    FormStyle style = forms_.houseStyle(hair, f.r * 0.04);
    style.hasEnds = true;
    style.light = colour("hair.zuli.light");
    style.dark = colour("hair.zuli.dark");
    style.shade = 0.5;
    style.shadow = true;
    // Runs from the top centre down the right side, curls round the right tip, crosses to the left
    // and climbs back as a mirror image. The straight edge at 1.8 between the tips lies behind the
    // shoulders, which body paints afterwards.
    const ShapePath mass = [f](cairo_t* cr) {
        cairo_move_to(cr, f.x(0), f.y(-1.22));
        cairo_curve_to(cr, f.x(1.05), f.y(-1.25), f.x(1.4), f.y(-0.4), f.x(1.3), f.y(0.5));
        cairo_curve_to(cr, f.x(1.25), f.y(1.1), f.x(1.45), f.y(1.6), f.x(1.2), f.y(2.0));
        cairo_curve_to(cr, f.x(1.0), f.y(2.25), f.x(0.7), f.y(2.05), f.x(0.62), f.y(1.8));
        cairo_line_to(cr, f.x(-0.62), f.y(1.8));
        cairo_curve_to(cr, f.x(-0.7), f.y(2.05), f.x(-1.0), f.y(2.25), f.x(-1.2), f.y(2.0));
        cairo_curve_to(cr, f.x(-1.45), f.y(1.6), f.x(-1.25), f.y(1.1), f.x(-1.3), f.y(0.5));
        cairo_curve_to(cr, f.x(-1.4), f.y(-0.4), f.x(-1.05), f.y(-1.25), f.x(0), f.y(-1.22));
        cairo_close_path(cr);
    };
    forms_.paint({mass}, style);
    // Darker strands in the falling hair, following its flow.
    const Colour dark = colour("hair.zuli.dark").withAlpha(0.8);
    const Colour light = colour("hair.zuli.light").lighter(0.25).withAlpha(0.7);
    // Mirroring by side keeps both falls of hair alike. An end width of 0 lets each strand run out
    // to a point.
    for (double side : {-1.0, 1.0}) {
        stroke(f, {{side * 1.05, 0.2}, {side * 1.22, 1.0}, {side * 1.08, 1.85}}, 0.05, 0, dark);
        stroke(f, {{side * 1.15, -0.1}, {side * 1.32, 0.9}, {side * 1.28, 1.6}}, 0.04, 0, dark);
        stroke(f, {{side * 1.1, -0.4}, {side * 1.22, 0.3}, {side * 1.16, 1.2}}, 0.045, 0, light);
        stroke(f, {{side * 0.98, 0.6}, {side * 1.05, 1.2}, {side * 0.9, 1.7}}, 0.035, 0, light);
    }
}

void ZuliFacePainter::body(const Frame& f) const {
    // Neck and rounded shoulders in a pink top with white dots.
    const Colour skin = colour("skin.1");
    // The neck widens a little into the shoulders.
    const ShapePath neck = [f](cairo_t* cr) {
        // The neck starts at 0.7, above the chin at 0.98, and ends at 1.4, just below the
        // neckline's lowest point of about 1.37, so no gap opens at either end.
        cairo_move_to(cr, f.x(-0.17), f.y(0.7));
        cairo_line_to(cr, f.x(0.17), f.y(0.7));
        cairo_curve_to(cr, f.x(0.17), f.y(1.1), f.x(0.2), f.y(1.25), f.x(0.3), f.y(1.4));
        cairo_line_to(cr, f.x(-0.3), f.y(1.4));
        cairo_curve_to(cr, f.x(-0.2), f.y(1.25), f.x(-0.17), f.y(1.1), f.x(-0.17), f.y(0.7));
        cairo_close_path(cr);
    };
    forms_.paint({neck}, forms_.houseStyle(skin, f.r * 0.03));
    FormStyle top = forms_.houseStyle(colour("pink"), f.r * 0.04);
    top.pattern = "dots";
    top.patternColour = Colour{1, 1, 1, 0.55};
    top.patternSize = f.r * 0.3;
    top.shade = 0.45;
    // Rounded shoulders with a scooped neckline.
    const ShapePath shoulders = [f](cairo_t* cr) {
        cairo_move_to(cr, f.x(-1.12), f.y(2.62));
        cairo_curve_to(cr, f.x(-1.12), f.y(1.65), f.x(-0.8), f.y(1.26), f.x(-0.3), f.y(1.22));
        // The scoop: its ends sit at 1.22, and controls at 1.42 pull the middle down to 0.25 *
        // 1.22 + 0.75 * 1.42 = 1.37.
        cairo_curve_to(cr, f.x(-0.18), f.y(1.42), f.x(0.18), f.y(1.42), f.x(0.3), f.y(1.22));
        cairo_curve_to(cr, f.x(0.8), f.y(1.26), f.x(1.12), f.y(1.65), f.x(1.12), f.y(2.62));
        cairo_close_path(cr);
    };
    forms_.paint({shoulders}, top);
    // The chin's soft shadow on the neck.
    FormStyle chinShadow = flatFill(skin.darker(0.25));
    chinShadow.alpha = 0.5;
    // Spans 0.85 to 1.03 in height. The face, painted next, covers what lies above the chin at
    // 0.98, so only the lower edge shows on the neck.
    forms_.paint({ShapePaths::ellipse(f.x(0), f.y(0.94), f.r * 0.2, f.r * 0.09)}, chinShadow);
}

void ZuliFacePainter::face(const Frame& f) const {
    const Colour skin = colour("skin.1");
    FormStyle style = forms_.houseStyle(skin, f.r * 0.035);
    style.gradient = GradientKind::Radial;
    style.hasEnds = true;
    style.light = skin.lighter(0.35);
    style.dark = skin.darker(0.06);
    style.shade = 0.3;
    style.outline = colour("skin.line");
    // Wide at the cheeks, a soft round chin.
    const ShapePath shape = [f](cairo_t* cr) {
        // The controls on both sides of a join share a line with it, vertical at the cheeks and
        // horizontal at forehead and chin, so the four curves meet without corners. Keep each pair
        // on its line when reshaping.
        cairo_move_to(cr, f.x(0), f.y(-0.98));
        cairo_curve_to(cr, f.x(0.62), f.y(-0.98), f.x(0.96), f.y(-0.55), f.x(0.96), f.y(0.0));
        cairo_curve_to(cr, f.x(0.96), f.y(0.55), f.x(0.55), f.y(0.98), f.x(0), f.y(0.98));
        cairo_curve_to(cr, f.x(-0.55), f.y(0.98), f.x(-0.96), f.y(0.55), f.x(-0.96), f.y(0.0));
        cairo_curve_to(cr, f.x(-0.96), f.y(-0.55), f.x(-0.62), f.y(-0.98), f.x(0), f.y(-0.98));
        cairo_close_path(cr);
    };
    forms_.paint({shape}, style);
    // Rosy cheeks: soft glows that fade into the skin.
    const Colour blush = colour("blush");
    // The blush goes straight to the context, bypassing FormPainter, and must come after the face
    // form, which would cover it.
    cairo_t* cr = forms_.context();
    for (double side : {-1.0, 1.0}) {
        const double x = f.x(side * 0.56);
        const double y = f.y(0.4);
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, f.r * 0.24);
        cairo_pattern_add_color_stop_rgba(glow, 0, blush.r, blush.g, blush.b, 0.75);
        cairo_pattern_add_color_stop_rgba(glow, 1, blush.r, blush.g, blush.b, 0);
        cairo_set_source(cr, glow);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, f.r * 0.24, 0, 2 * M_PI);
        cairo_fill(cr);
        // cairo_set_source took its own reference, so this one is dropped on each pass to avoid a
        // leak.
        cairo_pattern_destroy(glow);
        // A tiny gleam on each cheek.
        FormStyle gleam = flatFill(Colour{1, 1, 1, 1});
        gleam.alpha = 0.7;
        forms_.paint({ShapePaths::circle(f.x(side * 0.6), f.y(0.34), f.r * 0.03)}, gleam);
    }
}

void ZuliFacePainter::eye(const Frame& f, double side) const {
    // side is -1 or 1. Offsets multiplied by it point away from the nose, so lid and lashes
    // mirror, while plain offsets stay the same for both eyes.
    const double ex = side * 0.38;
    const double ey = 0.08;
    const Colour ink = colour("ink");
    const Colour lash = colour("lash.zuli");
    // The white: a soft rounded shape, a shade below the lid.
    const ShapePath white = [f, ex, ey](cairo_t* cr) {
        cairo_move_to(cr, f.x(ex - 0.21), f.y(ey - 0.02));
        cairo_curve_to(cr, f.x(ex - 0.2), f.y(ey - 0.26), f.x(ex + 0.2), f.y(ey - 0.26),
                       f.x(ex + 0.21), f.y(ey - 0.02));
        cairo_curve_to(cr, f.x(ex + 0.2), f.y(ey + 0.26), f.x(ex - 0.2), f.y(ey + 0.26),
                       f.x(ex - 0.21), f.y(ey - 0.02));
        cairo_close_path(cr);
    };
    FormStyle whiteStyle = flatFill(colour("white"));
    whiteStyle.shade = 0.25;
    forms_.paint({white}, whiteStyle);
    // Iris: deep at the top under the lid, bright at the bottom.
    FormStyle iris = flatFill(colour("eyes.zuli"));
    iris.gradient = GradientKind::Linear;
    iris.hasEnds = true;
    // Here the ends are swapped against the hair and face styles: light takes the darkened colour
    // and dark the lightened one, which puts the deep tone at the top.
    iris.light = colour("eyes.zuli").darker(0.35);
    iris.dark = colour("eyes.zuli").lighter(0.45);
    iris.outlineWidth = f.r * 0.012;
    iris.outline = colour("eyes.zuli").darker(0.5);
    forms_.paint(
        {ShapePaths::ellipse(f.x(ex + side * 0.01), f.y(ey + 0.03), f.r * 0.145, f.r * 0.18)},
        iris);
    FormStyle pupil = flatFill(ink.darker(0.3));
    // Shifted outwards by the same 0.01 as the iris, and 0.01 lower; move both together to change
    // the gaze.
    forms_.paint(
        {ShapePaths::ellipse(f.x(ex + side * 0.01), f.y(ey + 0.04), f.r * 0.07, f.r * 0.09)},
        pupil);
    // Two highlights: a big one towards the light, a small one opposite.
    FormStyle shine = flatFill(Colour{1, 1, 1, 1});
    // No side here: both eyes get the highlight on the same side, as one light source would give.
    forms_.paint({ShapePaths::ellipse(f.x(ex - 0.05), f.y(ey - 0.04), f.r * 0.055, f.r * 0.065)},
                 shine);
    shine.alpha = 0.85;
    forms_.paint({ShapePaths::circle(f.x(ex + 0.06), f.y(ey + 0.11), f.r * 0.025)}, shine);
    // The upper lid line follows the top of the white and thickens to the outer corner,
    // where single lashes flare out.
    stroke(f,
           {{ex - side * 0.22, ey - 0.01},
            {ex - side * 0.19, ey - 0.28},
            {ex + side * 0.19, ey - 0.28},
            {ex + side * 0.25, ey - 0.05}},
           0.02, 0.06, lash);
    // With side 1, ex is 0.38, so the first tip lies at 0.38 + 0.34 = 0.72 across and 0.08 - 0.24
    // = -0.16 down; with side -1 it lies at -0.72.
    for (const Lash& l : kLashes) {
        stroke(f,
               {{ex + side * l.rootU, ey + l.rootV},
                {ex + side * l.bendU, ey + l.bendV},
                {ex + side * l.tipU, ey + l.tipV}},
               l.width, 0, lash);
    }
    // A light lower lash line.
    stroke(f,
           {{ex + side * 0.2, ey + 0.08},
            {ex + side * 0.05, ey + 0.22},
            {ex - side * 0.12, ey + 0.18}},
           0.018, 0, lash.withAlpha(0.45));
}

void ZuliFacePainter::brows(const Frame& f) const {
    const Colour brow = colour("hair.zuli.dark");
    for (double side : {-1.0, 1.0}) {
        // Runs from the inner end outwards. The middle point only pulls, so the arch peaks near
        // -0.37 instead of -0.42.
        stroke(f, {{side * 0.22, -0.3}, {side * 0.38, -0.42}, {side * 0.58, -0.34}}, 0.05, 0.015,
               brow);
    }
}

void ZuliFacePainter::nose(const Frame& f) const {
    stroke(f, {{-0.02, 0.27}, {0.03, 0.31}, {0.06, 0.27}}, 0.03, 0.01,
           colour("skin.1").darker(0.3));
}

void ZuliFacePainter::mouth(const Frame& f) const {
    // An open smile with a glimpse of tongue and a shine on the lower lip.
    const ShapePath smile = [f](cairo_t* cr) {
        cairo_move_to(cr, f.x(-0.24), f.y(0.47));
        cairo_curve_to(cr, f.x(-0.08), f.y(0.53), f.x(0.08), f.y(0.53), f.x(0.24), f.y(0.47));
        cairo_curve_to(cr, f.x(0.18), f.y(0.72), f.x(-0.18), f.y(0.72), f.x(-0.24), f.y(0.47));
        cairo_close_path(cr);
    };
    FormStyle style = flatFill(colour("mouth.zuli"));
    style.outlineWidth = f.r * 0.02;
    style.outline = colour("mouth.zuli").darker(0.35);
    forms_.paint({smile}, style);
    FormStyle tongue = flatFill(colour("pink"));
    tongue.shade = 0.3;
    forms_.paint({ShapePaths::ellipse(f.x(0.02), f.y(0.64), f.r * 0.1, f.r * 0.05)}, tongue);
    // Each corner line starts thick outside the mouth and thins inwards along the upper lip; the
    // second is the first with the signs of u turned.
    stroke(f, {{-0.27, 0.45}, {-0.24, 0.47}, {-0.2, 0.485}}, 0.025, 0.005,
           colour("mouth.zuli").darker(0.3));
    stroke(f, {{0.27, 0.45}, {0.24, 0.47}, {0.2, 0.485}}, 0.025, 0.005,
           colour("mouth.zuli").darker(0.3));
}

void ZuliFacePainter::fringe(const Frame& f) const {
    // The front hair: a crown over the forehead with side-swept locks ending in points.
    FormStyle style = forms_.houseStyle(colour("hair.zuli"), f.r * 0.04);
    style.hasEnds = true;
    style.light = colour("hair.zuli.light");
    style.dark = colour("hair.zuli.dark");
    style.shade = 0.45;
    style.rim = 0.3;
    // The outline goes over the crown from left temple to right, then returns along the hairline.
    // There it alternates between notches at about -0.6 to -0.7 and points near -0.3, each pair
    // shaping one lock. A curve starts where the last one ended, so moving a notch or point
    // reshapes both neighbouring curves.
    const ShapePath crown = [f](cairo_t* cr) {
        cairo_move_to(cr, f.x(-1.02), f.y(0.15));
        cairo_curve_to(cr, f.x(-1.12), f.y(-0.75), f.x(-0.55), f.y(-1.18), f.x(0.05), f.y(-1.16));
        cairo_curve_to(cr, f.x(0.7), f.y(-1.14), f.x(1.12), f.y(-0.7), f.x(1.02), f.y(0.15));
        // Right side lock down to a point beside the cheek.
        cairo_curve_to(cr, f.x(0.94), f.y(-0.2), f.x(0.88), f.y(-0.45), f.x(0.72), f.y(-0.58));
        // Locks across the forehead, swept to the left.
        cairo_curve_to(cr, f.x(0.62), f.y(-0.38), f.x(0.5), f.y(-0.3), f.x(0.36), f.y(-0.28));
        cairo_curve_to(cr, f.x(0.4), f.y(-0.45), f.x(0.36), f.y(-0.58), f.x(0.3), f.y(-0.66));
        cairo_curve_to(cr, f.x(0.18), f.y(-0.45), f.x(0.0), f.y(-0.36), f.x(-0.2), f.y(-0.34));
        cairo_curve_to(cr, f.x(-0.12), f.y(-0.48), f.x(-0.12), f.y(-0.6), f.x(-0.16), f.y(-0.7));
        cairo_curve_to(cr, f.x(-0.35), f.y(-0.5), f.x(-0.6), f.y(-0.4), f.x(-0.78), f.y(-0.36));
        cairo_curve_to(cr, f.x(-0.88), f.y(-0.15), f.x(-0.92), f.y(0.0), f.x(-1.02), f.y(0.15));
        cairo_close_path(cr);
    };
    forms_.paint({crown}, style);
}

void ZuliFacePainter::strands(const Frame& f) const {
    // Two tones over the crown: darker strands in the locks, a soft shine band on top.
    const Colour dark = colour("hair.zuli.dark");
    const Colour light = colour("hair.zuli.light").lighter(0.35);
    // The first two end near the notches at (0.3, -0.66) and (-0.16, -0.7), so they read as
    // partings between locks; move them along if the fringe changes.
    stroke(f, {{0.05, -1.1}, {0.3, -0.9}, {0.32, -0.62}}, 0.05, 0, dark);
    stroke(f, {{-0.1, -1.08}, {-0.05, -0.8}, {-0.18, -0.62}}, 0.05, 0, dark);
    stroke(f, {{-0.5, -0.98}, {-0.62, -0.7}, {-0.74, -0.42}}, 0.045, 0, dark);
    stroke(f, {{0.55, -0.98}, {0.75, -0.8}, {0.72, -0.55}}, 0.045, 0, dark);
    stroke(f, {{-0.85, -0.6}, {-0.98, -0.3}, {-0.98, 0.05}}, 0.04, 0, dark);
    stroke(f, {{0.88, -0.6}, {0.98, -0.3}, {0.98, 0.05}}, 0.04, 0, dark);
    stroke(f, {{-0.62, -0.86}, {-0.3, -1.02}, {0.05, -1.02}}, 0.07, 0.0, light.withAlpha(0.8));
    stroke(f, {{0.2, -1.03}, {0.45, -0.98}, {0.62, -0.86}}, 0.05, 0.0, light.withAlpha(0.7));
    stroke(f, {{-0.4, -0.82}, {-0.42, -0.66}, {-0.5, -0.5}}, 0.03, 0, light.withAlpha(0.6));
}

void ZuliFacePainter::bow(const Frame& f) const {
    // A pink bow clipped at the side of the crown: two loops and a knot, one form.
    FormStyle style = forms_.houseStyle(colour("pink"), f.r * 0.035);
    style.gradient = GradientKind::Radial;
    style.gloss = 0.4;
    // Both loops and the knot are placed relative to this point, so changing it moves the whole
    // bow.
    const double bx = 0.66;
    const double by = -0.86;
    // Starts and ends at the centre like the right loop, so the knot sits over the joint. This
    // loop rises while the right one hangs lower, which tilts the bow.
    const ShapePath left = [f, bx, by](cairo_t* cr) {
        cairo_move_to(cr, f.x(bx), f.y(by));
        cairo_curve_to(cr, f.x(bx - 0.1), f.y(by - 0.3), f.x(bx - 0.38), f.y(by - 0.12),
                       f.x(bx - 0.24), f.y(by + 0.12));
        cairo_curve_to(cr, f.x(bx - 0.16), f.y(by + 0.2), f.x(bx - 0.06), f.y(by + 0.1), f.x(bx),
                       f.y(by));
        cairo_close_path(cr);
    };
    const ShapePath right = [f, bx, by](cairo_t* cr) {
        cairo_move_to(cr, f.x(bx), f.y(by));
        cairo_curve_to(cr, f.x(bx + 0.22), f.y(by - 0.22), f.x(bx + 0.42), f.y(by + 0.04),
                       f.x(bx + 0.22), f.y(by + 0.22));
        cairo_curve_to(cr, f.x(bx + 0.14), f.y(by + 0.28), f.x(bx + 0.06), f.y(by + 0.12), f.x(bx),
                       f.y(by));
        cairo_close_path(cr);
    };
    const ShapePath knot = ShapePaths::circle(f.x(bx), f.y(by), f.r * 0.075);
    forms_.paint({left, right, knot}, style);
}

}  // namespace content
