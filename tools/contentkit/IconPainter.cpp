/*
 * Draws a named pictogram in two passes over the same geometry: first a swollen silhouette in the
 * outline colour, then the shapes themselves in the fill colour. paint looks the name up in the
 * drawer table, stores the colours and the current pass in mutable members, and calls the drawer
 * once per pass. Drawers only place geometry, as fractions of the box size around its centre;
 * solid, line, detailFill and detailLine read the pass and decide what is painted. Because of that
 * shared state one IconPainter cannot paint two icons at the same time, and the helpers rely on
 * paint having set it.
 */
#include "tools/contentkit/IconPainter.h"

#include <cmath>
#include <stdexcept>

namespace content {

namespace {

// Needs at least one point, since the first is read unconditionally. The points are captured by
// value, so the returned path can be replayed in both passes after the caller's list is gone.
ShapePath polyline(std::vector<std::pair<double, double>> points) {
    return [points](cairo_t* cr) {
        cairo_move_to(cr, points[0].first, points[0].second);
        for (size_t i = 1; i < points.size(); ++i) {
            cairo_line_to(cr, points[i].first, points[i].second);
        }
    };
}

// Closing the path joins the last point to the first with a proper corner; without it a stroked
// outline would have a gap or two loose ends there.
ShapePath polygon(std::vector<std::pair<double, double>> points) {
    const ShapePath open = polyline(std::move(points));
    return [open](cairo_t* cr) {
        open(cr);
        cairo_close_path(cr);
    };
}

// Angles are in radians and, with y pointing down, grow clockwise on screen: 0 is right, half pi
// is down. The new sub-path keeps cairo from drawing a straight line from the current point to the
// arc's start.
ShapePath arc(double cx, double cy, double r, double from, double to) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, from, to);
    };
}

}  // namespace

// The shape painter is kept by reference and must outlive this object.
IconPainter::IconPainter(cairo_t* context, const ShapePainter& shapes)
    : cr_(context), shapes_(shapes) {}

// The one place that ties a name to its drawer: a new pictogram needs an entry here to be
// paintable and to be listed by names(). The table is built on the first call and shared by all
// instances.
const std::map<std::string, IconPainter::Drawer>& IconPainter::drawers() {
    static const std::map<std::string, Drawer> table = {
        {"cross", &IconPainter::cross},       {"check", &IconPainter::check},
        {"arrow", &IconPainter::arrow},       {"bars", &IconPainter::bars},
        {"home", &IconPainter::home},         {"note", &IconPainter::note},
        {"noteOff", &IconPainter::noteOff},   {"noteOn", &IconPainter::noteOn},
        {"reset", &IconPainter::reset},       {"camera", &IconPainter::camera},
        {"arCamera", &IconPainter::arCamera}, {"star", &IconPainter::star},
        {"info", &IconPainter::info},         {"grid", &IconPainter::grid},
        {"parents", &IconPainter::parents},   {"trophy", &IconPainter::trophy},
        {"map", &IconPainter::map},           {"envelope", &IconPainter::envelope},
        {"photos", &IconPainter::photos},     {"share", &IconPainter::share},
        {"lipstick", &IconPainter::lipstick}, {"heart", &IconPainter::heart},
    };
    return table;
}

// The names come out in the map's order, by character code, so capitals sort before small letters:
// "arCamera" precedes "arrow".
std::vector<std::string> IconPainter::names() {
    std::vector<std::string> result;
    for (const auto& entry : drawers()) {
        result.push_back(entry.first);
    }
    return result;
}

void IconPainter::paint(const std::string& name, double cx, double cy, double size,
                        const Colour& fill, const Colour& outline) const {
    auto found = drawers().find(name);
    if (found == drawers().end()) {
        throw std::runtime_error("no icon named '" + name + "'");
    }
    // The helpers take their colours from these members, so they must be set before the first
    // drawer call.
    fill_ = fill;
    outline_ = outline;
    // All outlines first, then all fills: overlapping parts read as one pictogram.
    for (pass_ = Pass::Outline; pass_ != Pass::Done;
         pass_ = pass_ == Pass::Outline ? Pass::Fill : Pass::Done) {
        (this->*(found->second))(Box{cx, cy, size});
    }
}

// A stroke is centred on its path, so only half its width shows outside the shape. Doubling the
// thin width leaves exactly that width visible once the fill pass has covered the inner half: a
// thin width of 2 is stroked at 4.
void IconPainter::solid(const ShapePath& path) const {
    if (pass_ == Pass::Outline) {
        shapes_.stroke(path, outline_, shapes_.palette().style("outline.thin") * 2);
    }
    // The outline pass fills the inside too, so the silhouette has no hole where a translucent or
    // antialiased fill edge would let the background through.
    shapes_.fill(path, pass_ == Pass::Outline ? outline_ : fill_);
}

