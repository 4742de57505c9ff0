#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

// Writes PNGs of any colour type and bit depth, which the engine's own encoder never makes,
// so the decoder's conversions can be checked against known pixels.
struct PngTestFile {
    int width = 0;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    // Packed rows as the PNG stores them (16-bit samples big-endian).
    std::vector<std::uint8_t> rows;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha;
    // For grey and RGB pictures: the one transparent colour, as 16-bit samples.
    bool hasTransparentColour = false;
    png_color_16 transparentColour{};

    std::string encode() const;
};
