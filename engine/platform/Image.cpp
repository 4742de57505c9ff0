/*
 * Loads pictures into RGBA pixels of four bytes each, with no padding between rows, and saves them
 * again. A file load goes through `FileUtils` to `initWithImageData`, which picks the codec by
 * content, while saving picks it by file extension. `_premultiplied` describes the current state
 * of `_pixels`, so each alpha conversion checks and updates it and never runs twice in a row.
 */
#include "engine/platform/Image.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImagePixels.h"
#include "engine/platform/JpegCodec.h"
#include "engine/platform/PixelAlpha.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/TiffCodec.h"

namespace engine {

namespace {

constexpr const char* kTag = "Image";
constexpr int kJpegQuality = 90;

bool decode(Image::Format format, const std::uint8_t* bytes, std::size_t size, ImagePixels& out) {
    switch (format) {
        case Image::Format::Png:
            return PngCodec::decode(bytes, size, out);
        case Image::Format::Jpeg:
            return JpegCodec::decode(bytes, size, out);
        case Image::Format::Tiff:
            return TiffCodec::decode(bytes, size, out);
        // With no default label, compilers can warn when a new format is not handled here.
        case Image::Format::Unknown:
            break;
    }
    logError(kTag, "unknown picture format (%zu bytes)", size);
    return false;
}

// The extension arrives in lower case, so "A.JPG" matches too. TIFF can be loaded but has no case
// here, so `saveToFile` refuses such names.
Image::Format formatForPath(const std::string& path) {
    const std::string extension = FileUtils::getFileExtension(path);
    if (extension == ".png") return Image::Format::Png;
    if (extension == ".jpg" || extension == ".jpeg") return Image::Format::Jpeg;
    return Image::Format::Unknown;
}

}  // namespace

Image::Format Image::detectFormat(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes) return Format::Unknown;
    if (PngCodec::isPng(bytes, size)) return Format::Png;
    if (JpegCodec::isJpeg(bytes, size)) return Format::Jpeg;
    if (TiffCodec::isTiff(bytes, size)) return Format::Tiff;
    return Format::Unknown;
}

bool Image::initWithImageFile(const std::string& path, AlphaOnLoad alpha) {
    // Resolved here so that `_filePath` can hold the full path; the read below passes that
    // absolute path through unchanged.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return false;
    const Data bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) {
        logError(kTag, "no picture data in %s", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size(), alpha)) {
        logError(kTag, "cannot decode %s", path.c_str());
        return false;
    }
    // Set last, because `initWithImageData` clears it.
    _filePath = fullPath;
    return true;
}

bool Image::initWithImageData(const std::uint8_t* bytes, std::size_t size, AlphaOnLoad alpha) {
    const Format format = detectFormat(bytes, size);
    // Decoding fills a local, so a failed decode leaves the picture held before untouched.
    ImagePixels pixels;
    if (!decode(format, bytes, size, pixels)) return false;
    _pixels = std::move(pixels.rgba);
    _width = pixels.width;
    _height = pixels.height;
    _hasAlpha = pixels.hasAlpha;
    _format = format;
    // Must be reset before `premultiplyAlpha`: a true left from an earlier picture would make it
    // return without converting the new pixels.
    _premultiplied = false;
    _filePath.clear();
    if (alpha == AlphaOnLoad::Premultiply) premultiplyAlpha();
    return true;
}

bool Image::initWithRawData(const std::uint8_t* rgba, int width, int height,
                            bool hasPremultipliedAlpha) {
    if (!rgba || !isAcceptedImageSize(width, height)) {
        logError(kTag, "raw picture %dx%d refused", width, height);
        return false;
    }
    // The cast comes first so that the product is computed in size_t: 30000 x 30000 x 4 is
    // 3,600,000,000, more than a 32-bit int holds. The caller must supply that many bytes; they
    // are copied.
    const std::size_t length = static_cast<std::size_t>(width) * height * 4;
    _pixels.assign(rgba, rgba + length);
    _width = width;
    _height = height;
    _premultiplied = hasPremultipliedAlpha;
    // Assumed rather than found by scanning the pixels.
    _hasAlpha = true;
    _format = Format::Unknown;
    _filePath.clear();
    return true;
}

// Hands the pixels over without copying. With size zero, `flipVertical` does nothing and
// `saveToFile` refuses; the format, alpha flags and path keep their values until the next load.
Data Image::releaseData() {
    Data pixels = std::move(_pixels);
    _pixels.clear();
    _width = 0;
    _height = 0;
    return pixels;
}

void Image::premultiplyAlpha() {
    if (_premultiplied) return;
    PixelAlpha::premultiply(_pixels.data(), _pixels.size() / 4);
    _premultiplied = true;
}

void Image::unpremultiplyAlpha() {
    if (!_premultiplied) return;
    PixelAlpha::unpremultiply(_pixels.data(), _pixels.size() / 4);
    _premultiplied = false;
}

void Image::flipVertical() {
    const std::size_t stride = static_cast<std::size_t>(_width) * 4;
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2
    // stays. With height 0, `bottom` starts at -1 and the loop does not run.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(_pixels.begin() + top * stride, _pixels.begin() + (top + 1) * stride,
                         _pixels.begin() + bottom * stride);
    }
}

// Converts a copy, so saving does not change the picture in memory.
Data Image::straightAlphaPixels() const {
    Data pixels = _pixels;
    if (_premultiplied) PixelAlpha::unpremultiply(pixels.data(), pixels.size() / 4);
    return pixels;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
    if (_pixels.empty()) {
        logError(kTag, "cannot save an empty picture to %s", path.c_str());
        return false;
    }
    const Format format = formatForPath(path);
    // PNG stores colours not multiplied by alpha, so premultiplied pixels are converted back
    // before encoding.
    const Data pixels = straightAlphaPixels();
    Data encoded;
    bool ok = false;
    if (format == Format::Png) {
        ok = PngCodec::encode(pixels.data(), _width, _height, !isToRGB, encoded);
    } else if (format == Format::Jpeg) {
        // `isToRGB` has no effect here; only the PNG call uses it.
        ok = JpegCodec::encode(pixels.data(), _width, _height, kJpegQuality, encoded);
    } else {
        logError(kTag, "cannot save %s: use a .png, .jpg or .jpeg name", path.c_str());
        return false;
    }
    // The target is opened only after encoding succeeds, so a failed encode leaves an existing
    // file alone.
    return ok && FileUtils::getInstance()->writeDataToFile(encoded, path);
}

}  // namespace engine
