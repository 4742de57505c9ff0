/*
 * Checks that PNG, JPEG and TIFF data decode to four-byte RGBA pixels with the top row first, and
 * that saving, alpha conversion and flipping keep the values they should. Input pictures are built
 * during the run, either by the engine's own encoder or directly with libjpeg, libtiff and a PNG
 * helper for kinds of file that need exact control. Loads premultiply unless Straight is
 * requested, so tests that compare translucent pixels with their source ask for Straight. Damaged
 * and oversized input must fail with a log line.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

// After <cstdio>: jpeglib.h uses FILE and size_t without declaring them.
#include <jpeglib.h>
#include <tiffio.h>

#include "PngTestFiles.h"
#include "engine/base/RefPtr.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/DiskFileReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/PixelAlpha.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

using engine::Data;
using engine::FileUtils;
using engine::Image;
using engine::PixelAlpha;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Rows are packed without padding, four bytes to a pixel. In a picture 3 wide, pixel (1, 1) starts
// at byte (1 * 3 + 1) * 4 = 16. Nothing checks the bounds, so x and y must lie inside the image.
Pixel pixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p =
        image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Goes row by row from the top, so the result can be compared with a flat list of expected pixels.
// An image without pixels gives an empty list.
std::vector<Pixel> allPixels(const Image& image) {
    std::vector<Pixel> pixels;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) pixels.push_back(pixelAt(image, x, y));
    }
    return pixels;
}

// 3 x 2 straight-alpha pixels covering opaque, translucent and fully transparent colours.
const std::vector<std::uint8_t> kStraightPixels = {
    255, 0,   0,  255, 0,  255, 0,   128, 10,  20,  30,  0,
    200, 100, 50, 1,   90, 180, 250, 254, 255, 255, 255, 77,
};

class ImageTest : public ::testing::Test {
protected:
    // Loading by path goes through the shared FileUtils, whose state one of these tests changes,
    // so the context is reset after each test.
    void TearDown() override { engine::EngineContext::reset(); }

    TemporaryFolder folder;
};

TEST_F(ImageTest, PngRoundTripKeepsStraightPixelsAndPremultipliesOnLoad) {
    Image source;
    // The last argument says whether the bytes are already premultiplied; here they are straight.
    ASSERT_TRUE(source.initWithRawData(kStraightPixels.data(), 3, 2, false));
    const std::string path = folder.path() + "round.png";
    // The second argument asks for alpha to be dropped; false keeps it.
    ASSERT_TRUE(source.saveToFile(path, false));

    Image straight;
    ASSERT_TRUE(straight.initWithImageFile(path, Image::AlphaOnLoad::Straight));
    EXPECT_FALSE(straight.hasPremultipliedAlpha());
    EXPECT_TRUE(straight.hasAlpha());
    EXPECT_EQ(straight.getFileFormat(), Image::Format::Png);
    ASSERT_EQ(straight.getWidth(), 3);
    ASSERT_EQ(straight.getHeight(), 2);
    // The comparison is byte for byte, so even the colour 10, 20, 30 under zero alpha has to
    // survive the file.
    EXPECT_EQ(Data(straight.getData(), straight.getData() + straight.getDataLen()),
              kStraightPixels);

    Image premultiplied;
    ASSERT_TRUE(premultiplied.initWithImageFile(path));
    EXPECT_TRUE(premultiplied.hasPremultipliedAlpha());
    // Each colour becomes colour * alpha / 255, rounded. With alpha 128, 255 becomes 128. With
    // alpha 1, 200 gives 0.78 and rounds to 1, while 100 gives 0.39 and rounds to 0. Zero alpha
    // clears the colour.
    EXPECT_EQ(pixelAt(premultiplied, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(premultiplied, 1, 0), (Pixel{0, 128, 0, 128}));
    EXPECT_EQ(pixelAt(premultiplied, 2, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(premultiplied, 0, 1), (Pixel{1, 0, 0, 1}));
}

TEST_F(ImageTest, SavingAPremultipliedImageStoresStraightAlpha) {
    const std::vector<std::uint8_t> premultiplied = {100, 50, 0, 128, 0, 0, 0, 0};
    Image image;
    ASSERT_TRUE(image.initWithRawData(premultiplied.data(), 2, 1, true));
    const std::string path = folder.path() + "premultiplied.png";
    ASSERT_TRUE(image.saveToFile(path, false));
    // The conversion to straight alpha must work on a copy, since the caller's image stays
    // premultiplied.
    EXPECT_EQ(pixelAt(image, 0, 0), (Pixel{100, 50, 0, 128})) << "saving changed the image";

    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path, Image::AlphaOnLoad::Straight));
    // The file holds colour * 255 / alpha: 100 * 255 / 128 is 199.2, stored as 199, and 50 gives
    // 99.6, stored as 100.
    EXPECT_EQ(pixelAt(loaded, 0, 0), (Pixel{199, 100, 0, 128}));
    EXPECT_EQ(pixelAt(loaded, 1, 0), (Pixel{0, 0, 0, 0}));
}

TEST_F(ImageTest, SaveAsRgbDropsAlpha) {
    Image image;
    ASSERT_TRUE(image.initWithRawData(kStraightPixels.data(), 3, 2, false));
    const std::string path = folder.path() + "rgb.png";
    ASSERT_TRUE(image.saveToFile(path, true));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path, Image::AlphaOnLoad::Straight));
    EXPECT_FALSE(loaded.hasAlpha());
    // The translucent green keeps its full straight colour and simply becomes opaque; it is not
    // blended with a background.
    EXPECT_EQ(pixelAt(loaded, 1, 0), (Pixel{0, 255, 0, 255}));
}

TEST_F(ImageTest, JpegSaveAndLoad) {
    std::vector<std::uint8_t> pixels;
    // A single flat colour keeps the loss from JPEG coding small enough for the tolerance of 3
    // used below.
    for (int i = 0; i < 16 * 16; ++i) pixels.insert(pixels.end(), {200, 120, 40, 255});
    Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), 16, 16, false));
    // The upper-case extension must still select the JPEG encoder.
    const std::string path = folder.path() + "photo.JPG";
    ASSERT_TRUE(image.saveToFile(path));

    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    EXPECT_EQ(loaded.getFileFormat(), Image::Format::Jpeg);
    EXPECT_FALSE(loaded.hasAlpha());
    ASSERT_EQ(loaded.getWidth(), 16);
    ASSERT_EQ(loaded.getHeight(), 16);
    for (const Pixel& p : allPixels(loaded)) {
        EXPECT_NEAR(p[0], 200, 3);
        EXPECT_NEAR(p[1], 120, 3);
        EXPECT_NEAR(p[2], 40, 3);
        // JPEG stores no alpha, so the decoder fills in 255 and this channel needs no tolerance.
        EXPECT_EQ(p[3], 255);
    }
}

// A one-channel JPEG, which the engine's encoder never writes.
std::string greyJpeg(int width, int height, std::uint8_t level) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which may already report
    // errors through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // With a null buffer the library allocates the memory itself and grows it as needed. The
    // pointer and length are final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that field has to be set first.
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> row(width, level);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop. The same row is
    // written each time.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The bytes are copied out before the library's malloc buffer is freed; jpeg_destroy_compress
    // does not free it.
    std::string bytes(reinterpret_cast<char*>(buffer), length);
    std::free(buffer);
    return bytes;
}

TEST(ImageJpegTest, GreyJpegBecomesOpaqueRgba) {
    // 5 x 3 does not fill the 8 x 8 blocks of JPEG, so the decoder must also cut off the padding.
    const std::string bytes = greyJpeg(5, 3, 0x60);
    Image image;
    ASSERT_TRUE(
        image.initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_EQ(image.getWidth(), 5);
    ASSERT_EQ(image.getHeight(), 3);
    // The grey level is copied to all three colours. The default load premultiplies, but alpha 255
    // leaves the colours unchanged.
    for (const Pixel& p : allPixels(image)) EXPECT_EQ(p, (Pixel{0x60, 0x60, 0x60, 255}));
}

TEST_F(ImageTest, SaveRefusesUnknownExtensionsAndEmptyImages) {
    LogCapture log;
    Image image;
    // The extension is fine here and the image has no pixels; the second save has pixels but an
    // unsupported extension. Each refusal must log one line.
    EXPECT_FALSE(image.saveToFile(folder.path() + "empty.png"));
    ASSERT_TRUE(image.initWithRawData(kStraightPixels.data(), 3, 2, false));
    EXPECT_FALSE(image.saveToFile(folder.path() + "picture.bmp"));
    // A refused save must leave no file behind. The check itself does not log, so the count stays
    // at 2.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(folder.path() + "picture.bmp"));
    EXPECT_EQ(log.count(), 2u);
}

TEST(PixelAlphaTest, UnpremultiplyUndoesPremultiplyForEveryValidPixel) {
    for (int alpha = 0; alpha < 256; ++alpha) {
        // A premultiplied colour cannot exceed its alpha, so only those pairs are tried. The round
        // trip holds in this direction only: straight 3 at alpha 127 becomes 1, and 1 turns back
        // into 2.
        for (int colour = 0; colour <= alpha; ++colour) {
            const auto a = static_cast<std::uint8_t>(alpha);
            const auto c = static_cast<std::uint8_t>(colour);
            ASSERT_EQ(PixelAlpha::premultiplied(PixelAlpha::unpremultiplied(c, a), a), c)
                << "colour " << colour << " alpha " << alpha;
        }
    }
}

TEST(PixelAlphaTest, KnownValues) {
    struct Case {
        std::uint8_t colour, alpha, premultiplied;
    };
    // The last two cases sit just below one half: 1 * 127 / 255 is 0.498 and gives 0, while 3 *
    // 127 / 255 is 1.494 and gives 1. Cutting off or rounding up would fail one of the cases in
    // this list.
    for (const Case& c : {Case{255, 255, 255}, Case{200, 128, 100}, Case{255, 1, 1},
                          Case{128, 0, 0}, Case{1, 127, 0}, Case{3, 127, 1}}) {
        EXPECT_EQ(PixelAlpha::premultiplied(c.colour, c.alpha), c.premultiplied)
            << int(c.colour) << "@" << int(c.alpha);
    }
    // Zero alpha must be handled apart, since the formula would divide by it.
    EXPECT_EQ(PixelAlpha::unpremultiplied(77, 0), 0);
    EXPECT_EQ(PixelAlpha::unpremultiplied(100, 128), 199);
    // 200 * 255 / 100 is 510, which does not fit in a byte and has to stop at 255, not wrap round.
    EXPECT_EQ(PixelAlpha::unpremultiplied(200, 100), 255) << "invalid input is clamped";
}

TEST(ImageAlphaTest, PremultiplyAndUnpremultiplyFollowTheFlag) {
    Image image;
    ASSERT_TRUE(image.initWithRawData(kStraightPixels.data(), 3, 2, false));
    image.premultiplyAlpha();
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    // 90 * 254 / 255 is 89.65, rounded to 90; 180 gives 179.29 and 250 gives 249.02.
    EXPECT_EQ(pixelAt(image, 1, 1), (Pixel{90, 179, 249, 254}));
    image.premultiplyAlpha();  // a second call must not darken again
    EXPECT_EQ(pixelAt(image, 1, 1), (Pixel{90, 179, 249, 254}));
    image.unpremultiplyAlpha();
    EXPECT_FALSE(image.hasPremultipliedAlpha());
    EXPECT_EQ(pixelAt(image, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(image, 1, 0), (Pixel{0, 255, 0, 128}));
    // The original 10, 20, 30 was lost when it was multiplied by zero, so it cannot come back.
    EXPECT_EQ(pixelAt(image, 2, 0), (Pixel{0, 0, 0, 0})) << "zero alpha gives zero colour";
}

TEST(ImageAlphaTest, FlipVerticalSwapsRows) {
    // Each one-pixel row is filled with its own number, so one channel identifies it. The odd
    // height also checks that the middle row stays in place.
    const std::vector<std::uint8_t> rows = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    Image image;
    ASSERT_TRUE(image.initWithRawData(rows.data(), 1, 3, false));
    image.flipVertical();
    EXPECT_EQ(pixelAt(image, 0, 0)[0], 3);
    EXPECT_EQ(pixelAt(image, 0, 1)[0], 2);
    EXPECT_EQ(pixelAt(image, 0, 2)[0], 1);
}

// One PNG to encode together with the straight RGBA pixels it must decode to, listed row by row.
// The name labels failures.
struct ConversionCase {
    const char* name;
    PngTestFile file;
    std::vector<Pixel> expected;
};

// The rows hold the packed sample bytes as PNG stores them. Height is left at the helper's
// default, so callers with more than one row must set it themselves.
PngTestFile pngFile(int width, int colorType, int bitDepth, std::vector<std::uint8_t> rows) {
    PngTestFile file;
    file.width = width;
    file.colorType = colorType;
    file.bitDepth = bitDepth;
    file.rows = std::move(rows);
    return file;
}

std::vector<ConversionCase> conversionCases() {
    std::vector<ConversionCase> cases;
    cases.push_back({"grey8",
                     pngFile(2, PNG_COLOR_TYPE_GRAY, 8, {0x40, 0xC0}),
                     {{0x40, 0x40, 0x40, 255}, {0xC0, 0xC0, 0xC0, 255}}});
    // Eight pixels share a byte, leftmost in the highest bit, so 0b10000000 is a 1 followed by a
    // 0. The one-bit value 1 must be stretched to 255.
    cases.push_back({"grey1",
                     pngFile(2, PNG_COLOR_TYPE_GRAY, 1, {0b10000000}),
                     {{255, 255, 255, 255}, {0, 0, 0, 255}}});
    cases.push_back({"greyAlpha8",
                     pngFile(2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x80, 0x40, 0x20, 0xFF}),
                     {{0x80, 0x80, 0x80, 0x40}, {0x20, 0x20, 0x20, 255}}});
    // Samples are two bytes, high byte first, and are reduced to eight bits: 0x8080 becomes 0x80
    // and 0x1234 becomes 0x12.
    cases.push_back({"rgb16",
                     pngFile(2, PNG_COLOR_TYPE_RGB, 16,
                             {0xFF, 0xFF, 0x80, 0x80, 0, 0, 0x12, 0x34, 0, 0, 0xFF, 0xFF}),
                     {{255, 0x80, 0, 255}, {0x12, 0, 255, 255}}});
    // Alpha is zero, yet the colour must survive because the load is straight.
    cases.push_back(
        {"rgba16",
         pngFile(1, PNG_COLOR_TYPE_RGBA, 16, {0x40, 0x40, 0x80, 0x80, 0xC0, 0xC0, 0, 0}),
         {{0x40, 0x80, 0xC0, 0}}});
    PngTestFile palette = pngFile(3, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2});
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // The alpha list may be shorter than the palette: only entry 0 gets 0x80, the other two stay
    // opaque.
    palette.paletteAlpha = {0x80};
    cases.push_back(
        {"palette8WithAlpha", palette, {{255, 0, 0, 0x80}, {0, 255, 0, 255}, {0, 0, 255, 255}}});
    // Two four-bit indices share the byte, high half first, so 0x10 means entry 1 and then entry
    // 0: green, then red.
    PngTestFile palette4 = pngFile(2, PNG_COLOR_TYPE_PALETTE, 4, {0x10});
    palette4.palette = {{255, 0, 0}, {0, 255, 0}};
    cases.push_back({"palette4", palette4, {{0, 255, 0, 255}, {255, 0, 0, 255}}});
    PngTestFile keyed = pngFile(2, PNG_COLOR_TYPE_GRAY, 16, {0, 0, 0xFF, 0xFF});
    // One grey value is declared transparent in place of an alpha channel. Samples equal to 0 get
    // alpha 0 and the others become opaque.
    keyed.hasTransparentColour = true;
    keyed.transparentColour.gray = 0;
    cases.push_back({"grey16Keyed", keyed, {{0, 0, 0, 0}, {255, 255, 255, 255}}});
    PngTestFile interlaced = pngFile(3, PNG_COLOR_TYPE_GRAY, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Interlacing stores the pixels in several passes, so it takes a picture of several rows to
    // show that they return to their proper places.
    interlaced.height = 3;
    interlaced.interlaced = true;
    std::vector<Pixel> interlacedPixels;
    for (std::uint8_t v = 1; v <= 9; ++v) interlacedPixels.push_back({v, v, v, 255});
    cases.push_back({"interlacedGrey", interlaced, interlacedPixels});
    return cases;
}

TEST(ImageConversionTest, EveryPngKindBecomesRgba8888) {
    for (const ConversionCase& c : conversionCases()) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.file.encode();
        // Separates a failure of the helper's encoder from a failure of the decoder under test.
        ASSERT_FALSE(bytes.empty());
        Image image;
        ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size(), Image::AlphaOnLoad::Straight));
        EXPECT_EQ(allPixels(image), c.expected);
    }
}

TEST(ImageCorruptionTest, DamagedDataFailsCleanlyWithALogLine) {
    Image good;
    ASSERT_TRUE(good.initWithRawData(kStraightPixels.data(), 3, 2, false));
    TemporaryFolder folder;
    ASSERT_TRUE(good.saveToFile(folder.path() + "a.png", false));
    ASSERT_TRUE(good.saveToFile(folder.path() + "a.jpg"));
    const std::string png = TemporaryFolder::read(folder.path() + "a.png");
    const std::string jpeg = TemporaryFolder::read(folder.path() + "a.jpg");

    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"garbage", "this is not a picture at all"},
        {"png signature only", png.substr(0, 8)},
        {"jpeg marker only", jpeg.substr(0, 3)},
    };
    // Starts one byte past the 8-byte signature and stops short of the full size, so each piece is
    // recognisable as PNG but incomplete.
    for (std::size_t length = 9; length < png.size(); length += 5) {
        cases.push_back({"png cut at " + std::to_string(length), png.substr(0, length)});
    }
    // The last two bytes are the end marker. Stopping before them ensures that each cut also loses
    // picture data.
    for (std::size_t length = 4; length < jpeg.size() - 2; length += 25) {
        cases.push_back({"jpeg cut at " + std::to_string(length), jpeg.substr(0, length)});
    }
    std::string badCrc = png;
    // The signature fills bytes 0 to 7, and the length, type and 13 data bytes of IHDR fill bytes
    // 8 to 28. Byte 30 therefore belongs to the stored CRC, which follows them.
    badCrc[30] ^= 0x5A;  // inside IHDR: its CRC no longer matches
    cases.push_back({"png bad header crc", badCrc});
    std::string badJpeg = jpeg;
    // Bytes 0 to 3 hold the start marker and the first segment's marker, so byte 4 is the high
    // byte of the segment length. Setting it to 0xFF claims at least 65280 bytes.
    badJpeg[4] = '\xFF';  // the first segment's length becomes absurd
    cases.push_back({"jpeg bad segment length", badJpeg});

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size()));
        EXPECT_GE(log.count(), 1u);
        // A failed load must leave the image empty, with no half-decoded size or pixels.
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_EQ(image.getDataLen(), 0u);
    }
}

TEST(ImageCorruptionTest, OversizedPicturesAreRefused) {
    struct Case {
        int width, height;
    };
    // The first picture is extreme in one side only; the second has moderate sides but 16,810,000
    // pixels, or 67,240,000 bytes as RGBA. Both files are properly encoded, so their size is the
    // reason for refusal.
    for (const Case& c : {Case{100000, 1}, Case{4100, 4100}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PngTestFile file = pngFile(c.width, PNG_COLOR_TYPE_GRAY, 8,
                                   std::vector<std::uint8_t>(std::size_t(c.width) * c.height));
        file.height = c.height;
        const std::string bytes = file.encode();
        ASSERT_FALSE(bytes.empty());
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size()));
        EXPECT_GE(log.count(), 1u);
    }
}

// Replaces whatever is on disk with a fixed picture, proving loads go through the reader.
class FixedPictureReader : public engine::FileReader {
public:
    explicit FixedPictureReader(std::string bytes) : _bytes(std::move(bytes)) {}
    // The path is ignored, and each call returns a fresh copy of the stored bytes.
    std::optional<Data> read(const std::string&) override {
        return Data(_bytes.begin(), _bytes.end());
    }

private:
    std::string _bytes;
};

TEST_F(ImageTest, FileLoadsGoThroughTheInstalledReader) {
    // The file must exist so that the path resolves, but its content is no picture, so a
    // successful load can only come from the reader.
    const std::string path = folder.write("scrambled.png", "not a png on disk");
    PngTestFile file = pngFile(1, PNG_COLOR_TYPE_GRAY, 8, {0x33});
    FileUtils::getInstance()->setFileReader(std::make_shared<FixedPictureReader>(file.encode()));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path, Image::AlphaOnLoad::Straight));
    EXPECT_EQ(pixelAt(image, 0, 0), (Pixel{0x33, 0x33, 0x33, 255}));
    EXPECT_EQ(image.getFilePath(), path);
}

}  // namespace

// A 2 x 2 RGBA TIFF written with libtiff: red, half-transparent green / blue, clear.
std::string tinyTiff(const std::string& path, std::uint16_t compression) {
    const std::uint8_t rows[2][8] = {{255, 0, 0, 255, 0, 255, 0, 128},
                                     {0, 0, 255, 255, 0, 0, 0, 0}};
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    // Declares the fourth sample as straight alpha, so that a reader does not take the colours as
    // premultiplied.
    const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // The samples of a pixel lie next to each other, matching the layout of the rows array.
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    for (std::uint32_t row = 0; row < 2; ++row) {
        TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(rows[row]), row, 0);
    }
    // Closing writes out what is still pending, including the directory of tags, so the file can
    // be read back only after this.
    TIFFClose(tiff);
    return TemporaryFolder::read(path);
}

TEST(ImageTiffTest, TiffPicturesDecodeToStraightRgbaTopRowFirst) {
    TemporaryFolder folder;
    for (std::uint16_t compression :
         {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE}) {
        SCOPED_TRACE(compression);
        const std::string bytes = tinyTiff(folder.path() + "tiny.tiff", compression);
        Image image;
        ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size(), Image::AlphaOnLoad::Straight));
        EXPECT_EQ(image.getFileFormat(), Image::Format::Tiff);
        const std::vector<Pixel> pixels = allPixels(image);
        ASSERT_EQ(pixels.size(), 4u);
        EXPECT_EQ(pixels[0], (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(pixels[1], (Pixel{0, 255, 0, 128}));
        EXPECT_EQ(pixels[2], (Pixel{0, 0, 255, 255}));
        // Only alpha is compared for the clear pixel, since its colour is invisible.
        EXPECT_EQ(pixels[3][3], 0);

        // Created after the good decode, so it counts only lines logged for the shortened data.
        LogCapture log;
        Image cut;
        EXPECT_FALSE(cut.initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size() / 2));
        EXPECT_GE(log.count(), 1u) << "a cut TIFF says so";
    }
}
