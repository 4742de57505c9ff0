#pragma once

#include "tools/contentkit/ShapePainter.h"

namespace content {

// The heroine's face in the house style, for the icon, the splash and other small portraits:
// round face, big eyes, a friendly smile and long hair. r is the radius of the face.
class ZuliFacePainter {
public:
    ZuliFacePainter(cairo_t* context, const ShapePainter& shapes);

    void paint(double cx, double cy, double r) const;

private:
    void hairBack(double cx, double cy, double r) const;
    void body(double cx, double cy, double r) const;
    void face(double cx, double cy, double r) const;
    void eye(double cx, double cy, double r, double side) const;
    void mouth(double cx, double cy, double r) const;
    void fringe(double cx, double cy, double r) const;

    cairo_t* cr_;
    const ShapePainter& shapes_;
};

}  // namespace content
