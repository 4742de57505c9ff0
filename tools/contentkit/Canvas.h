#pragma once

#include <cairo.h>

#include <string>

namespace content {

// A transparent ARGB picture being painted with cairo. Saving gives the same bytes for the
// same drawing: cairo writes no time stamp and compresses at a fixed level.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* context() const { return context_; }
    cairo_surface_t* surface() const { return surface_; }

    std::string pngBytes() const;
    // Writes the PNG, creating missing folders on the way.
    void savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* context_;
};

// Writes bytes to a file, creating its folder; throws with the path on failure.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace content
