#pragma once

#include <string>
#include <vector>

#include "tools/contentkit/Colour.h"
#include "tools/contentkit/ShapePath.h"

namespace content {

// A form is one silhouette united from any number of overlapping parts: it is filled, shaded
// and outlined as one outline, so the parts never show as seams.
using Form = std::vector<ShapePath>;

// How the base tone runs across a form. Linear runs from the lit top left to the bottom right;
// radial lights a spot at the top left and darkens towards the rim.
enum class GradientKind { Flat, Linear, Radial };

// Everything a form is painted with. Opacities are 0..1; 0 leaves that layer out.
struct FormStyle {
    Colour fill;
    GradientKind gradient = GradientKind::Linear;
    // Gradient ends; when unset, a lighter and a darker tone of the fill.
    bool hasEnds = false;
    Colour light;
    Colour dark;

    // Visible width of the outline around the united silhouette (drawn outside it).
    double outlineWidth = 0;
    Colour outline;

    bool shadow = false;
    double shade = 0;  // the soft shade on the side away from the light
    // The shade's colour; when unset, a darker tone of the fill (white forms want a tint).
    bool hasShadeColour = false;
    Colour shadeColour;
    double rim = 0;    // the thin light along the lit edge
    double gloss = 0;  // a soft white highlight spot at the top left
    // The thickness the shade and the rim light scale with; 0 takes the form's smaller side.
    // Thin forms such as letters name their stroke's width here.
    double relief = 0;

    // Motifs clipped to the form: dots, stripes, checks, hearts, stars or flowers.
    std::string pattern;
    Colour patternColour;
    double patternSize = 16;

    double alpha = 1;
};

}  // namespace content
