#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Alpha conversions on RGBA8888 rows. `unpremultiply` undoes `premultiply` exactly for every
// colour that survives premultiplication, and maps zero alpha to zero colour.
class PixelAlpha {
public:
    static std::uint8_t premultiplied(std::uint8_t colour, std::uint8_t alpha) {
        return static_cast<std::uint8_t>((colour * alpha * 2 + 255) / 510);
    }
    static std::uint8_t unpremultiplied(std::uint8_t colour, std::uint8_t alpha);

    static void premultiply(std::uint8_t* rgba, std::size_t pixelCount);
    static void unpremultiply(std::uint8_t* rgba, std::size_t pixelCount);
    // True when no pixel has alpha below 255.
    static bool isOpaque(const std::uint8_t* rgba, std::size_t pixelCount);
    // The smallest rectangle [x0, x1) x [y0, y1) (rows as stored) outside which every pixel
    // is transparent black (all four channels zero); false when every pixel is.
    static bool visibleBounds(const std::uint8_t* rgba, int width, int height, int& x0, int& y0,
                              int& x1, int& y1);
};

}  // namespace engine
