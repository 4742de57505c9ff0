#pragma once

#include <cairo.h>

#include <functional>

namespace content {

// A closed outline traced into a cairo context; painters fill, shade and stroke it.
using ShapePath = std::function<void(cairo_t*)>;

// The shapes of the house style. All are centred on (cx, cy) except the rectangle.
struct ShapePaths {
    static ShapePath circle(double cx, double cy, double r);
    static ShapePath ellipse(double cx, double cy, double rx, double ry);
    static ShapePath roundedRect(double x, double y, double w, double h, double r);
    static ShapePath star(double cx, double cy, double r, int points, double innerRatio);
    static ShapePath heart(double cx, double cy, double r);
    static ShapePath drop(double cx, double cy, double r);
    // Four slim rays with rounded waist: the twinkle of sparkles.
    static ShapePath sparkle(double cx, double cy, double r);
    static ShapePath translated(const ShapePath& path, double dx, double dy);
    // Turned by `degrees` (clockwise on screen) about (cx, cy).
    static ShapePath rotated(const ShapePath& path, double cx, double cy, double degrees);
};

}  // namespace content
