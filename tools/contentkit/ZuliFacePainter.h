#pragma once

#include "tools/contentkit/FormPainter.h"

namespace content {

// The heroine's portrait in the house style, for the icon, the splash and other small
// portraits: a round face with soft cheeks, big eyes (gradient iris, pupil, two highlights,
// single lashes), a friendly smile, and long hair with strands in two tones. r is the radius
// of the face; the portrait reaches about 1.3 r to the sides, 1.3 r up and 2.6 r down.
class ZuliFacePainter {
public:
    explicit ZuliFacePainter(const FormPainter& forms);

    void paint(double cx, double cy, double r) const;

private:
    struct Frame {
        double cx, cy, r;
        double x(double u) const { return cx + u * r; }
        double y(double v) const { return cy + v * r; }
    };
    void hairBack(const Frame& f) const;
    void body(const Frame& f) const;
    void face(const Frame& f) const;
    void eye(const Frame& f, double side) const;
    void brows(const Frame& f) const;
    void nose(const Frame& f) const;
    void mouth(const Frame& f) const;
    void fringe(const Frame& f) const;
    void strands(const Frame& f) const;
    void bow(const Frame& f) const;

    Colour colour(const char* name) const { return forms_.palette().colour(name); }
    void stroke(const Frame& f, std::vector<std::pair<double, double>> points, double start,
                double end, const Colour& colour) const;

    const FormPainter& forms_;
};

}  // namespace content
