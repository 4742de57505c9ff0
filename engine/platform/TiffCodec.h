#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/ImagePixels.h"

namespace engine {

// TIFF through libtiff, decoding only (particle files may embed one). Every layout libtiff's
// RGBA reader knows decodes to 8-bit straight RGBA; its errors answer false with a log line.
class TiffCodec {
public:
    static bool isTiff(const std::uint8_t* bytes, std::size_t size);
    static bool decode(const std::uint8_t* bytes, std::size_t size, ImagePixels& out);
};

}  // namespace engine
