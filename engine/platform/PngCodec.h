#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/ImagePixels.h"

namespace engine {

// PNG through libpng. Every colour type and bit depth decodes to 8-bit RGBA; libpng's
// errors are caught inside, so bad data only ever answers false with a log line.
class PngCodec {
public:
    static bool isPng(const std::uint8_t* bytes, std::size_t size);
    static bool decode(const std::uint8_t* bytes, std::size_t size, ImagePixels& out);
    // `rgba` holds width * height straight-alpha pixels; `withAlpha` false writes RGB.
    static bool encode(const std::uint8_t* rgba, int width, int height, bool withAlpha, Data& out);
};

}  // namespace engine
