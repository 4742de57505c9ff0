/*
 * Keeps an 8-bit coverage surface for a pixel rectangle of a canvas, together with a cairo context
 * that draws into it in design units. Masks are filled through that context, then softened, cut or
 * intersected with each other, and finally used to let a colour or a painted group through to a
 * target. Each mask remembers its pixel origin, so masks over different rectangles of one canvas
 * still line up. Combining them assumes they share the same scale.
 */
#include "tools/contentkit/AlphaMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/contentkit/Canvas.h"

namespace content {

namespace {

// One box pass along a row or column of `count` bytes `step` apart, with edge pixels
// treated as transparent.
void boxPass(unsigned char* data, int count, int step, int radius, std::vector<int>& line) {
    // The pass writes back into `data`, so it reads from this copy; otherwise later pixels would
    // average values already blurred.
    line.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        line[static_cast<size_t>(i)] = data[i * step];
    }
    // A running sum makes the cost independent of the radius. It is primed with the first `radius`
    // values, and each step adds the one entering and drops the one leaving. With radius 1, the
    // values 0, 90, 0 become 30, 30, 30.
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i) {
        sum += line[static_cast<size_t>(i)];
    }
    for (int i = 0; i < count; ++i) {
        const int enter = i + radius;
        const int leave = i - radius - 1;
        if (enter < count) sum += line[static_cast<size_t>(enter)];
        if (leave >= 0) sum -= line[static_cast<size_t>(leave)];
        // Adding half the window rounds to nearest; plain division would lose coverage on every
        // pass.
        data[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
    }
}

// The shift is applied in pixels because it is set before the scale: design point p lands on pixel
// p * scale - x.
cairo_t* designContext(cairo_surface_t* surface, int x, int y, double scale) {
    cairo_t* context = cairo_create(surface);
    cairo_translate(context, -x, -y);
    cairo_scale(context, scale, scale);
    return context;
}

}  // namespace

// Clips both corners to the canvas: x = -5 with w = 20 keeps pixels 0 to 15. A rectangle wholly
// outside still gets a one-pixel surface, so the surface never has a zero side.
AlphaMask::AlphaMask(const Canvas& canvas, int x, int y, int w, int h) : scale_(canvas.scale()) {
    x_ = std::clamp(x, 0, canvas.pixelWidth());
    y_ = std::clamp(y, 0, canvas.pixelHeight());
    const int right = std::clamp(x + w, x_, canvas.pixelWidth());
    const int bottom = std::clamp(y + h, y_, canvas.pixelHeight());
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(right - x_, 1),
                                          std::max(bottom - y_, 1));
    context_ = designContext(surface_, x_, y_, scale_);
}

AlphaMask::AlphaMask(const AlphaMask& other)
    : scale_(other.scale_),
      x_(other.x_),
      y_(other.y_),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_A8,
                                          cairo_image_surface_get_width(other.surface_),
                                          cairo_image_surface_get_height(other.surface_))),
      context_(designContext(surface_, x_, y_, scale_)) {
    // SOURCE replaces the pixels, coverage included. Only coverage is copied; the new context
    // starts with default drawing state.
    composite(other, CAIRO_OPERATOR_SOURCE, 0, 0);
}

AlphaMask::~AlphaMask() {
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
}

void AlphaMask::blur(double radius) {
    // Three box passes whose radii add up to the blur's reach in pixels, so a blur reaches
    // the same distance in design units at every scale.
    const int reach = static_cast<int>(std::lround(radius * scale_));
    if (reach < 1) {
        return;
    }
    // Cairo must finish pending drawing before the bytes are touched directly, and must be told
    // afterwards through mark_dirty.
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<int> line;
    for (int pass = 0; pass < 3; ++pass) {
        // Spreads the remainder over the first passes: a reach of 5 gives radii 2, 2, 1, and a
        // reach of 1 runs a single pass.
        const int box = reach / 3 + (pass < reach % 3 ? 1 : 0);
        if (box == 0) {
            continue;
        }
        for (int row = 0; row < h; ++row) {
            boxPass(data + row * stride, w, 1, box, line);
        }
        for (int column = 0; column < w; ++column) {
            boxPass(data + column, h, stride, box, line);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

// Works in pixels, hence the identity matrix: the offset is the difference of the two origins plus
// the scaled move. Outside the other surface the source is transparent, so DEST_IN clears there
// and DEST_OUT changes nothing.
void AlphaMask::composite(const AlphaMask& other, cairo_operator_t op, double dx, double dy) {
    cairo_save(context_);
    cairo_identity_matrix(context_);
    cairo_set_operator(context_, op);
    cairo_set_source_surface(context_, other.surface_, other.x_ - x_ + dx * scale_,
                             other.y_ - y_ + dy * scale_);
    cairo_paint(context_);
    cairo_restore(context_);
}

void AlphaMask::cut(const AlphaMask& other, double dx, double dy) {
    composite(other, CAIRO_OPERATOR_DEST_OUT, dx, dy);
}

void AlphaMask::keepInside(const AlphaMask& other) {
    composite(other, CAIRO_OPERATOR_DEST_IN, 0, 0);
}

// The mask is placed by canvas pixels whatever the target's matrix is; the target's clip still
// applies.
void AlphaMask::paintThrough(cairo_t* target, const Colour& colour, double dx, double dy) const {
    cairo_save(target);
    cairo_set_source_rgba(target, colour.r, colour.g, colour.b, colour.a);
    cairo_identity_matrix(target);
    cairo_mask_surface(target, surface_, x_ + dx * scale_, y_ + dy * scale_);
    cairo_restore(target);
}

// Needs a matching cairo_push_group on the target. The group becomes the source before the matrix
// is reset, so the reset places only the mask and does not move the group.
void AlphaMask::maskGroup(cairo_t* target) const {
    cairo_pop_group_to_source(target);
    cairo_save(target);
    cairo_identity_matrix(target);
    cairo_mask_surface(target, surface_, x_, y_);
    cairo_restore(target);
}

}  // namespace content
