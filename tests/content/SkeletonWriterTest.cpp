// Skeletons: the sample is valid Spine 3.8 data whose atlas matches its page and skin.
#include <gtest/gtest.h>
#include <png.h>
#include <rapidjson/document.h>

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tests/content/ContentPaths.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/skelwriter/AtlasPacker.h"
#include "tools/skelwriter/SkeletonWriter.h"

namespace {

// Corner and size in pixels. The fields have no defaults, so an instance must be
// brace-initialised; the packer test relies on the order x, y, w, h.
struct AtlasRegion {
    int x, y, w, h;
};

// Describes a single page. An empty page name means that no header line has been read yet, which
// readAtlas uses as its state.
struct Atlas {
    std::string page;
    int width = 0;
    int height = 0;
    std::map<std::string, AtlasRegion> regions;
};

// Reads the libgdx text atlas as a runtime would: page header lines, then regions with
// indented properties.
Atlas readAtlas(const std::string& text) {
    Atlas atlas;
    std::istringstream lines(text);
    std::string line;
    std::string region;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            continue;
        }
        if (atlas.page.empty()) {
            atlas.page = line;
        } else if (line.rfind("size: ", 0) == 0 && region.empty()) {
            // This is the page size. A region's own size line is indented and comes after a region
            // name, so neither half of the condition lets it in here.
            std::sscanf(line.c_str(), "size: %d,%d", &atlas.width, &atlas.height);
        } else if (line[0] != ' ' && line.find(':') == std::string::npos) {
            // A line that is not indented and has no colon names a new region. Header lines such
            // as "format: RGBA8888" do have a colon and, with no region open yet, fall through
            // unused.
            region = line;
            EXPECT_EQ(atlas.regions.count(region), 0u) << "region twice: " << region;
            atlas.regions[region] = {};
        } else if (!region.empty()) {
            AtlasRegion& r = atlas.regions[region];
            // Both patterns are tried on each property line. One whose literal text does not match
            // writes nothing, so "rotate: false" leaves the region as it was, while "  xy: 2, 40"
            // sets x to 2 and y to 40.
            std::sscanf(line.c_str(), "  xy: %d, %d", &r.x, &r.y);
            std::sscanf(line.c_str(), "  size: %d, %d", &r.w, &r.h);
        }
    }
    return atlas;
}

// Edges are half open, so regions that merely touch do not overlap: one at x 0 with width 10 and
// one at x 10 give 10 < 10, which is false.
bool overlap(const AtlasRegion& a, const AtlasRegion& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(SampleSkeleton, IsConsistentSpineDataWithItsAtlas) {
    const std::string base = assetsDir() + "/samples/star_mascot";
    rapidjson::Document json;
    json.Parse(readText(base + ".json").c_str());
    // Must stop the test, because the lookups below need a parsed object.
    ASSERT_FALSE(json.HasParseError());
    EXPECT_STREQ(json["skeleton"]["spine"].GetString(), "3.8.99");

    std::set<std::string> bones;
    for (const auto& bone : json["bones"].GetArray()) {
        // The set holds just the bones listed so far, so a parent found in it was declared
        // earlier. The order matters as well as the name. A bone without a parent is taken as a
        // root.
        if (bone.HasMember("parent")) {
            EXPECT_EQ(bones.count(bone["parent"].GetString()), 1u) << "parent after child";
        }
        bones.insert(bone["name"].GetString());
    }
    std::set<std::string> slots;
    for (const auto& slot : json["slots"].GetArray()) {
        // Needs the complete bone set, so this loop has to follow the one above. It gathers the
        // slot names that the skin is checked against further down.
        EXPECT_EQ(bones.count(slot["bone"].GetString()), 1u);
        slots.insert(slot["name"].GetString());
    }

    const Atlas atlas = readAtlas(readText(base + ".atlas"));
    EXPECT_EQ(atlas.page, "star_mascot.png");
    png_image page{};
    page.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&page, (base + ".png").c_str()));
    EXPECT_EQ(static_cast<int>(page.width), atlas.width);
    EXPECT_EQ(static_cast<int>(page.height), atlas.height);
    // Only the header was read. Without a call to png_image_finish_read, the reader's memory has
    // to be released by hand.
    png_image_free(&page);

    const auto& skin = json["skins"][0];
    EXPECT_STREQ(skin["name"].GetString(), "default");
    for (const auto& slot : skin["attachments"].GetObject()) {
        EXPECT_EQ(slots.count(slot.name.GetString()), 1u);
        for (const auto& attachment : slot.value.GetObject()) {
            // An attachment may name its picture with "path"; without one, its own name is the
            // region name.
            const std::string region = attachment.value.HasMember("path")
                                           ? attachment.value["path"].GetString()
                                           : attachment.name.GetString();
            // An assertion and not an expectation, since at() on the next line would throw for an
            // unknown region.
            ASSERT_EQ(atlas.regions.count(region), 1u) << region;
            EXPECT_EQ(atlas.regions.at(region).w, attachment.value["width"].GetInt());
        }
    }
    for (const auto& [name, region] : atlas.regions) {
        EXPECT_LE(region.x + region.w, atlas.width) << name;
        EXPECT_LE(region.y + region.h, atlas.height) << name;
        for (const auto& [other, place] : atlas.regions) {
            // Takes each pair once and keeps a region from being compared with itself.
            if (name < other) {
                EXPECT_FALSE(overlap(region, place)) << name << " and " << other;
            }
        }
    }
    for (const char* animation : {"aniIdle", "special"}) {
        EXPECT_TRUE(json["animations"].HasMember(animation)) << animation;
    }
}