// An open stroke has no inside to fill, so its outline is the same stroke made wider by the thin
// width on both sides. With a thin width of 2, a 16 unit line is laid down at 20 and then covered
// at 16.
void IconPainter::line(const ShapePath& path, double width) const {
    if (pass_ == Pass::Outline) {
        shapes_.stroke(path, outline_, width + shapes_.palette().style("outline.thin") * 2);
    } else {
        shapes_.stroke(path, fill_, width);
    }
}

// Details skip the outline pass because the fills that follow would cover them. For the same
// reason a drawer must call its detail helpers after the solids they lie on.
void IconPainter::detailFill(const ShapePath& path) const {
    if (pass_ == Pass::Fill) {
        shapes_.fill(path, outline_);
    }
}

void IconPainter::detailLine(const ShapePath& path, double width) const {
    if (pass_ == Pass::Fill) {
        shapes_.stroke(path, outline_, width);
    }
}

// Stroke widths are fractions of the box like the coordinates, so the arms keep their proportions
// at any size: at size 100 they are 16 wide.
void IconPainter::cross(const Box& b) const {
    line(polyline({{b.x(-0.3), b.y(-0.3)}, {b.x(0.3), b.y(0.3)}}), b.s * 0.16);
    line(polyline({{b.x(0.3), b.y(-0.3)}, {b.x(-0.3), b.y(0.3)}}), b.s * 0.16);
}

void IconPainter::check(const Box& b) const {
    line(polyline({{b.x(-0.32), b.y(0.0)}, {b.x(-0.1), b.y(0.24)}, {b.x(0.34), b.y(-0.26)}}),
         b.s * 0.16);
}

void IconPainter::arrow(const Box& b) const {
    solid(polygon({{b.x(-0.34), b.y(-0.12)},
                   {b.x(0.02), b.y(-0.12)},
                   {b.x(0.02), b.y(-0.34)},
                   {b.x(0.38), b.y(0.0)},
                   {b.x(0.02), b.y(0.34)},
                   {b.x(0.02), b.y(0.12)},
                   {b.x(-0.34), b.y(0.12)}}));
}

// The bars are 0.22 apart and 0.12 thick, which leaves a gap of 0.1 of the size between them for
// their outlines.
void IconPainter::bars(const Box& b) const {
    for (double v : {-0.22, 0.0, 0.22}) {
        line(polyline({{b.x(-0.28), b.y(v)}, {b.x(0.28), b.y(v)}}), b.s * 0.12);
    }
}

// One closed polygon walks clockwise from the roof's tip; the notch between -0.08 and 0.08 is the
// doorway, left open at the bottom so that the background shows through.
void IconPainter::home(const Box& b) const {
    solid(polygon({{b.x(0.0), b.y(-0.38)},
                   {b.x(0.4), b.y(-0.02)},
                   {b.x(0.28), b.y(-0.02)},
                   {b.x(0.28), b.y(0.34)},
                   {b.x(0.08), b.y(0.34)},
                   {b.x(0.08), b.y(0.12)},
                   {b.x(-0.08), b.y(0.12)},
                   {b.x(-0.08), b.y(0.34)},
                   {b.x(-0.28), b.y(0.34)},
                   {b.x(-0.28), b.y(-0.02)},
                   {b.x(-0.4), b.y(-0.02)}}));
}

// The head reaches from -0.33 to -0.03 and so covers the foot of the stem, whose right edge is at
// -0.035; the two join without a step.
void IconPainter::note(const Box& b) const {
    line(polyline({{b.x(-0.08), b.y(0.22)}, {b.x(-0.08), b.y(-0.32)}, {b.x(0.26), b.y(-0.2)}}),
         b.s * 0.09);
    solid(ShapePaths::ellipse(b.x(-0.18), b.y(0.24), b.s * 0.15, b.s * 0.11));
}

void IconPainter::noteOn(const Box& b) const {
    // The note, moved left, with two sound waves coming out of it.
    note(Box{b.x(-0.12), b.cy, b.s * 0.9});
    // Both waves share one centre and open 54 degrees up and down to the right. The outer one
    // reaches 0.44 plus half its 0.07 width, 0.475, and so stays inside the box's half width of
    // 0.5.
    line(arc(b.x(0.1), b.y(0.0), b.s * 0.2, -M_PI * 0.3, M_PI * 0.3), b.s * 0.07);
    line(arc(b.x(0.1), b.y(0.0), b.s * 0.34, -M_PI * 0.3, M_PI * 0.3), b.s * 0.07);
}

