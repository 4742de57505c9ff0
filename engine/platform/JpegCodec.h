#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/ImagePixels.h"

namespace engine {

// JPEG through libjpeg-turbo. Decoding gives opaque RGBA; libjpeg's fatal errors and its
// corrupt-data warnings (which include truncation) answer false with a log line.
class JpegCodec {
public:
    static bool isJpeg(const std::uint8_t* bytes, std::size_t size);
    static bool decode(const std::uint8_t* bytes, std::size_t size, ImagePixels& out);
    // `rgba` holds width * height pixels; alpha is dropped. `quality` is 1..100.
    static bool encode(const std::uint8_t* rgba, int width, int height, int quality, Data& out);
};

}  // namespace engine
