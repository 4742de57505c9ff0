#pragma once

#include <cairo.h>

#include "tools/contentkit/Colour.h"

namespace content {

class Canvas;

// A coverage mask over part of a canvas, in the canvas's pixels, drawn in design units. Forms
// are built from masks so that united parts, soft shadows, shades and rim lights all follow
// one silhouette without seams.
class AlphaMask {
public:
    // Covers the canvas pixels x..x+w, y..y+h (clipped to the canvas).
    AlphaMask(const Canvas& canvas, int x, int y, int w, int h);
    AlphaMask(const AlphaMask& other);  // a copy of the coverage
    AlphaMask& operator=(const AlphaMask&) = delete;
    ~AlphaMask();

    // Draws in design units, like the canvas; whatever is painted adds coverage.
    cairo_t* context() const { return context_; }

    // Softens the edge so it reaches `radius` design units further (three box passes, close
    // to a gaussian).
    void blur(double radius);
    // Removes the coverage of `other` moved by (dx, dy) design units.
    void cut(const AlphaMask& other, double dx, double dy);
    // Keeps only what `other` covers too.
    void keepInside(const AlphaMask& other);
    // Paints `colour` through this mask onto a cairo context drawing on the same canvas,
    // moved by (dx, dy) design units.
    void paintThrough(cairo_t* target, const Colour& colour, double dx = 0, double dy = 0) const;
    // Paints the target's current group through this mask (see cairo_push_group).
    void maskGroup(cairo_t* target) const;

private:
    void composite(const AlphaMask& other, cairo_operator_t op, double dx, double dy);

    double scale_;
    int x_;
    int y_;
    cairo_surface_t* surface_;
    cairo_t* context_;
};

}  // namespace content
