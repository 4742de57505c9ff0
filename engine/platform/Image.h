#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/Data.h"

namespace engine {

// A decoded picture in memory: RGBA8888, rows top to bottom. Loading premultiplies alpha
// unless the caller asks for straight alpha; files always store straight alpha.
class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg, Tiff };
    enum class AlphaOnLoad { Premultiply, Straight };

    Image() = default;

    // `path` goes through FileUtils, so search paths and the installed file reader apply.
    bool initWithImageFile(const std::string& path, AlphaOnLoad alpha = AlphaOnLoad::Premultiply);
    bool initWithImageData(const std::uint8_t* bytes, std::size_t size,
                           AlphaOnLoad alpha = AlphaOnLoad::Premultiply);
    // Copies width * height RGBA pixels.
    bool initWithRawData(const std::uint8_t* rgba, int width, int height,
                         bool hasPremultipliedAlpha);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const std::uint8_t* getData() const { return _pixels.data(); }
    std::uint8_t* getData() { return _pixels.data(); }
    std::size_t getDataLen() const { return _pixels.size(); }
    // Hands the pixels over without a copy (to a texture); the picture is empty afterwards.
    Data releaseData();
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    // False for pictures whose source had no alpha channel (JPEG, RGB PNG).
    bool hasAlpha() const { return _hasAlpha; }
    Format getFileFormat() const { return _format; }
    const std::string& getFilePath() const { return _filePath; }

    void premultiplyAlpha();
    void unpremultiplyAlpha();
    // Turns the rows upside down (GL reads pictures back bottom row first).
    void flipVertical();

    // PNG or JPEG by the path's extension; `isToRGB` drops alpha (JPEG always does).
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

    static Format detectFormat(const std::uint8_t* bytes, std::size_t size);

private:
    Data straightAlphaPixels() const;

    Data _pixels;
    int _width = 0;
    int _height = 0;
    bool _premultiplied = false;
    bool _hasAlpha = false;
    Format _format = Format::Unknown;
    std::string _filePath;
};

}  // namespace engine