void IconPainter::noteOff(const Box& b) const {
    note(b);
    // The slash is drawn by the same two-pass helper as the note, so it shares the note's colours
    // and outline.
    line(polyline({{b.x(-0.34), b.y(-0.34)}, {b.x(0.34), b.y(0.34)}}), b.s * 0.09);
}

// The ring runs clockwise through 288 degrees, from upper right round to upper left, which leaves
// a 72 degree gap centred at the top for the arrow head.
void IconPainter::reset(const Box& b) const {
    const double start = -M_PI * 0.3;
    const double r = b.s * 0.26;
    line(arc(b.cx, b.cy, r, start, M_PI * 1.3), b.s * 0.11);
    // The head sits at the arc's start and points back along it (anticlockwise).
    const double px = b.cx + r * std::cos(start);
    const double py = b.cy + r * std::sin(start);
    // (dx, dy) is the unit tangent against the arc's direction and (nx, ny) the unit radius. At
    // the start angle of -54 degrees they are about (-0.81, -0.59) and (0.59, -0.81), so the tip
    // points up and left into the gap.
    const double dx = std::sin(start);
    const double dy = -std::cos(start);
    const double nx = std::cos(start);
    const double ny = std::sin(start);
    const double head = b.s * 0.16;
    // The tip lies one head length ahead of the arc's start and the base spans two across the
    // ring: 0.32 of the size against a ring 0.11 thick.
    solid(polygon({{px + dx * head, py + dy * head},
                   {px + nx * head, py + ny * head},
                   {px - nx * head, py - ny * head}}));
}

// The hump ends at -0.16, below the body's top edge at -0.2, so the two overlap and merge into one
// silhouette.
void IconPainter::camera(const Box& b) const {
    solid(ShapePaths::roundedRect(b.x(-0.38), b.y(-0.2), b.s * 0.76, b.s * 0.5, b.s * 0.08));
    solid(ShapePaths::roundedRect(b.x(-0.14), b.y(-0.32), b.s * 0.28, b.s * 0.16, b.s * 0.04));
    // The lens ring's width comes from the palette and not from the box, so it stays the same when
    // arCamera draws this at 0.85 of the size.
    detailLine(ShapePaths::circle(b.cx, b.y(0.05), b.s * 0.14),
               shapes_.palette().style("outline.thin") * 1.5);
}

// The camera is shrunk and moved down and left to free the top right corner for the sparkle.
void IconPainter::arCamera(const Box& b) const {
    camera(Box{b.x(-0.06), b.y(0.06), b.s * 0.85});
    solid(ShapePaths::sparkle(b.x(0.3), b.y(-0.3), b.s * 0.16));
}

void IconPainter::star(const Box& b) const {
    solid(ShapePaths::star(b.cx, b.y(0.03), b.s * 0.4, 5, 0.48));
}

void IconPainter::info(const Box& b) const {
    solid(ShapePaths::circle(b.cx, b.y(-0.26), b.s * 0.08));
    line(polyline({{b.cx, b.y(-0.05)}, {b.cx, b.y(0.3)}}), b.s * 0.14);
}

void IconPainter::grid(const Box& b) const {
    for (double u : {-0.19, 0.19}) {
        for (double v : {-0.19, 0.19}) {
            // Tiles are centred 0.19 from the middle and 0.28 wide, so they span 0.05 to 0.33 on
            // either side. The 0.1 gap must stay wider than two thin outlines or the tiles run
            // together: at size 40 it is 4 units.
            solid(ShapePaths::roundedRect(b.x(u - 0.14), b.y(v - 0.14), b.s * 0.28, b.s * 0.28,
                                          b.s * 0.07));
        }
    }
}

// Both bodies end at 0.36, so the large and the small figure stand on one line, and each head is
// centred over its body: -0.32 + 0.18 = -0.14 and 0.07 + 0.13 = 0.2.
void IconPainter::parents(const Box& b) const {
    solid(ShapePaths::circle(b.x(-0.14), b.y(-0.2), b.s * 0.12));
    solid(ShapePaths::roundedRect(b.x(-0.32), b.y(-0.04), b.s * 0.36, b.s * 0.4, b.s * 0.14));
    solid(ShapePaths::circle(b.x(0.2), b.y(-0.02), b.s * 0.09));
    solid(ShapePaths::roundedRect(b.x(0.07), b.y(0.1), b.s * 0.26, b.s * 0.26, b.s * 0.1));
}

