/*
 * Fills a rectangle with a repeating pattern by gathering its pieces into one path and filling
 * that once in a single colour. paint validates the kind and size, then hands over to the stripes,
 * the checks or a table of motifs. The motif and stripe loops start outside the rectangle and run
 * past it, so the caller's clip has to trim the edges.
 */
#include "tools/contentkit/PatternPainter.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "tools/contentkit/ShapePainter.h"
#include "tools/contentkit/ShapePath.h"

namespace content {

namespace {

using Motif = std::function<void(cairo_t*, double cx, double cy, double size)>;

// Five circles around the centre, the first straight up. At size 16 a petal's radius is 2.08 and
// its centre 2.39 from the middle, so neighbours overlap while a small gap stays open in the
// centre.
void flower(cairo_t* cr, double cx, double cy, double size) {
    const double petal = size * 0.13;
    for (int i = 0; i < 5; ++i) {
        const double angle = -M_PI / 2 + i * 2 * M_PI / 5;
        ShapePaths::circle(cx + std::cos(angle) * petal * 1.15, cy + std::sin(angle) * petal * 1.15,
                           petal)(cr);
    }
}

const std::map<std::string, Motif>& motifs() {
    static const std::map<std::string, Motif> table = {
        {"dots", [](cairo_t* cr, double cx, double cy,
                    double s) { ShapePaths::circle(cx, cy, s * 0.18)(cr); }},
        {"hearts", [](cairo_t* cr, double cx, double cy,
                      double s) { ShapePaths::heart(cx, cy, s * 0.22)(cr); }},
        {"stars", [](cairo_t* cr, double cx, double cy,
                     double s) { ShapePaths::star(cx, cy, s * 0.26, 5, 0.5)(cr); }},
        {"flowers", flower},
    };
    return table;
}

// Motifs sit on a grid whose odd rows are shifted by half a step, so no straight lines show.
void scatterMotifs(cairo_t* cr, const Motif& motif, double size, double x, double y, double w,
                   double h) {
    // Drops any path left on the context, which the fill below would otherwise paint too.
    cairo_new_path(cr);
    int row = 0;
    // Rows 0.87 of a size apart with a half-step shift put neighbours at nearly equal distances in
    // all directions. The extra size on each side brings in motifs that only partly reach the
    // rectangle.
    for (double cy = y - size; cy <= y + h + size; cy += size * 0.87, ++row) {
        const double shift = (row % 2) * size / 2;
        for (double cx = x - size + shift; cx <= x + w + size; cx += size) {
            motif(cr, cx, cy, size);
        }
    }
    cairo_fill(cr);
}

void stripes(cairo_t* cr, double size, double x, double y, double w, double h) {
    // Diagonal bands, rising to the right.
    cairo_new_path(cr);
    // A band leans right by the full height, so the first must start that far left to cover the
    // top left corner: with x=0, h=100 and size 16 it starts at -116 and reaches -16 at the top.
    // Band and gap are each half a size wide.
    for (double start = x - h - size; start <= x + w + size; start += size) {
        cairo_move_to(cr, start, y + h);
        cairo_line_to(cr, start + size / 2, y + h);
        cairo_line_to(cr, start + size / 2 + h, y);
        cairo_line_to(cr, start + h, y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void checks(cairo_t* cr, double size, double x, double y, double w, double h) {
    cairo_new_path(cr);
    const double half = size / 2;
    int row = 0;
    // Cells are half a size wide, so the pattern repeats once per size. Rounding down starts on a
    // grid line at or before the edge; the counters start there too, so the first cell is painted.
    for (double top = std::floor(y / half) * half; top < y + h; top += half, ++row) {
        int column = 0;
        for (double left = std::floor(x / half) * half; left < x + w; left += half, ++column) {
            if ((row + column) % 2 == 0) {
                cairo_rectangle(cr, left, top, half, half);
            }
        }
    }
    cairo_fill(cr);
}

}  // namespace

void PatternPainter::check(const std::string& kind) {
    if (kind != "stripes" && kind != "checks" && motifs().count(kind) == 0) {
        throw std::runtime_error("unknown pattern '" + kind +
                                 "' (dots, stripes, checks, hearts, stars, flowers)");
    }
}

void PatternPainter::paint(cairo_t* cr, const std::string& kind, const Colour& colour, double size,
                           double x, double y, double w, double h) {
    // Must come first: the lookup in the last branch relies on the kind being known.
    check(kind);
    // The loops advance by fractions of the size, so zero or a negative size would never reach
    // their end.
    if (size < 2) {
        throw std::runtime_error("a pattern's size is at least 2 units");
    }
    cairo_save(cr);
    setColour(cr, colour);
    if (kind == "stripes") {
        stripes(cr, size, x, y, w, h);
    } else if (kind == "checks") {
        checks(cr, size, x, y, w, h);
    } else {
        scatterMotifs(cr, motifs().at(kind), size, x, y, w, h);
    }
    cairo_restore(cr);
}

}  // namespace content
