#pragma once

#include <cairo.h>

#include <string>

#include "tools/contentkit/Colour.h"

namespace content {

// Repeating motifs for fabrics and cards, painted over a rectangle; the caller clips them to
// a form. `size` is the distance between motifs in design units.
class PatternPainter {
public:
    static void paint(cairo_t* cr, const std::string& kind, const Colour& colour, double size,
                      double x, double y, double w, double h);
    // Throws unless `kind` is one of dots, stripes, checks, hearts, stars, flowers.
    static void check(const std::string& kind);
};

}  // namespace content
