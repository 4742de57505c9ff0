/*
 * Converts RGBA pixels in place between straight and premultiplied alpha, and scans them for
 * opacity and for their non-empty area. The two conversion loops work alike: they skip opaque
 * pixels, whose colour would not change, and pass the three colour bytes through the matching
 * per-channel helper.
 */
#include "engine/platform/PixelAlpha.h"

namespace engine {

std::uint8_t PixelAlpha::unpremultiplied(std::uint8_t colour, std::uint8_t alpha) {
    // Avoids the division by zero below.
    if (alpha == 0) return 0;
    // Premultiplied colour can never exceed alpha in valid data; clamp what is not valid.
    const unsigned value = (colour * 255u * 2 + alpha) / (2u * alpha);
    // Rounded to nearest: colour 50 at alpha 128 gives (25500 + 128) / 256 = 100, and
    // premultiplying 100 gives 50 again. Invalid input such as colour 200 at alpha 100 gives 510
    // and is cut to 255.
    return static_cast<std::uint8_t>(value > 255 ? 255 : value);
}

void PixelAlpha::premultiply(std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const std::uint8_t alpha = rgba[3];
        if (alpha == 255) continue;
        for (int c = 0; c < 3; ++c) rgba[c] = premultiplied(rgba[c], alpha);
    }
}

bool PixelAlpha::isOpaque(const std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i) {
        if (rgba[i * 4 + 3] != 255) return false;
    }
    return true;
}

bool PixelAlpha::visibleBounds(const std::uint8_t* rgba, int width, int height, int& x0, int& y0,
                               int& x1, int& y1) {
    // Starts as an inverted rectangle, so the first non-empty pixel sets all four edges, and x1
    // stays at 0 if there is none.
    x0 = width;
    y0 = height;
    x1 = 0;
    y1 = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            // Colour counts even where alpha is zero, so such a pixel widens the bounds.
            if ((p[0] | p[1] | p[2] | p[3]) == 0) continue;
            if (x < x0) x0 = x;
            if (x >= x1) x1 = x + 1;
            if (y < y0) y0 = y;
            y1 = y + 1;
        }
    }
    return x1 > x0;
}

void PixelAlpha::unpremultiply(std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const std::uint8_t alpha = rgba[3];
        if (alpha == 255) continue;
        for (int c = 0; c < 3; ++c) rgba[c] = unpremultiplied(rgba[c], alpha);
    }
}

}  // namespace engine
