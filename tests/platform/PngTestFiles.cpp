/*
 * Encodes a picture description into PNG bytes in memory through libpng's write interface. The
 * encoder creates the libpng structs and the buffers, then a helper registers the output string,
 * writes the header and sends the rows. A libpng error jumps back into that helper, which reports
 * false, and the caller frees the structs and answers an empty string.
 */
#include "PngTestFiles.h"

#include <csetjmp>

namespace {

void appendToString(png_structp png, png_bytep bytes, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(bytes), length);
}

// With a null flush function libpng would use its stdio one, which takes the io pointer for a
// FILE, while here it is a string.
void flushNothing(png_structp) {}

void writeHeader(png_structp png, png_infop info, const PngTestFile& file) {
    png_set_IHDR(png, info, file.width, file.height, file.bitDepth, file.colorType,
                 file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!file.palette.empty()) {
        png_set_PLTE(png, info, file.palette.data(), static_cast<int>(file.palette.size()));
    }
    // Palette alpha takes precedence; the single transparent colour is used only when there is
    // none.
    if (!file.paletteAlpha.empty()) {
        png_set_tRNS(png, info, file.paletteAlpha.data(),
                     static_cast<int>(file.paletteAlpha.size()), nullptr);
    } else if (file.hasTransparentColour) {
        png_set_tRNS(png, info, nullptr, 0, &file.transparentColour);
    }
}

bool writeAll(png_structp png, png_infop info, const PngTestFile& file, std::string& out,
              std::vector<png_bytep>& rowPointers) {
    // libpng errors land here a second time with a non-zero value. The output string and row
    // pointers belong to the caller, so the jump skips no destructor of theirs.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, appendToString, flushNothing);
    writeHeader(png, info, file);
    png_write_info(png, info);
    // Rows must be equally long and unpadded: 12 bytes over 3 rows give a stride of 4.
    const std::size_t stride = file.rows.size() / file.height;
    rowPointers.resize(file.height);
    for (int y = 0; y < file.height; ++y) {
        rowPointers[y] = const_cast<png_bytep>(file.rows.data() + y * stride);
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string PngTestFile::encode() const {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    std::vector<png_bytep> rowPointers;
    const bool ok = writeAll(png, info, *this, out, rowPointers);
    png_destroy_write_struct(&png, &info);
    return ok ? out : std::string();
}
