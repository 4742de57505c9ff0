/*
 * Parses atlas texts held in strings and checks the pages, regions, texture coordinates and error
 * messages that come out. Most tests pass no loader, so they cover the text alone. One uses a
 * recording loader to follow a page from loading to unloading, which ties texture lifetime to the
 * atlas object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spine/Atlas.h"
#include "spine/TextureLoader.h"

using namespace spine;

namespace {

// The text opens with an empty line, which has to be skipped, and a later empty line ends the
// first page so that the next line is read as a page name. The region "other" leaves out the
// optional fields.
const char* kTwoPages = R"(
first.png
size: 128, 64
format: RGBA4444
filter: Nearest, MipMapLinearLinear
repeat: xy
upright
  rotate: false
  xy: 32, 16
  size: 16, 8
  orig: 20, 10
  offset: 1, 2
  index: 3
turned
  rotate: true
  xy: 0, 0
  size: 16, 8
  orig: 16, 8
  offset: 0, 0
  index: -1

second.png
size: 32, 32
format: RGBA8888
filter: Linear,Linear
repeat: none
other
  xy: 0, 0
  size: 32, 32
)";

// Records the paths it is asked for and hands out fake textures.
class RecordingLoader : public TextureLoader {
public:
    // Fills in a size only where the text gave none, so declared sizes win. The 40 x 20 matches
    // the region in the text without a page size.
    bool load(AtlasPage& page, const std::string& path) override {
        loaded.push_back(path);
        page.texture = &fakeTexture;
        if (page.width == 0) page.width = 40;
        if (page.height == 0) page.height = 20;
        return true;
    }
    void unload(AtlasPage& page) override { unloaded.push_back(page.name); }

    // Only its address matters, as a recognisable texture handle.
    int fakeTexture = 0;
    std::vector<std::string> loaded;
    std::vector<std::string> unloaded;
};

}  // namespace

TEST(Atlas, ReadsPagesAndRegionsOfTheClassicFormat) {
    std::string error;
    auto atlas = Atlas::createFromText(kTwoPages, "", nullptr, &error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->getPages().size(), 2u);
    const AtlasPage& first = *atlas->getPages()[0];
    EXPECT_EQ(first.name, "first.png");
    EXPECT_EQ(first.width, 128);
    EXPECT_EQ(first.format, "RGBA4444");
    // The filter line lists the minifying filter first, so the second name is the magnifying one.
    EXPECT_EQ(first.magFilter, AtlasFilter::MipMapLinearLinear);
    EXPECT_EQ(first.wrapU, AtlasWrap::Repeat);
    EXPECT_EQ(atlas->getPages()[1]->wrapV, AtlasWrap::ClampToEdge);

    const AtlasRegion* upright = atlas->findRegion("upright");
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->page, &first);
    EXPECT_EQ(upright->index, 3);
    EXPECT_FLOAT_EQ(upright->originalWidth, 20);
    EXPECT_FLOAT_EQ(upright->offsetY, 2);
    EXPECT_FLOAT_EQ(upright->u, 32.0f / 128);
    // The bottom edge is y plus height over page height: (16 + 8) / 64.
    EXPECT_FLOAT_EQ(upright->v2, 24.0f / 64);
    EXPECT_EQ(atlas->findRegion("other")->page, atlas->getPages()[1].get());
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST(Atlas, RotatedRegionMapsPictureCornersCounterClockwise) {
    auto atlas = Atlas::createFromText(kTwoPages, "", nullptr);
    ASSERT_TRUE(atlas);
    const AtlasRegion& turned = *atlas->findRegion("turned");
    // Packed 8 wide and 16 high because of the turn.
    EXPECT_FLOAT_EQ(turned.u2, 8.0f / 128);
    EXPECT_FLOAT_EQ(turned.v2, 16.0f / 64);
    float u = 0, v = 0;
    turned.mapToPage(0, 0, u, v);  // picture top-left lands bottom-left
    EXPECT_FLOAT_EQ(u, turned.u);
    EXPECT_FLOAT_EQ(v, turned.v2);
    // Moving along the picture's width moves up the page: u stays at 0 while v falls from 16/64 to
    // 0.
    turned.mapToPage(1, 0, u, v);  // picture top-right lands top-left
    EXPECT_FLOAT_EQ(u, turned.u);
    EXPECT_FLOAT_EQ(v, turned.v);
}

TEST(Atlas, ReadsTheNewerBoundsAndOffsetsLines) {
    // Bounds packs x, y, width and height into one line, and offsets packs the two offsets and the
    // original size. A rotation of 90 must be read like "true".
    const char* text =
        "page.png\nsize: 100, 50\npma: true\nhead\n  bounds: 10, 20, 30, 40\n"
        "  offsets: 1, 2, 33, 44\n  rotate: 90\n";
    auto atlas = Atlas::createFromText(text, "", nullptr);
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->getPages()[0]->premultipliedAlpha);
    const AtlasRegion& head = *atlas->findRegion("head");
    EXPECT_EQ(head.x, 10);
    EXPECT_EQ(head.height, 40);
    EXPECT_FLOAT_EQ(head.originalHeight, 44);
    EXPECT_TRUE(head.rotate);
}

TEST(Atlas, LoaderGetsPathsAndSizesPagesWithoutSizeAndUnloadsOnDestruction) {
    RecordingLoader loader;
    {
        // The one-picture text built at run time for a replaced slot picture has no page size.
        const char* text =
            "\npicture\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
            "qelattachment\n  rotate: false\n  xy: 0, 0\n  size: 40.000000, "
            "20.000000\n  orig: 40.000000, -20.000000\n  offset: 0, -20.000000\n"
            "  index: -1\n";
        // The loader has to set the page size before texture coordinates are computed: 40 / 40 and
        // 20 / 20 give the 1.0 checked below. The directory is put before the page name for
        // loading, while the page keeps its bare name.
        auto atlas = Atlas::createFromText(text, "dir/", &loader);
        ASSERT_TRUE(atlas);
        EXPECT_EQ(loader.loaded, std::vector<std::string>{"dir/picture"});
        const AtlasPage& page = *atlas->getPages()[0];
        EXPECT_EQ(page.texture, &loader.fakeTexture);
        const AtlasRegion& region = *atlas->findRegion("qelattachment");
        EXPECT_FLOAT_EQ(region.u2, 1.0f);
        EXPECT_FLOAT_EQ(region.v2, 1.0f);
        EXPECT_FLOAT_EQ(region.originalHeight, -20.0f);
        EXPECT_TRUE(loader.unloaded.empty());
    }
    // The inner scope has destroyed the atlas by now, and the loader, declared outside, outlives
    // it to receive the unload.
    EXPECT_EQ(loader.unloaded, std::vector<std::string>{"picture"});
}

TEST(Atlas, MalformedTextGivesAnErrorNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines are counted from 1. Rows without a line number check just the wording, since the
    // message is searched for as a part of the error.
    const Case cases[] = {
        {"size: 10, 10\n", "line 1: field before any page"},
        {"p.png\nsize: ten, 10\n", "line 2: bad page size"},
        {"p.png\nsize: 10\n", "bad page size"},
        {"p.png\nfilter: Linear, Blurry\n", "bad filter"},
        {"p.png\nr\n  xy: 1\n", "line 3: bad region xy"},
        {"p.png\nr\n  bounds: 1, 2, 3\n", "bad region bounds"},
        {"p.png\nr\n  index: x\n", "bad region index"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Atlas::createFromText(c.text, "", nullptr, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Atlas, MissingFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_EQ(Atlas::createFromFile("/nonexistent/none.atlas", nullptr, &error), nullptr);
    // The error must name the path so that the caller can tell which file failed.
    EXPECT_NE(error.find("/nonexistent/none.atlas"), std::string::npos);
}
