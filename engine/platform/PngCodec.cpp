/*
 * Recognises, decodes and encodes PNG streams held in memory. decode and encode create the libpng
 * structs and own the buffers, while readPng and writePng do the work that can fail. libpng pulls
 * input through readFromMemory and pushes output through writeToData, each of which finds its
 * state behind the io pointer. An error in any of these steps ends in onPngError, which jumps back
 * to the helper's setjmp; the helper answers false and its caller frees the structs.
 */
#include "engine/platform/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "PngCodec";

// Input block and read position. offset never exceeds size, so the subtraction in readFromMemory
// cannot wrap.
struct MemoryReader {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t offset;
};

// libpng requires error handlers that never return: log, then jump back to the setjmp.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    logError(kTag, "bad PNG data: %s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp message) {
    logDebug(kTag, "PNG warning: %s", message);
}

void readFromMemory(png_structp png, png_bytep target, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // With 100 bytes and offset 90, a request for 20 exceeds the 10 left and fails. png_error does
    // not return, so the copy below is not reached.
    if (length > reader->size - reader->offset) {
        png_error(png, "truncated data");
    }
    std::memcpy(target, reader->bytes + reader->offset, length);
    reader->offset += length;
}

// libpng delivers the file in pieces, so each call appends to the end.
void writeToData(png_structp png, png_bytep source, png_size_t length) {
    auto* out = static_cast<Data*>(png_get_io_ptr(png));
    out->insert(out->end(), source, source + length);
}

// There is nothing to flush in memory. Passing null instead would let libpng fall back to its own
// flush, which treats the io pointer as a FILE.
void flushNothing(png_structp) {}

// Transforms that bring any PNG to 8-bit RGBA.
void requestRgba8(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Adds an opaque alpha byte to pixels that have no alpha channel after the expansion above;
    // existing alpha is kept.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the requested transforms to info, so it must come last; readPng checks the resulting
    // row size.
    png_read_update_info(png, info);
}

// Nothing with a destructor may live in this frame: a libpng error longjmps out of it.
// The caller owns the pixel and row buffers.
bool readPng(png_structp png, png_infop info, MemoryReader* reader, ImagePixels& out,
             std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, reader, readFromMemory);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // libpng's limits cover each side, while this check also bounds the area: 8192x2048 is exactly
    // the maximum, and 8192x8192 is refused.
    if (!isAcceptedImageSize(width, height)) {
        logError(kTag, "PNG size %ux%u refused", width, height);
        return false;
    }
    const png_byte colorType = png_get_color_type(png, info);
    // Read before requestRgba8, which rewrites info to describe the converted output rather than
    // the source.
    out.hasAlpha =
        (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    requestRgba8(png, info);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // The row pointers below are spaced by stride, so a longer row from libpng would run into the
    // next one or past the buffer.
    if (png_get_rowbytes(png, info) != stride) {
        logError(kTag, "unexpected PNG row layout");
        return false;
    }
    out.rgba.resize(stride * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + y * stride;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixel data still fails.
    png_read_end(png, nullptr);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

bool writePng(png_structp png, png_infop info, const std::uint8_t* rgba, int width, int height,
              bool withAlpha, Data& out, std::vector<png_bytep>& rows, Data& rgbCopy) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, writeToData, flushNothing);
    png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(width) * (withAlpha ? 4 : 3);
    const std::uint8_t* source = rgba;
    if (!withAlpha) {
        const std::size_t pixels = static_cast<std::size_t>(width) * height;
        rgbCopy.resize(pixels * 3);
        // Keeps three of every four bytes: pixel 2 moves from offset 8 to offset 6.
        for (std::size_t i = 0; i < pixels; ++i) std::memcpy(&rgbCopy[i * 3], rgba + i * 4, 3);
        source = rgbCopy.data();
    }
    rows.resize(height);
    // libpng's row type is not const, but writing only reads the rows.
    for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(source + y * stride);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool PngCodec::isPng(const std::uint8_t* bytes, std::size_t size) {
    // The size test comes first because png_sig_cmp reads eight bytes; it returns 0 on a match.
    return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

bool PngCodec::decode(const std::uint8_t* bytes, std::size_t size, ImagePixels& out) {
    if (!isPng(bytes, size)) {
        logError(kTag, "not PNG data");
        return false;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Also reached when png itself is null, which libpng's destroy function accepts.
        png_destroy_read_struct(&png, nullptr, nullptr);
        logError(kTag, "libpng could not start");
        return false;
    }
    MemoryReader reader{bytes, size, 0};
    // rows and pixels live here rather than in readPng, so a longjmp out of libpng cannot skip
    // their destructors. out changes only on success.
    std::vector<png_bytep> rows;
    ImagePixels pixels;
    const bool ok = readPng(png, info, &reader, pixels, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (ok) out = std::move(pixels);
    return ok;
}

bool PngCodec::encode(const std::uint8_t* rgba, int width, int height, bool withAlpha, Data& out) {
    if (!rgba || !isAcceptedImageSize(width, height)) {
        logError(kTag, "cannot encode a %dx%d picture", width, height);
        return false;
    }
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        logError(kTag, "libpng could not start");
        return false;
    }
    // Output collects in a local, so a failure halfway leaves out as it was.
    Data encoded;
    std::vector<png_bytep> rows;
    Data rgbCopy;
    const bool ok = writePng(png, info, rgba, width, height, withAlpha, encoded, rows, rgbCopy);
    png_destroy_write_struct(&png, &info);
    if (ok) out = std::move(encoded);
    return ok;
}

}  // namespace engine
