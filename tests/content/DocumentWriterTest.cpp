// Scene documents: the sample has the editor's generation-2 shape, and layouts are checked.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "tests/content/ContentPaths.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/docwriter/DocumentWriter.h"
#include "tools/docwriter/TimelineWriter.h"

namespace {

// Loaded from disk at the first call and kept for the rest of the process, so the reference stays
// valid for every writer built from it.
const content::Palette& palette() {
    static const content::Palette house =
        content::Palette::load(sourceDir() + "/assets/style/palette.txt");
    return house;
}

// A syntax error does not stop this function. It is recorded in the returned document, so check
// HasParseError before reading members of text that may be broken.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

// Writes the first entry of the layout and ignores others. Errors from the reader and the writer
// pass through to the caller. A layout without entries would throw out_of_range from at(), which
// is a logic_error and so would not satisfy a test that expects runtime_error.
std::string writeLayout(const std::string& layout) {
    const auto entries = content::RecipeTree::parseText(layout, "test");
    return content::DocumentWriter(palette()).write(entries.at(0));
}

// Collects the node itself and then its children, depth first. The pointers lead into the
// document, which must outlive the list and stay unchanged. Each node needs a Children array, even
// an empty one, because RapidJSON asserts on a missing member.
void collectNodes(const rapidjson::Value& node, std::vector<const rapidjson::Value*>& nodes) {
    nodes.push_back(&node);
    for (const auto& child : node["Children"].GetArray()) {
        collectNodes(child, nodes);
    }
}

}  // namespace

TEST(SampleDocument, HasTheGenerationTwoShape) {
    const rapidjson::Document document = parse(readText(assetsDir() + "/samples/sample.json"));
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(document.HasMember("Content"));
    // The scene sits two levels down, in a Content object inside another.
    const auto& content = document["Content"]["Content"];
    ASSERT_TRUE(content["ObjectData"].IsObject());
    ASSERT_TRUE(content["Animation"].IsObject());
    ASSERT_TRUE(content["AnimationList"].IsArray());

    std::vector<const rapidjson::Value*> nodes;
    collectNodes(content["ObjectData"], nodes);
    // The count includes the root node.
    EXPECT_EQ(nodes.size(), 7u);
    std::set<int> actionTags;
    for (const rapidjson::Value* node : nodes) {
        SCOPED_TRACE((*node)["Name"].GetString());
        for (const char* key : {"ctype", "Name", "Position", "Scale", "AnchorPoint", "ActionTag",
                                "Children", "VisibleForFrame", "Alpha", "Tag"}) {
            EXPECT_TRUE(node->HasMember(key)) << key;
        }
        // The insert reports false for a tag already seen. Tags have to be unique because the
        // timelines below name their node by this number alone.
        EXPECT_TRUE(actionTags.insert((*node)["ActionTag"].GetInt()).second);
        for (const char* fileKey :
             {"FileData", "NormalFileData", "PressedFileData", "FontResource"}) {
            // Which of these keys a node has depends on its kind, so absence is fine. A reference
            // that is present must be of type Normal and lead to a file among the built assets.
            if (node->HasMember(fileKey)) {
                const std::string path = (*node)[fileKey]["Path"].GetString();
                EXPECT_STREQ((*node)[fileKey]["Type"].GetString(), "Normal");
                EXPECT_TRUE(std::filesystem::exists(assetsDir() + "/" + path)) << path;
            }
        }
    }

    const auto& animation = content["Animation"];
    EXPECT_EQ(animation["Duration"].GetInt(), 60);
    ASSERT_EQ(animation["Timelines"].Size(), 3u);
    for (const auto& timeline : animation["Timelines"].GetArray()) {
        // A timeline whose tag belongs to no collected node would have nothing to move.
        EXPECT_EQ(actionTags.count(timeline["ActionTag"].GetInt()), 1u);
        // Starting at -1 lets the first frame have index 0. Indices must then rise strictly, so
        // two frames at the same index fail. After the loop this holds the last index, which may
        // not lie beyond the duration.
        int previous = -1;
        for (const auto& frame : timeline["Frames"].GetArray()) {
            EXPECT_GT(frame["FrameIndex"].GetInt(), previous);
            previous = frame["FrameIndex"].GetInt();
            EXPECT_TRUE(frame["EasingData"].HasMember("Type"));
        }
        EXPECT_LE(previous, animation["Duration"].GetInt());
    }
    ASSERT_EQ(content["AnimationList"].Size(), 2u);
    EXPECT_STREQ(content["AnimationList"][0]["Name"].GetString(), "aniIn");
    EXPECT_EQ(content["AnimationList"][1]["EndIndex"].GetInt(), 60);
}