// The handles are half circles bulging outwards, left and right. Cup, stem and foot overlap by
// 0.02 of the size (the cup ends at 0.1, the stem starts at 0.08), so no hairline shows between
// them.
void IconPainter::trophy(const Box& b) const {
    line(arc(b.x(-0.22), b.y(-0.12), b.s * 0.11, M_PI * 0.5, M_PI * 1.5), b.s * 0.06);
    line(arc(b.x(0.22), b.y(-0.12), b.s * 0.11, -M_PI * 0.5, M_PI * 0.5), b.s * 0.06);
    solid([b](cairo_t* cr) {
        cairo_move_to(cr, b.x(-0.24), b.y(-0.3));
        cairo_line_to(cr, b.x(0.24), b.y(-0.3));
        cairo_curve_to(cr, b.x(0.24), b.y(0.02), b.x(0.1), b.y(0.1), b.x(0.0), b.y(0.1));
        cairo_curve_to(cr, b.x(-0.1), b.y(0.1), b.x(-0.24), b.y(0.02), b.x(-0.24), b.y(-0.3));
        cairo_close_path(cr);
    });
    solid(ShapePaths::roundedRect(b.x(-0.06), b.y(0.08), b.s * 0.12, b.s * 0.16, b.s * 0.02));
    solid(ShapePaths::roundedRect(b.x(-0.2), b.y(0.22), b.s * 0.4, b.s * 0.12, b.s * 0.04));
}

void IconPainter::map(const Box& b) const {
    solid([b](cairo_t* cr) {
        cairo_move_to(cr, b.cx, b.y(0.38));
        cairo_curve_to(cr, b.x(-0.1), b.y(0.16), b.x(-0.3), b.y(0.0), b.x(-0.3), b.y(-0.12));
        // The arc goes over the top from the left end to the right end. It starts at (-0.3,
        // -0.12), exactly where the curve before it stopped, so cairo adds no connecting line.
        cairo_arc(cr, b.cx, b.y(-0.12), b.s * 0.3, M_PI, 2 * M_PI);
        cairo_curve_to(cr, b.x(0.3), b.y(0.0), b.x(0.1), b.y(0.16), b.cx, b.y(0.38));
        cairo_close_path(cr);
    });
    // The hole is painted in the outline colour and not cut out, so what lies behind the icon does
    // not show through it.
    detailFill(ShapePaths::circle(b.cx, b.y(-0.12), b.s * 0.11));
}

void IconPainter::envelope(const Box& b) const {
    solid(ShapePaths::roundedRect(b.x(-0.38), b.y(-0.26), b.s * 0.76, b.s * 0.52, b.s * 0.06));
    // The flap's ends stay 0.04 inside the card's edges, so the line does not run into the
    // outline.
    detailLine(polyline({{b.x(-0.34), b.y(-0.22)}, {b.cx, b.y(0.06)}, {b.x(0.34), b.y(-0.22)}}),
               shapes_.palette().style("outline.thin") * 1.5);
}

void IconPainter::photos(const Box& b) const {
    solid(ShapePaths::roundedRect(b.x(-0.38), b.y(-0.3), b.s * 0.76, b.s * 0.6, b.s * 0.06));
    // Hills and sun are marks on the frame, kept within its edges: the hills' base is at 0.22 and
    // the frame ends at 0.3.
    detailFill(polygon({{b.x(-0.3), b.y(0.22)},
                        {b.x(-0.08), b.y(-0.06)},
                        {b.x(0.06), b.y(0.1)},
                        {b.x(0.16), b.y(0.0)},
                        {b.x(0.3), b.y(0.22)}}));
    detailFill(ShapePaths::circle(b.x(0.18), b.y(-0.15), b.s * 0.07));
}

void IconPainter::share(const Box& b) const {
    // The line passes through the centres of the three discs, so its ends and its corner are
    // hidden under them.
    line(polyline({{b.x(0.22), b.y(-0.24)}, {b.x(-0.2), b.y(0.0)}, {b.x(0.22), b.y(0.24)}}),
         b.s * 0.07);
    solid(ShapePaths::circle(b.x(0.22), b.y(-0.24), b.s * 0.13));
    solid(ShapePaths::circle(b.x(-0.2), b.y(0.0), b.s * 0.13));
    solid(ShapePaths::circle(b.x(0.22), b.y(0.24), b.s * 0.13));
}

void IconPainter::lipstick(const Box& b) const {
    solid(ShapePaths::roundedRect(b.x(-0.16), b.y(0.02), b.s * 0.32, b.s * 0.34, b.s * 0.05));
    // The stick starts exactly on the tube's top edge at 0.02 and is narrower than the tube; its
    // slanted top rises from -0.22 on the left to -0.38 on the right.
    solid(polygon({{b.x(-0.11), b.y(0.02)},
                   {b.x(-0.11), b.y(-0.22)},
                   {b.x(0.11), b.y(-0.38)},
                   {b.x(0.11), b.y(0.02)}}));
}

void IconPainter::heart(const Box& b) const {
    solid(ShapePaths::heart(b.cx, b.y(0.02), b.s * 0.36));
}

}  // namespace content
