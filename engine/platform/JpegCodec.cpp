/*
 * Recognises, decodes and encodes JPEG streams held in memory. decode and encode own the libjpeg
 * struct, the error manager and the output storage, while readJpeg and writeJpeg make the libjpeg
 * calls that can fail. A libjpeg error is logged and then jumps back to the setjmp at the top of
 * the running helper, which answers false so that its caller can destroy the struct. Pixels travel
 * one row at a time, four bytes each.
 */
#include "engine/platform/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// After <cstdio>: jpeglib.h uses FILE and size_t without declaring them.
#include <jpeglib.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "JpegCodec";

// base has to stay the first member: onJpegError casts libjpeg's jpeg_error_mgr pointer back to
// ErrorManager to reach jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onJpegError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, message);
    logError(kTag, "bad JPEG data: %s", message);
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Level -1 is a corrupt-data warning (a premature end among them): treat it as failure so a
// damaged file is never shown half grey. Other levels are trace messages.
void onJpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) onJpegError(cinfo);
}

// jpeg_std_error fills in the default handlers, so the two overrides must come after it. Callers
// run this before creating the libjpeg struct, because creation can already report errors through
// err.
void installErrorManager(jpeg_common_struct* cinfo, ErrorManager& errors) {
    cinfo->err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.emit_message = onJpegMessage;
}

// Nothing with a destructor may live in this frame: a libjpeg error longjmps out of it.
bool readJpeg(jpeg_decompress_struct* cinfo, ErrorManager* errors, const std::uint8_t* bytes,
              std::size_t size, ImagePixels& out) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    if (!isAcceptedImageSize(cinfo->image_width, cinfo->image_height)) {
        logError(kTag, "JPEG size %ux%u refused", cinfo->image_width, cinfo->image_height);
        return false;
    }
    // jpeg_read_header picks a default output colour space and jpeg_start_decompress acts on it,
    // so the override belongs between the two. This layout fills the alpha byte with 255.
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    const std::size_t stride = static_cast<std::size_t>(cinfo->output_width) * 4;
    out.rgba.resize(stride * cinfo->output_height);
    while (cinfo->output_scanline < cinfo->output_height) {
        // output_scanline advances as rows are read, so it both selects the target row and ends
        // the loop.
        JSAMPROW row = out.rgba.data() + cinfo->output_scanline * stride;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    out.width = static_cast<int>(cinfo->output_width);
    out.height = static_cast<int>(cinfo->output_height);
    out.hasAlpha = false;
    return true;
}

bool writeJpeg(jpeg_compress_struct* cinfo, ErrorManager* errors, const std::uint8_t* rgba,
               int width, int height, int quality, unsigned char** buffer, unsigned long* length) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, buffer, length);
    cinfo->image_width = static_cast<JDIMENSION>(width);
    cinfo->image_height = static_cast<JDIMENSION>(height);
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_RGBA;
    // The defaults depend on in_color_space and include a quality setting, so this call sits after
    // the former is set and before jpeg_set_quality.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgba + cinfo->next_scanline * stride);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

}  // namespace

bool JpegCodec::isJpeg(const std::uint8_t* bytes, std::size_t size) {
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool JpegCodec::decode(const std::uint8_t* bytes, std::size_t size, ImagePixels& out) {
    if (!isJpeg(bytes, size)) {
        logError(kTag, "not JPEG data");
        return false;
    }
    // Zeroed so that jpeg_destroy_decompress finds nothing to release if creation itself fails.
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    installErrorManager(reinterpret_cast<jpeg_common_struct*>(&cinfo), errors);
    // Decoding into a local leaves out untouched on failure. It lives here, not in readJpeg, so
    // that its destructor still runs after a longjmp.
    ImagePixels pixels;
    const bool ok = readJpeg(&cinfo, &errors, bytes, size, pixels);
    jpeg_destroy_decompress(&cinfo);
    if (ok) out = std::move(pixels);
    return ok;
}

bool JpegCodec::encode(const std::uint8_t* rgba, int width, int height, int quality, Data& out) {
    if (!rgba || !isAcceptedImageSize(width, height)) {
        logError(kTag, "cannot encode a %dx%d picture", width, height);
        return false;
    }
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    installErrorManager(reinterpret_cast<jpeg_common_struct*>(&cinfo), errors);
    // Starting from null makes jpeg_mem_dest allocate the buffer with malloc, hence std::free
    // below.
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    const bool ok = writeJpeg(&cinfo, &errors, rgba, width, height, quality, &buffer, &length);
    jpeg_destroy_compress(&cinfo);
    if (ok) out.assign(buffer, buffer + length);
    std::free(buffer);
    return ok;
}

}  // namespace engine
