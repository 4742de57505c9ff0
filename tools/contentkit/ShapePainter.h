#pragma once

#include <cairo.h>

#include "tools/contentkit/Colour.h"
#include "tools/contentkit/Palette.h"
#include "tools/contentkit/ShapePath.h"

namespace content {

// Paints shapes the house way: flat fill, one soft shade at the bottom, one white highlight
// at the top left, an outline a darker shade of the fill; optionally a soft drop shadow.
class ShapePainter {
public:
    ShapePainter(cairo_t* context, const Palette& palette);

    void dropShadow(const ShapePath& path) const;
    void styled(const ShapePath& path, const Colour& fill, double outlineWidth) const;
    // Fill and outline only, for small details where a highlight would be noise.
    void flat(const ShapePath& path, const Colour& fill, double outlineWidth) const;
    void fill(const ShapePath& path, const Colour& colour) const;
    void stroke(const ShapePath& path, const Colour& colour, double width) const;
    // A soft radial glow fading to transparent at r.
    void glow(double cx, double cy, double r, const Colour& colour) const;

    const Palette& palette() const { return palette_; }

private:
    void shade(const ShapePath& path, const Colour& fill) const;
    void highlight(const ShapePath& path) const;

    cairo_t* cr_;
    const Palette& palette_;
};

void setColour(cairo_t* cr, const Colour& colour);

}  // namespace content
