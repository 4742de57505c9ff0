/*
 * Recognises TIFF data and decodes it from memory to straight-alpha RGBA. decode wraps the bytes
 * in a MemoryStream on its own stack and hands libtiff a set of callbacks that read and seek in
 * it. readRgba then checks the size, lets libtiff convert the picture to packed 32-bit pixels,
 * splits those into bytes and undoes the premultiplication. The stream has to outlive the TIFF
 * handle, so the handle is closed before decode returns.
 */
#include "engine/platform/TiffCodec.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PixelAlpha.h"

namespace engine {

namespace {

constexpr const char* kTag = "TiffCodec";

// libtiff reads through these callbacks from a block in memory.
struct MemoryStream {
    const std::uint8_t* bytes;
    toff_t size;
    toff_t offset;
};

tmsize_t readStream(thandle_t handle, void* buffer, tmsize_t wanted) {
    auto* stream = static_cast<MemoryStream*>(handle);
    // A seek may leave offset beyond the end; the min keeps this unsigned subtraction from
    // wrapping, so the read gets 0 bytes.
    const toff_t left = stream->size - std::min(stream->offset, stream->size);
    const toff_t count = std::min(static_cast<toff_t>(wanted), left);
    std::memcpy(buffer, stream->bytes + stream->offset, count);
    stream->offset += count;
    return static_cast<tmsize_t>(count);
}

// The stream is read-only, so writes report 0 bytes written.
tmsize_t writeStream(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seekStream(thandle_t handle, toff_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(handle);
    const toff_t base = whence == SEEK_CUR ? stream->offset : whence == SEEK_END ? stream->size : 0;
    stream->offset = base + offset;
    return stream->offset;
}

// Nothing to release: the bytes belong to decode's caller and the stream to decode.
int closeStream(thandle_t) {
    return 0;
}

toff_t sizeOfStream(thandle_t handle) {
    return static_cast<MemoryStream*>(handle)->size;
}

// 0 says that mapping is not available, so libtiff goes through readStream.
int mapStream(thandle_t, void**, toff_t*) {
    return 0;
}

void unmapStream(thandle_t, void*, toff_t) {}

// libtiff prints to stderr by default; its errors become one log line, its warnings nothing.
void onTiffError(const char* module, const char* format, va_list arguments) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, arguments);
    logError(kTag, "bad TIFF data (%s): %s", module ? module : "libtiff", message);
}

// These handlers are global to libtiff, so they affect other users of the library in the process
// as well.
void quietHandlers() {
    TIFFSetErrorHandler(onTiffError);
    TIFFSetWarningHandler(nullptr);
}

bool readRgba(TIFF* tiff, ImagePixels& out) {
    // A missing tag leaves its variable at 0, which the size check then refuses.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    if (!isAcceptedImageSize(width, height)) {
        logError(kTag, "TIFF size %ux%u refused", width, height);
        return false;
    }
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    // Asks for the top row first; libtiff's plain RGBA call would put the bottom row first.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
        return false;
    }
    std::uint16_t extraSamples = 0;
    std::uint16_t* extraTypes = nullptr;
    // The defaulted getter reports 0 extra samples when the tag is absent, so such a picture is
    // marked as having no alpha.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraSamples, &extraTypes);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = extraSamples > 0;
    out.rgba.resize(raster.size() * 4);
    for (std::size_t i = 0; i < raster.size(); ++i) {
        std::uint8_t* pixel = out.rgba.data() + i * 4;
        // libtiff packs a pixel into one 32-bit integer. Its accessor macros shift out each
        // channel, so the byte order written here does not depend on the machine.
        pixel[0] = static_cast<std::uint8_t>(TIFFGetR(raster[i]));
        pixel[1] = static_cast<std::uint8_t>(TIFFGetG(raster[i]));
        pixel[2] = static_cast<std::uint8_t>(TIFFGetB(raster[i]));
        pixel[3] = static_cast<std::uint8_t>(TIFFGetA(raster[i]));
    }
    // libtiff's RGBA reader gives premultiplied colour; pictures here are straight until loaded.
    PixelAlpha::unpremultiply(out.rgba.data(), raster.size());
    return true;
}

}  // namespace

bool TiffCodec::isTiff(const std::uint8_t* bytes, std::size_t size) {
    if (size < 4) return false;
    // "II" marks little-endian and "MM" big-endian files, and the number 42 follows in that byte
    // order: 42, 0 or 0, 42.
    const bool little = bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0;
    const bool big = bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42;
    return little || big;
}

bool TiffCodec::decode(const std::uint8_t* bytes, std::size_t size, ImagePixels& out) {
    if (!isTiff(bytes, size)) return false;
    quietHandlers();
    MemoryStream stream{bytes, static_cast<toff_t>(size), 0};
    // In the mode, "r" opens for reading and "m" turns memory mapping off. The name serves only
    // for libtiff's messages.
    TIFF* tiff = TIFFClientOpen("embedded", "rm", &stream, readStream, writeStream, seekStream,
                                closeStream, sizeOfStream, mapStream, unmapStream);
    if (!tiff) return false;
    const bool ok = readRgba(tiff, out);
    TIFFClose(tiff);
    // readRgba fills out directly, so a failed read resets it to an empty picture instead of
    // keeping its earlier contents.
    if (!ok) out = ImagePixels{};
    return ok;
}

}  // namespace engine
