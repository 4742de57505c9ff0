/*
 * Paints a form, a list of path callbacks, as a lit, outlined body with a soft shadow. The form is
 * measured first, then turned into a plain silhouette mask and one grown by the outline width.
 * Shadow and outline come from the grown mask; fill, shade, rim and gloss follow in that order,
 * each limited to the plain one. Drawing goes to the canvas's shared context, whose current path
 * is replaced on the way.
 */
#include "tools/contentkit/FormPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/contentkit/AlphaMask.h"
#include "tools/contentkit/PatternPainter.h"
#include "tools/contentkit/ShapePainter.h"

namespace content {

namespace {

// An explicit relief wins; otherwise the shorter side sets how deep shade and rim go.
double thickness(const FormPainter::Box& box, const FormStyle& style) {
    return style.relief > 0 ? style.relief : std::min(box.width(), box.height());
}

void trace(cairo_t* cr, const ShapePath& part) {
    cairo_new_path(cr);
    part(cr);
}

void addStop(cairo_pattern_t* pattern, double at, const Colour& colour) {
    cairo_pattern_add_color_stop_rgba(pattern, at, colour.r, colour.g, colour.b, colour.a);
}

}  // namespace

FormPainter::FormPainter(const Canvas& canvas, const Palette& palette)
    : canvas_(canvas), palette_(palette) {}

// Fields not set here keep the defaults of FormStyle.
FormStyle FormPainter::houseStyle(const Colour& fill, double outlineWidth) const {
    FormStyle style;
    style.fill = fill;
    style.outlineWidth = outlineWidth;
    style.outline = palette_.outlineOf(fill);
    style.shade = palette_.style("shade.opacity");
    style.rim = palette_.style("rim.opacity");
    return style;
}

// Measures in design units, using the canvas context only to build paths. Nothing is painted.
FormPainter::Box FormPainter::extents(const Form& form) const {
    cairo_t* cr = canvas_.context();
    // Starts inside out, so the first real part sets all four sides. A form with no extent stays
    // that way, which the callers test for.
    Box box{1e9, 1e9, -1e9, -1e9};
    for (const ShapePath& part : form) {
        trace(cr, part);
        double x1, y1, x2, y2;
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        // An empty path reports all zeros; counting it would stretch the box to the origin.
        if (x2 > x1 || y2 > y1) {
            box = {std::min(box.x1, x1), std::min(box.y1, y1), std::max(box.x2, x2),
                   std::max(box.y2, y2)};
        }
    }
    cairo_new_path(cr);
    return box;
}

AlphaMask FormPainter::maskOf(const Form& form, const Box& box, double grow) const {
    // Every mask of one form covers the same pixels: the form, its outline and its shadow.
    const double pad =
        grow + palette_.style("shadow.blur") * 2 + std::abs(palette_.style("shadow.offset")) + 4;
    const double s = canvas_.scale();
    // Rounds outwards to whole pixels, so no edge is lost at fractional scales.
    const int x = static_cast<int>(std::floor((box.x1 - pad) * s));
    const int y = static_cast<int>(std::floor((box.y1 - pad) * s));
    AlphaMask mask(canvas_, x, y, static_cast<int>(std::ceil((box.x2 + pad) * s)) - x,
                   static_cast<int>(std::ceil((box.y2 + pad) * s)) - y);
    cairo_t* cr = mask.context();
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    // A stroke is centred on the path, so twice `grow` is needed to reach `grow` units outside it.
    cairo_set_line_width(cr, grow * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Parts are filled one by one, so their union never depends on which way they wind.
    for (const ShapePath& part : form) {
        trace(cr, part);
        if (grow > 0) {
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }
    return mask;
}

// Blurs a copy, because the silhouette itself is still needed with its sharp edge.
void FormPainter::shadowOf(const AlphaMask& silhouette) const {
    AlphaMask soft(silhouette);
    soft.blur(palette_.style("shadow.blur"));
    const Colour ink = palette_.colour("ink").withAlpha(palette_.style("shadow.opacity"));
    soft.paintThrough(canvas_.context(), ink, 0, palette_.style("shadow.offset"));
}

void FormPainter::shadow(const Form& form) const {
    const Box box = extents(form);
    if (box.x2 > box.x1) {
        shadowOf(maskOf(form, box, 0));
    }
}

// Forms without width or height are skipped, since there is no area to fill.
void FormPainter::paint(const Form& form, const FormStyle& style) const {
    const Box box = extents(form);
    if (box.x2 <= box.x1 || box.y2 <= box.y1) {
        return;
    }
    cairo_t* cr = canvas_.context();
    // A translucent form is painted at full strength into a group and faded once. Fading each
    // layer separately would let the shadow and outline show through the body.
    if (style.alpha < 1) {
        cairo_push_group(cr);
    }
    const AlphaMask inside = maskOf(form, box, 0);
    const AlphaMask outer =
        style.outlineWidth > 0 ? maskOf(form, box, style.outlineWidth) : AlphaMask(inside);
    // The shadow follows the grown mask, so the outline casts it too.
    if (style.shadow) {
        shadowOf(outer);
    }
    if (style.outlineWidth > 0) {
        // Fills the whole grown silhouette; the body then covers the middle and leaves a ring of
        // outlineWidth.
        outer.paintThrough(cr, style.outline);
    }
    body(inside, box, style);
    shade(inside, box, style);
    rim(inside, box, style);
    gloss(inside, box, style);
    if (style.alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, style.alpha);
    }
}

void FormPainter::body(const AlphaMask& inside, const Box& box, const FormStyle& style) const {
    cairo_t* cr = canvas_.context();
    const Colour light = style.hasEnds ? style.light : style.fill.lighter(0.22);
    const Colour dark = style.hasEnds ? style.dark : style.fill.darker(0.1);
    // Stays null for any other gradient kind, which then gets the flat fill.
    cairo_pattern_t* gradient = nullptr;
    const double w = box.width();
    const double h = box.height();
    if (style.gradient == GradientKind::Linear) {
        // Mostly top to bottom, leaning with the light from the top left.
        gradient =
            cairo_pattern_create_linear(box.x1 + w * 0.35, box.y1, box.x2 - w * 0.35, box.y2);
        addStop(gradient, 0, light);
        addStop(gradient, 0.5, style.fill);
        addStop(gradient, 1, dark);
    } else if (style.gradient == GradientKind::Radial) {
        // A 200x100 box at the origin gets its centre at (80, 35) and a radius of 150.
        const double cx = box.x1 + w * 0.4;
        const double cy = box.y1 + h * 0.35;
        gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(w, h) * 0.75);
        addStop(gradient, 0, light);
        addStop(gradient, 0.55, style.fill);
        addStop(gradient, 1, dark);
    }
    cairo_save(cr);
    // The clip keeps the group to the box plus 2 units for soft edge pixels, rather than the whole
    // canvas.
    cairo_rectangle(cr, box.x1 - 2, box.y1 - 2, w + 4, h + 4);
    cairo_clip(cr);
    cairo_push_group(cr);
    if (gradient) {
        cairo_set_source(cr, gradient);
        // The context holds its own reference to the pattern, so this one can go.
        cairo_pattern_destroy(gradient);
    } else {
        setColour(cr, style.fill);
    }
    cairo_paint(cr);
    // The pattern goes into the same group as the fill, so the mask trims both to one edge.
    if (!style.pattern.empty()) {
        PatternPainter::paint(cr, style.pattern, style.patternColour, style.patternSize, box.x1,
                              box.y1, w, h);
    }
    inside.maskGroup(cr);
    cairo_restore(cr);
}

void FormPainter::shade(const AlphaMask& inside, const Box& box, const FormStyle& style) const {
    if (style.shade <= 0) {
        return;
    }
    // The form moved towards the light leaves a crescent on the far side: blurred and kept
    // inside, it reads as the form turning away from the light.
    const double depth = std::clamp(thickness(box, style) * 0.16, 1.0, 60.0);
    AlphaMask crescent(inside);
    // Removing a copy moved up and left keeps the lower right edge. The blur then spreads past the
    // silhouette, which is why keepInside must come after it.
    crescent.cut(inside, -depth, -depth);
    crescent.blur(depth);
    crescent.keepInside(inside);
    // Shades lean towards one cool tint, so shadows across the game share a colour.
    const Colour colour = style.hasShadeColour
                              ? style.shadeColour
                              : style.fill.darker(0.45).mixedWith(palette_.colour("shade"),
                                                                  palette_.style("shade.tint"));
    crescent.paintThrough(canvas_.context(), colour.withAlpha(style.shade));
}

void FormPainter::rim(const AlphaMask& inside, const Box& box, const FormStyle& style) const {
    if (style.rim <= 0) {
        return;
    }
    // A thickness of 100 gives a rim of 5 units; at 8 the result of 0.4 is raised to 0.6.
    const double width = std::clamp(thickness(box, style) * 0.05, 0.6, 10.0);
    AlphaMask edge(inside);
    // The opposite move to the shade's: cutting down and right keeps the upper left edge, facing
    // the light.
    edge.cut(inside, width, width);
    edge.blur(width * 0.8);
    edge.keepInside(inside);
    edge.paintThrough(canvas_.context(), Colour{1, 1, 1, style.rim});
}

void FormPainter::gloss(const AlphaMask& inside, const Box& box, const FormStyle& style) const {
    if (style.gloss <= 0) {
        return;
    }
    // Copied only to get a mask over the same pixels; its coverage is wiped before the spot is
    // drawn. SOURCE is needed, as painting transparent with the default operator changes nothing.
    AlphaMask spot(inside);
    cairo_t* cr = spot.context();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // In a 100x100 box the spot is centred at (34, 25) with radii 20 and 10, tilted so its right
    // end points up.
    cairo_translate(cr, box.x1 + box.width() * 0.34, box.y1 + box.height() * 0.25);
    cairo_rotate(cr, -0.45);
    cairo_scale(cr, box.width() * 0.2, box.height() * 0.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Cairo transforms points as they are added, so the path stays an ellipse after the matrix is
    // restored.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    spot.blur(std::min(box.width(), box.height()) * 0.05);
    // Trims the spot where a narrow or hollow form does not reach under it.
    spot.keepInside(inside);
    spot.paintThrough(canvas_.context(), Colour{1, 1, 1, style.gloss});
}

}  // namespace content
