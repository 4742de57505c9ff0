#pragma once

#include <cairo.h>

#include "tools/contentkit/Colour.h"
#include "tools/contentkit/Palette.h"
#include "tools/contentkit/ShapePath.h"

namespace content {

// Plain cairo fills and strokes of shapes, for details, pictograms and glyphs; shaded forms
// are painted by FormPainter.
class ShapePainter {
public:
    ShapePainter(cairo_t* context, const Palette& palette);

    void fill(const ShapePath& path, const Colour& colour) const;
    void stroke(const ShapePath& path, const Colour& colour, double width) const;
    // A soft radial glow fading to transparent at r.
    void glow(double cx, double cy, double r, const Colour& colour) const;

    const Palette& palette() const { return palette_; }

private:
    cairo_t* cr_;
    const Palette& palette_;
};

void setColour(cairo_t* cr, const Colour& colour);

}  // namespace content