TEST(SkeletonWriter, RefusesRigsThatReferToUndeclaredParts) {
    const content::Palette palette =
        content::Palette::load(sourceDir() + "/assets/style/palette.txt");
    const content::TextPainter text("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
    const content::SkeletonWriter writer(palette, text);
    // The rigs in turn: an unknown parent bone, a slot on an unknown bone, a region in an unknown
    // slot, a timeline for an unknown bone, a key written 0-0 where the rig before has 0:0, the
    // same region twice, and two rigs that have bones but no slots or regions.
    const char* bad[] = {
        "skeleton a.json\n  bone root\n  bone arm parent=body\n",
        "skeleton a.json\n  bone root\n  slot s bone=nobody\n",
        "skeleton a.json\n  bone root\n  slot s bone=root\n  region r slot=t size=4,4\n",
        "skeleton a.json\n  bone root\n  slot s bone=root\n  region r slot=s size=4,4\n"
        "  animation idle\n    rotate elbow 0:0\n",
        "skeleton a.json\n  bone root\n  slot s bone=root\n  region r slot=s size=4,4\n"
        "  animation idle\n    rotate root 0-0\n",
        "skeleton a.json\n  bone root\n  slot s bone=root\n  region r slot=s size=4,4\n"
        "    disc at=2,2 r=1\n  region r slot=s size=8,8\n",
        "skeleton a.json\n  bone root\n",
        "skeleton a.json\n  bone root\n  bone other\n",
    };
    for (const char* rig : bad) {
        SCOPED_TRACE(rig);
        // Parsing stays outside EXPECT_THROW, so a rig that the parser rejects fails the test
        // instead of passing for a refusal by the writer. An empty result would not pass either:
        // at(0) throws out_of_range, which is not a runtime_error.
        const auto entries = content::RecipeTree::parseText(rig, "test");
        EXPECT_THROW(writer.write(entries.at(0), "a.png"), std::runtime_error);
    }
}

TEST(AtlasPacker, PlacesEveryRegionApartOnTheSmallestPage) {
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 40; ++i) {
        // A fixed spread of sizes, with widths from 10 to 99 and heights from 10 to 129, so a
        // failure can be repeated. For i = 3 the size is 31 by 49.
        sizes.push_back({10 + (i * 37) % 90, 10 + (i * 53) % 120});
    }
    const auto packed = content::AtlasPacker::pack(sizes, 2);
    // places[i] belongs to sizes[i], so the counts must agree before the loops index both.
    ASSERT_EQ(packed.places.size(), sizes.size());
    for (size_t a = 0; a < sizes.size(); ++a) {
        const AtlasRegion ra{packed.places[a].x, packed.places[a].y, sizes[a].first,
                             sizes[a].second};
        EXPECT_LE(ra.x + ra.w, packed.pageWidth);
        EXPECT_LE(ra.y + ra.h, packed.pageHeight);
        // Starting at a + 1 compares each pair once.
        for (size_t b = a + 1; b < sizes.size(); ++b) {
            const AtlasRegion rb{packed.places[b].x, packed.places[b].y, sizes[b].first,
                                 sizes[b].second};
            EXPECT_FALSE(overlap(ra, rb)) << a << " and " << b;
        }
    }
    // One small region shows the lower end, a page 64 wide. A region 5000 wide has to be refused
    // with an exception, not placed on a page that cannot hold it.
    EXPECT_EQ(content::AtlasPacker::pack({{10, 10}}, 2).pageWidth, 64);
    EXPECT_THROW(content::AtlasPacker::pack({{5000, 10}}, 2), std::runtime_error);
}
