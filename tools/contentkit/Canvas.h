#pragma once

#include <cairo.h>

#include <string>

namespace content {

// A transparent ARGB picture being painted with cairo. Drawing happens in design units; the
// canvas holds width x height units at `scale` pixels per unit, so one recipe gives a sharp
// picture at any resolution. Saving gives the same bytes for the same drawing: cairo writes
// no time stamp and compresses at a fixed level.
class Canvas {
public:
    Canvas(int width, int height, double scale = 1.0);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Size in design units.
    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }
    int pixelWidth() const { return cairo_image_surface_get_width(surface_); }
    int pixelHeight() const { return cairo_image_surface_get_height(surface_); }
    cairo_t* context() const { return context_; }
    cairo_surface_t* surface() const { return surface_; }

    std::string pngBytes() const;
    // Writes the PNG, creating missing folders on the way.
    void savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    double scale_;
    cairo_surface_t* surface_;
    cairo_t* context_;
};

// Writes bytes to a file, creating its folder; throws with the path on failure.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace content