TEST(DocumentWriter, MapsLayoutSettingsToEditorKeys) {
    const rapidjson::Document document = parse(writeLayout(
        "document a/b.json size=100,200\n"
        "  button ok file=n.png pressed=p.png pos=10.5,20 tag=3103 callback=onOk text=Go\n"
        "  text label text=\"Hi there\" fontsize=30 colour=#102030 halign=center\n"
        "  pages list direction=vertical clip=true\n"));
    const auto& root = document["Content"]["Content"]["ObjectData"];
    EXPECT_STREQ(root["ctype"].GetString(), "LayerObjectData");
    // The name comes from the path: "a/b.json" loses its folder and its extension.
    EXPECT_STREQ(root["Name"].GetString(), "b");
    EXPECT_EQ(root["Size"]["Y"].GetDouble(), 200);
    const auto& button = root["Children"][0];
    EXPECT_STREQ(button["ctype"].GetString(), "ButtonObjectData");
    EXPECT_STREQ(button["NormalFileData"]["Path"].GetString(), "n.png");
    EXPECT_STREQ(button["PressedFileData"]["Path"].GetString(), "p.png");
    EXPECT_EQ(button["Position"]["X"].GetDouble(), 10.5);
    EXPECT_EQ(button["Tag"].GetInt(), 3103);
    EXPECT_STREQ(button["CallBackName"].GetString(), "onOk");
    EXPECT_STREQ(button["ButtonText"].GetString(), "Go");
    // The layout gives no anchor, so this is the default for a button, its centre. The page view
    // further down defaults to 0 instead.
    EXPECT_EQ(button["AnchorPoint"]["ScaleX"].GetDouble(), 0.5);
    const auto& label = root["Children"][1];
    EXPECT_STREQ(label["LabelText"].GetString(), "Hi there");
    // The colour is split into channels: #102030 has 0x20, or 32, as its green part.
    EXPECT_EQ(label["CColor"]["G"].GetInt(), 0x20);
    EXPECT_STREQ(label["HorizontalAlignmentType"].GetString(), "HT_Center");
    const auto& pages = root["Children"][2];
    EXPECT_STREQ(pages["ctype"].GetString(), "PageViewObjectData");
    EXPECT_STREQ(pages["DirectionType"].GetString(), "Vertical");
    EXPECT_TRUE(pages["ClipAble"].GetBool());
    EXPECT_EQ(pages["AnchorPoint"]["ScaleX"].GetDouble(), 0);
    // No timeline frames: the reader then builds no timeline at all.
    EXPECT_EQ(document["Content"]["Content"]["Animation"]["Duration"].GetInt(), 0);
}

TEST(DocumentWriter, RefusesUnknownKindsSettingsAndProperties) {
    // The mistakes go from the outside in: a misspelt kind, a misspelt setting, a value that is no
    // boolean, an unknown timeline property, a Position frame without its y, and an unknown easing
    // name.
    const char* bad[] = {
        "document a.json\n  sprit s file=a.png\n",
        "document a.json\n  sprite s fiel=a.png\n",
        "document a.json\n  sprite s clip=maybe\n",
        "document a.json\n  sprite s\n    timeline Wobble\n      frame 0 x=1 y=1\n",
        "document a.json\n  sprite s\n    timeline Position\n      frame 0 x=1\n",
        "document a.json\n  sprite s\n    timeline Scale\n      frame 0 x=1 y=1 ease=wobbly\n",
    };
    for (const char* layout : bad) {
        SCOPED_TRACE(layout);
        EXPECT_THROW(writeLayout(layout), std::runtime_error);
    }
}

TEST(TimelineWriter, NamesEasingsAsTheEngineTweenTypes) {
    const content::RecipeLine line = content::RecipeLine::parse("frame 0", "t");
    // The numbers follow a pattern: 0 is linear, then each family takes three in the order in,
    // out, inout. Sine starts at 1 and quad at 4, so quad.out is 5; back starts at 25, so back.out
    // is 26. A plain number such as "7" is taken as it stands.
    const std::pair<const char*, int> cases[] = {
        {"linear", 0},      {"sine.in", 1},   {"sine.inout", 3},    {"quad.out", 5},
        {"elastic.in", 22}, {"back.out", 26}, {"bounce.inout", 30}, {"7", 7},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(content::TimelineWriter::easingType(name, line), type) << name;
    }
    // The highest named type in the cases is 30, so 31 lies just past the range and must be
    // refused, not passed through.
    EXPECT_THROW(content::TimelineWriter::easingType("31", line), std::runtime_error);
}
