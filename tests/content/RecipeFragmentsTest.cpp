// Shared drawing steps: fragments filled in by `use`, included from other files, and insets.
#include <gtest/gtest.h>
#include <png.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/content/ContentPaths.h"
#include "tools/contentkit/Palette.h"
#include "tools/contentkit/PictureBook.h"
#include "tools/contentkit/RecipeFragments.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/skelwriter/SkeletonWriter.h"

namespace {

// Expands drawing fragments, inline or included from another file, and then checks insets by their
// painted pixels and skeleton regions by the JSON written for them. The fragment tests compare the
// steps left after expansion and need no painting. The inset and skeleton tests load the house
// palette and this font, which must be installed at this path.
const char* kFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

std::vector<content::RecipeNode> expanded(const std::string& text) {
    std::vector<content::RecipeNode> entries = content::RecipeTree::parseText(text, "test");
    // takeFrom() removes the fragment entries from the list it is given, so it has to run before
    // the loop; what remains are the real entries, whose steps are then replaced by their expanded
    // form.
    const content::RecipeFragments fragments = content::RecipeFragments::takeFrom(entries);
    for (content::RecipeNode& entry : entries) entry.children = fragments.expand(entry.children);
    return entries;
}

TEST(RecipeFragments, UseFillsInKeysOverTheFragmentsDefaults) {
    const auto entries = expanded(
        "fragment dot fill=pink r=4 look=\"\"\n"
        "  disc at=10,10 r=$r fill=$fill $look\n"
        "fragment two fill=mint\n"
        "  use dot fill=$fill\n"
        "  use dot fill=$fill r=6 look=\"pattern=dots pattern.size=8\"\n"
        "picture a.png 20 20\n"
        "  use two fill=sky\n"
        "  ellipse at=5,5 radii=2,3 fill=gold\n");
    ASSERT_EQ(entries.size(), 1u);
    // Trace of the first step: the picture passes sky to two, replacing its default mint; two
    // passes $fill on to dot, replacing pink; r is not passed, so dot's default of 4 holds.
    const auto& steps = entries[0].children;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].line.word(), "disc");
    EXPECT_EQ(steps[0].line.text("fill"), "sky");
    EXPECT_EQ(steps[0].line.number("r"), 4);
    // The default look is empty, so $look must vanish from the line without leaving a setting
    // behind.
    EXPECT_FALSE(steps[0].line.has("pattern"));
    EXPECT_EQ(steps[1].line.number("r"), 6);
    // A value may hold several settings: the quoted look is split into pattern and pattern.size
    // once it is filled in.
    EXPECT_EQ(steps[1].line.text("pattern"), "dots");
    EXPECT_EQ(steps[1].line.number("pattern.size"), 8);
    EXPECT_EQ(steps[2].line.word(), "ellipse");
}

TEST(RecipeFragments, UnionsKeepTheirPartsAndQuotedTextSurvives) {
    const auto entries = expanded(
        "fragment cloud fill=white\n"
        "  union fill=$fill\n"
        "    disc at=5,5 r=4\n"
        "    disc at=9,5 r=4\n"
        "  text \"Hello there\" at=10,10 size=8 fill=$fill\n"
        "picture a.png 20 20\n"
        "  use cloud fill=lilac\n");
    const auto& steps = entries[0].children;
    ASSERT_EQ(steps.size(), 2u);
    // The discs stay nested under the union; were they lifted to the top level, there would be
    // four steps instead of two.
    EXPECT_EQ(steps[0].children.size(), 2u);
    EXPECT_EQ(steps[0].line.text("fill"), "lilac");
    // The text holds a space, so it must still count as one word after the fragment's line has
    // been filled in.
    EXPECT_EQ(steps[1].line.positionalAt(0), "Hello there");
}

TEST(RecipeFragments, MistakesStopTheBuildWithThePlace) {
    // In order: a fragment that was never defined, a placeholder with neither default nor passed
    // value, and a fragment that uses itself, which would otherwise expand without end.
    const char* broken[] = {
        "picture a.png 8 8\n  use nothing\n",
        "fragment f\n  disc at=1,1 r=$radius\npicture a.png 8 8\n  use f\n",
        "fragment f\n  use f\npicture a.png 8 8\n  use f\n",
    };
    for (const char* text : broken) {
        EXPECT_THROW(expanded(text), std::runtime_error) << text;
    }
}

