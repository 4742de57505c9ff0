// Every generated picture, whoever's recipe made it: clean alpha, clean margins, and the sizes
// the house style gives its kind.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/content/ContentPaths.h"

namespace {

// Walks the PNG files under the assets folder and holds their pixels to house rules: no colour
// under full transparency, an empty margin, sizes by kind, and buttons and page dots that look as
// they should. Paths come from generatedPictures(), relative to the assets folder, and decode()
// turns one into a Picture. The measuring helpers, solidBox() and meanLightness(), work on those
// decoded bytes. A file that cannot be read records its own failure and yields an empty Picture,
// so a test can go on to the next path.
struct Picture {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgba;  // straight alpha, as stored

    // Rows are packed without padding, four bytes to a pixel with alpha last. In a picture 10
    // wide, (3, 2) is pixel 23 and its alpha is byte 95. There is no range check, so x and y must
    // lie inside the picture.
    png_byte alpha(int x, int y) const { return rgba[(y * width + x) * 4 + 3]; }
};

Picture decode(const std::string& path) {
    Picture picture;
    picture.path = path;
    // libpng's simplified API needs the struct zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, (assetsDir() + "/" + path).c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return picture;
    }
    // The format must be set before PNG_IMAGE_SIZE is used, since the size follows from it: four
    // bytes per pixel here, whatever the file itself stores.
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // The null background is allowed because the output keeps its alpha channel; a stride of 0
    // means tightly packed rows, which alpha() relies on.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
        // Drops the half-read buffer while width and height are still 0, so callers see the same
        // empty picture as when the file could not be opened.
        picture.rgba.clear();
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

std::vector<std::string> generatedPictures() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsDir())) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            // Relative paths let the tests match on prefixes such as "button/", and decode() puts
            // the assets folder back in front.
            paths.push_back(std::filesystem::relative(entry.path(), assetsDir()).string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps failure output the same from run to
    // run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Pixels per design unit of the generated set.
double artScale() {
    return VANTELLE_ART_SCALE;
}

// Full-bleed pictures fill the screen (or a flash over it) and have no margin.
bool fullBleed(const Picture& p) {
    // Both sides must reach the screen size: at scale 2 that is 1536 x 2726 pixels. The one flash
    // picture is exempt by name, whatever its size.
    const double s = artScale();
    return (p.width >= 768 * s && p.height >= 1363 * s) || p.path == "snapshotEffect.png";
}

// The box of the pixels at least half opaque: a button's body with its outline.
struct Box {
    int left, top, right, bottom;
    int width() const { return right - left + 1; }
};

Box solidBox(const Picture& p) {
    // Starts inside out so that the first solid pixel sets all four sides. With no solid pixel it
    // stays that way and width() gives minus the picture's width, which fails a lower bound.
    Box box{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.alpha(x, y) >= 128) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

double meanLightness(const Picture& p) {
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        // Leaves out faint pixels, so the size of a margin or a soft shadow does not shift the
        // mean.
        if (p.rgba[i + 3] >= 128) {
            // The weights add up to 1, so the result stays within 0 to 255; pure red gives about
            // 76.
            sum += 0.299 * p.rgba[i] + 0.587 * p.rgba[i + 1] + 0.114 * p.rgba[i + 2];
            ++count;
        }
    }
    return count ? sum / count : 0;
}

}  // namespace

TEST(GeneratedPictures, TransparentPixelsCarryNoColour) {
    const auto paths = generatedPictures();
    // Guards against a wrong or empty assets folder, where the loop would check nothing and still
    // pass.
    ASSERT_GT(paths.size(), 40u);
    for (const std::string& path : paths) {
        const Picture p = decode(path);
        int coloured = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            // This works because the bytes are not premultiplied: hidden colour is still there to
            // be seen.
            if (p.rgba[i + 3] == 0 && (p.rgba[i] | p.rgba[i + 1] | p.rgba[i + 2]) != 0) {
                ++coloured;
            }
        }
        EXPECT_EQ(coloured, 0) << path;
    }
}

TEST(GeneratedPictures, SpritesKeepATransparentMarginOfTwoPixels) {
    for (const std::string& path : generatedPictures()) {
        const Picture p = decode(path);
        if (p.rgba.empty() || fullBleed(p)) {
            continue;
        }
        int touched = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                // The margin counts stored pixels, not design units, so it does not grow with the
                // art scale. In a picture 10 wide, columns 0, 1, 8 and 9 belong to it.
                const bool edge = x < 2 || y < 2 || x >= p.width - 2 || y >= p.height - 2;
                if (edge && p.alpha(x, y) != 0) {
                    ++touched;
                }
            }
        }
        EXPECT_EQ(touched, 0) << path << ": pixels in the margin";
    }
}

