#pragma once

#include <cairo.h>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/FormStyle.h"
#include "tools/contentkit/Palette.h"

namespace content {

class AlphaMask;

// Paints forms the house way, light from the top left: a soft drop shadow, one outline around
// the united parts, a gradient base tone, an optional pattern, a soft shade on the far side, a
// rim light and a gloss spot. The shadow's offset, blur and strength come from the palette's
// style values, so every picture shares one light.
class FormPainter {
public:
    FormPainter(const Canvas& canvas, const Palette& palette);

    void paint(const Form& form, const FormStyle& style) const;
    // The house style for a fill: gradient, shade and rim light at the palette's strengths,
    // outline `outlineWidth` in the darker tone of the fill.
    FormStyle houseStyle(const Colour& fill, double outlineWidth) const;
    // Only the soft shadow a form casts, for things whose own picture is elsewhere.
    void shadow(const Form& form) const;

    const Palette& palette() const { return palette_; }
    cairo_t* context() const { return canvas_.context(); }

    struct Box {
        double x1, y1, x2, y2;
        double width() const { return x2 - x1; }
        double height() const { return y2 - y1; }
    };

private:
    Box extents(const Form& form) const;
    AlphaMask maskOf(const Form& form, const Box& box, double grow) const;
    void shadowOf(const AlphaMask& silhouette) const;
    void body(const AlphaMask& inside, const Box& box, const FormStyle& style) const;
    void shade(const AlphaMask& inside, const Box& box, const FormStyle& style) const;
    void rim(const AlphaMask& inside, const Box& box, const FormStyle& style) const;
    void gloss(const AlphaMask& inside, const Box& box, const FormStyle& style) const;

    const Canvas& canvas_;
    const Palette& palette_;
};

}  // namespace content
