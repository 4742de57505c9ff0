// Decodes arbitrary bytes as PNG or JPEG, then runs the alpha and flip paths over the result.
#include <cstddef>
#include <cstdint>

#include "engine/platform/Image.h"
#include "engine/platform/PngCodec.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceLogOnce();
    engine::Image image;
    if (!image.initWithImageData(data, size)) return 0;
    if (image.getDataLen() != static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4) {
        __builtin_trap();
    }
    image.unpremultiplyAlpha();
    image.flipVertical();
    // Re-encoding is only cheap for small pictures; big ones have had their decode.
    if (image.getDataLen() <= 64 * 1024) {
        engine::Data encoded;
        engine::PngCodec::encode(image.getData(), image.getWidth(), image.getHeight(), true,
                                 encoded);
    }
    return 0;
}