TEST(GeneratedPictures, SizesStayWithinTheLimitsOfTheirKind) {
    // Design units; a kind is found by the first pattern that matches the path.
    struct Kind {
        const char* pattern;
        int minWidth, maxWidth, minHeight, maxHeight;
    };
    // Order matters: special kinds stand before the catch-all, and "button/bgBlue.png" would be
    // judged as a button, not as a background. Equal limits demand an exact size, so appIcon.png
    // at scale 2 must be 256 x 256.
    const Kind kinds[] = {
        {"^appIcon\\.png$", 128, 128, 128, 128},
        {"^appIcon512\\.png$", 512, 512, 512, 512},
        {"^button/", 88, 128, 88, 128},
        {"^dot(Gray|White)\\.png$", 16, 40, 16, 40},
        {"^particles/", 8, 128, 8, 128},
        {"^pen/", 8, 128, 8, 128},
        // Backgrounds cover the design area; the map is about twice it on its scroll axis.
        {"^(splash|snapshotBg)\\.png$|(^|/)bg[^/]*\\.png$", 768, 1536, 1363, 2800},
        // List thumbnails fit their list's cells: 80 x 100 makeup, 110 x 130 dress-up.
        {"^game/04_makeUp/[^/]+/[^/]*[tT]humb[^/]*/", 40, 80, 40, 100},
        {"^game/05_dressUp/[^/]+/thumb[^/]*/", 50, 110, 50, 130},
        // Anything else is a sprite no bigger than the screen (fonts and atlas pages too).
        {".", 4, 2048, 4, 2048},
    };
    const double s = artScale();
    for (const std::string& path : generatedPictures()) {
        const Picture p = decode(path);
        for (const Kind& kind : kinds) {
            if (!std::regex_search(path, std::regex(kind.pattern))) {
                continue;
            }
            SCOPED_TRACE(path + " as " + kind.pattern);
            EXPECT_GE(p.width, kind.minWidth * s);
            EXPECT_LE(p.width, kind.maxWidth * s);
            EXPECT_GE(p.height, kind.minHeight * s);
            EXPECT_LE(p.height, kind.maxHeight * s);
            // Stops at the first match; otherwise the catch-all would be applied to each path as
            // well.
            break;
        }
    }
}

TEST(GeneratedPictures, ButtonBodiesMeasureEightyEightToOneHundredTwentyAcross) {
    const double s = artScale();
    for (const std::string& path : generatedPictures()) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (path.rfind("button/", 0) != 0) {
            continue;
        }
        const Picture p = decode(path);
        const Box body = solidBox(p);
        // At scale 2 the body must be 159 to 240 pixels wide.
        EXPECT_GE(body.width(), 88 * s * 0.9) << path;  // pressed ones shrink a little
        EXPECT_LE(body.width(), 120 * s) << path;
    }
}

TEST(GeneratedPictures, PressedButtonsAreMuchDarkerAndALittleSmaller) {
    int pairs = 0;
    for (const std::string& path : generatedPictures()) {
        const std::string suffix = "_selected.png";
        if (!endsWith(path, suffix)) {
            continue;
        }
        // Counted so that the check after the loop fails if a change of naming leaves too few
        // pairs to compare.
        ++pairs;
        const Picture pressed = decode(path);
        // Swaps the suffix for the plain extension: "button/a_selected.png" is compared with
        // "button/a.png". If that partner does not exist, decode() records the failure.
        const Picture normal = decode(path.substr(0, path.size() - suffix.size()) + ".png");
        SCOPED_TRACE(path);
        EXPECT_LE(meanLightness(pressed), 0.75 * meanLightness(normal));
        const int normalWidth = solidBox(normal).width();
        const int pressedWidth = solidBox(pressed).width();
        // Both bounds are strict: beside a normal body 250 pixels wide, the pressed one may
        // measure 201 to 242.
        EXPECT_LT(pressedWidth, normalWidth * 0.97);
        EXPECT_GT(pressedWidth, normalWidth * 0.8);
    }
    EXPECT_GE(pairs, 3);
}

TEST(GeneratedPictures, PageDotsShareOneSizeAndTheIdleOneIsGrey) {
    const Picture grey = decode("dotGray.png");
    const Picture white = decode("dotWhite.png");
    EXPECT_EQ(grey.width, white.width);
    EXPECT_EQ(grey.height, white.height);
    // Grey: the channels of its solid pixels stay close to each other.
    int solid = 0;
    int tinted = 0;
    for (size_t i = 0; i < grey.rgba.size(); i += 4) {
        // Skips the softened rim and judges only pixels that are nearly or fully opaque.
        if (grey.rgba[i + 3] < 250) continue;
        ++solid;
        const int spread = std::max({grey.rgba[i], grey.rgba[i + 1], grey.rgba[i + 2]}) -
                           std::min({grey.rgba[i], grey.rgba[i + 1], grey.rgba[i + 2]});
        // A pixel of 120, 130, 145 has a spread of 25 and passes as grey; 120, 130, 155 has 35 and
        // counts as tinted.
        if (spread > 30) ++tinted;
    }
    // Without enough solid pixels the tint check would pass on an empty dot.
    EXPECT_GT(solid, 100);
    EXPECT_EQ(tinted, 0);
}
