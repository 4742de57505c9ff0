#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/contentkit/Colour.h"
#include "tools/contentkit/ShapePainter.h"

namespace content {

// The pictograms on buttons, drawn in a square of `size` centred on (cx, cy): solid shapes in
// one colour with a thin outline of the button's own darker colour.
class IconPainter {
public:
    IconPainter(cairo_t* context, const ShapePainter& shapes);

    void paint(const std::string& name, double cx, double cy, double size, const Colour& fill,
               const Colour& outline) const;
    static std::vector<std::string> names();

private:
    struct Box {
        double cx, cy, s;
        double x(double u) const { return cx + u * s; }
        double y(double v) const { return cy + v * s; }
    };
    using Drawer = void (IconPainter::*)(const Box&) const;
    static const std::map<std::string, Drawer>& drawers();

    void solid(const ShapePath& path) const;
    void line(const ShapePath& path, double width) const;
    // Marks in the outline colour drawn on top of the fills (a lens, a flap).
    void detailFill(const ShapePath& path) const;
    void detailLine(const ShapePath& path, double width) const;

    void cross(const Box& b) const;
    void check(const Box& b) const;
    void arrow(const Box& b) const;
    void bars(const Box& b) const;
    void home(const Box& b) const;
    void note(const Box& b) const;
    void noteOff(const Box& b) const;
    void noteOn(const Box& b) const;
    void reset(const Box& b) const;
    void camera(const Box& b) const;
    void arCamera(const Box& b) const;
    void star(const Box& b) const;
    void info(const Box& b) const;
    void grid(const Box& b) const;
    void parents(const Box& b) const;
    void trophy(const Box& b) const;
    void map(const Box& b) const;
    void envelope(const Box& b) const;
    void photos(const Box& b) const;
    void share(const Box& b) const;
    void lipstick(const Box& b) const;
    void heart(const Box& b) const;

    cairo_t* cr_;
    const ShapePainter& shapes_;
    // Set for the duration of one paint call.
    mutable Colour fill_;
    mutable Colour outline_;
    enum class Pass { Outline, Fill, Done };
    mutable Pass pass_ = Pass::Outline;
};

}  // namespace content