TEST(RecipeFragments, IncludedFilesLendTheirFragments) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fragments-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // recipe is parsed.
    std::ofstream(folder / "shared.fragments") << "fragment star\n  star at=8,8 r=$r\n";
    // The include gives a bare file name, so it has to be found beside the recipe and not in the
    // working directory.
    std::ofstream(folder / "a.recipe") << "include shared.fragments\n"
                                          "picture a.png 16 16\n  use star r=7\n";
    std::vector<content::RecipeNode> entries =
        content::RecipeTree::parseFile((folder / "a.recipe").string());
    const content::RecipeFragments fragments = content::RecipeFragments::takeFrom(entries);
    // Neither the include line nor the borrowed fragment may remain as an entry.
    ASSERT_EQ(entries.size(), 1u);
    const auto steps = fragments.expand(entries[0].children);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].line.number("r"), 7);
    std::filesystem::remove_all(folder);
}

// RGBA pixels of PNG bytes, top row first.
std::vector<unsigned char> pixels(const std::string& png, int* width) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Bytes that are no PNG give an empty result and leave *width untouched, so the caller should
    // set it beforehand.
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
    *width = static_cast<int>(image.width);
    return rgba;
}

TEST(PictureBook, AnInsetShowsItsStepsScaledWhereItIsLaid) {
    const content::Palette palette =
        content::Palette::load(sourceDir() + "/assets/style/palette.txt");
    const content::TextPainter text(kFont);
    // A red square filling a 40 x 40 inset, laid at half size 10 units from the corner.
    const content::PictureBook book(content::RecipeTree::parseText(
        "picture a.png 60 60\n"
        "  inset at=10,10 size=40,40 scale=0.5\n"
        "    roundrect at=20,20 size=36,36 r=1 fill=#ff0000 plain outline=0\n",
        "test"));
    int width = 0;
    const auto rgba =
        pixels(content::PictureBook::paint(book.pictures()[0], palette, text), &width);
    // Width starts at 0, so an unreadable picture stops the test here, before the lambda indexes
    // an empty buffer. It also confirms one pixel per unit, which the coordinates below assume.
    ASSERT_EQ(width, 60);
    // Points at the four bytes of a pixel: [0] is red and [3] is alpha.
    auto at = [&](int x, int y) { return &rgba[(y * width + x) * 4]; };
    EXPECT_GT(at(20, 20)[0], 200);
    EXPECT_GT(at(20, 20)[3], 200) << "inside the laid square (10..30 plus its margin)";
    // At full size the inset would reach from 10 to 50 and cover this pixel; at half size it ends
    // at 30.
    EXPECT_EQ(at(40, 40)[3], 0) << "beyond half the inset's size";
    // Laid at the corner instead, the half-size inset would span 0 to 20 and cover this pixel.
    EXPECT_EQ(at(5, 5)[3], 0) << "before the place it is laid";
}

TEST(SkeletonWriter, PutsRegionsIntoTheirNamedSkins) {
    const content::Palette palette =
        content::Palette::load(sourceDir() + "/assets/style/palette.txt");
    const content::TextPainter text(kFont);
    const content::SkeletonWriter writer(palette, text);
    // The box region names no skin, while two regions share the name hair and differ in skin and
    // path. That covers both the default skin and a part that can be swapped.
    const auto rig = content::RecipeTree::parseText(
        "skeleton a.json size=40,40\n"
        "  bone root\n"
        "  slot hair bone=root attachment=hair\n"
        "  slot box bone=root attachment=box\n"
        "  region box slot=box path=empty size=4,4 scale=5,10\n"
        "  region hair slot=hair skin=001 path=hair1 size=10,10\n"
        "    disc at=5,5 r=4 fill=pink\n"
        "  region hair slot=hair skin=002 path=hair2 size=10,10\n"
        "    disc at=5,5 r=4 fill=mint\n",
        "test");
    const auto files = writer.write(rig[0], "a.png");
    rapidjson::Document json;
    json.Parse(files.json.c_str());
    // Must hold before indexing, because RapidJSON's operator[] expects an object that has the
    // member.
    ASSERT_FALSE(json.HasParseError());
    const auto& skins = json["skins"];
    ASSERT_EQ(skins.Size(), 3u);
    EXPECT_STREQ(skins[0]["name"].GetString(), "default");
    EXPECT_TRUE(skins[0]["attachments"]["box"].HasMember("box"));
    // The second number of scale=5,10 is the vertical one.
    EXPECT_EQ(skins[0]["attachments"]["box"]["box"]["scaleY"].GetDouble(), 10);
    EXPECT_STREQ(skins[1]["name"].GetString(), "001");
    EXPECT_STREQ(skins[1]["attachments"]["hair"]["hair"]["path"].GetString(), "hair1");
    EXPECT_STREQ(skins[2]["name"].GetString(), "002");
    EXPECT_STREQ(skins[2]["attachments"]["hair"]["hair"]["path"].GetString(), "hair2");
    // A region bound to a named skin must not turn up in the default skin as well.
    EXPECT_FALSE(skins[0]["attachments"].HasMember("hair"));
}

}  // namespace
