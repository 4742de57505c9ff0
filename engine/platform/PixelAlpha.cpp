#include "engine/platform/PixelAlpha.h"

namespace engine {

std::uint8_t PixelAlpha::unpremultiplied(std::uint8_t colour, std::uint8_t alpha) {
    if (alpha == 0) return 0;
    // Premultiplied colour can never exceed alpha in valid data; clamp what is not valid.
    const unsigned value = (colour * 255u * 2 + alpha) / (2u * alpha);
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

void PixelAlpha::unpremultiply(std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const std::uint8_t alpha = rgba[3];
        if (alpha == 255) continue;
        for (int c = 0; c < 3; ++c) rgba[c] = unpremultiplied(rgba[c], alpha);
    }
}

}  // namespace engine
