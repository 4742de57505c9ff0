/*
 * Owns a cairo image surface and its context, scaled so that callers draw in design units. Saving
 * encodes the surface to PNG in memory and then hands the bytes to writeFile, which also serves as
 * a general file writer. Failures surface as exceptions.
 */
#include "tools/contentkit/Canvas.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace content {

namespace {

// Cairo calls this repeatedly with pieces of the PNG; `closure` is the string being built.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Rounds to the nearest pixel: 101 units at scale 1.5 give 152.
int pixels(int units, double scale) {
    return static_cast<int>(std::lround(units * scale));
}

}  // namespace

Canvas::Canvas(int width, int height, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels(width, scale),
                                          pixels(height, scale))),
      context_(cairo_create(surface_)) {
    const bool scaleOk = scale >= 0.25 && scale <= 8;
    // The limit of 8192 applies to pixels, not units: 5000 units pass at scale 1 but fail at scale
    // 2.
    if (!scaleOk || width <= 0 || height <= 0 || pixels(width, scale) > 8192 ||
        pixels(height, scale) > 8192 || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // A destructor does not run for an object whose constructor throws, so both handles are
        // released here.
        cairo_destroy(context_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("bad picture size " + std::to_string(width) + "x" +
                                 std::to_string(height) + " at scale " + std::to_string(scale));
    }
    cairo_scale(context_, scale, scale);
}

Canvas::~Canvas() {
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
}

std::string Canvas::pngBytes() const {
    cairo_surface_flush(surface_);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode PNG");
    }
    return bytes;
}

// Encoding comes first, so a failure there leaves an existing file untouched.
void Canvas::savePng(const std::string& path) const {
    writeFile(path, pngBytes());
}

void writeFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path target(path);
    // A bare file name has no parent, and there is no folder to create.
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path());
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace content
