// scene-doc run as a program on documents written by our writer.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/platform/Image.h"
#include "tests/content/ContentPaths.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/docwriter/DocumentWriter.h"

namespace {

// An exitCode of -1 means the program gave no exit code, either because the pipe could not be
// opened or because the process did not end by a normal exit. A test that expects 0, 1 or 2
// therefore fails in both cases.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

ToolRun sceneDoc(const std::string& arguments) {
    ToolRun run;
    // The whole string goes through the shell, so spaces in the arguments separate them and a path
    // with a space would be split. Standard error is dropped, which leaves only what the tool
    // prints as its result, so the tests can parse it as JSON or require it to be empty.
    FILE* pipe = popen((std::string(SCENE_DOC) + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
    // The pipe is read to its end before it is closed, so the tool can finish writing. What comes
    // back is a wait status and not the exit code itself, hence the two macros on the next line.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SceneDocToolTest : public ::testing::Test {
protected:
    // Each test gets its own folder with two documents and one picture. The scene refers to
    // pic/a.png, which is made below, to pic/missing.png, which is deliberately never made, and to
    // the inner document, which it nests as "badge".
    SceneDocToolTest() {
        const content::Palette palette =
            content::Palette::load(sourceDir() + "/assets/style/palette.txt");
        writeLayout(palette,
                    "document game/json/inner.json duration=10\n"
                    "  animation spin 0 10\n"
                    "  sprite star file=pic/a.png\n");
        writeLayout(palette,
                    "document game/json/scene.json size=768,1363 duration=30\n"
                    "  animation aniIn 0 30\n"
                    "  sprite mover file=pic/a.png pos=10,20 tag=5 alpha=200 colour=#ff8000\n"
                    "    timeline Position\n"
                    "      frame 0 x=0 y=0\n"
                    "      frame 30 x=60 y=0\n"
                    "  sprite lost file=pic/missing.png pos=1,2\n"
                    "  project badge file=game/json/inner.json\n");
        // Four bytes for each of 10 x 60 pixels, 2400 in all, set to 255. The height of 60 is the
        // number by which the tests tell a loaded picture from a missing one, so the two must
        // change together.
        std::vector<uint8_t> pixels(10 * 60 * 4, 255);
        engine::Image image;
        image.initWithRawData(pixels.data(), 10, 60, false);
        // The empty file makes sure that pic/ exists before the image is saved into it.
        content.write("pic/.keep", "");
        image.saveToFile(content.path() + "pic/a.png", false);
    }

    void writeLayout(const content::Palette& palette, const std::string& layout) {
        // The layout's first line names the document, and its first positional word is also the
        // path the file is written to. Only entry 0 is written, so each call takes one document;
        // an empty layout has no such entry and at() throws.
        const auto entries = content::RecipeTree::parseText(layout, "test");
        content.write(entries.at(0).line.positionalAt(0),
                      content::DocumentWriter(palette).write(entries.at(0)));
    }

    TemporaryFolder content;
};

// Looks at direct children only and returns the first with that name, or null. The pointer leads
// into the parsed document, so it must not outlive it.
const rapidjson::Value* child(const rapidjson::Value& node, const char* name) {
    for (const auto& item : node["children"].GetArray()) {
        if (std::string(item["name"].GetString()) == name) return &item;
    }
    return nullptr;
}

TEST_F(SceneDocToolTest, PrintsTheBuiltTreeWithKindsAndAnimations) {
    const ToolRun run = sceneDoc(content.path() + "game/json/scene.json");
    ASSERT_EQ(run.exitCode, 0);
    rapidjson::Document tree;
    tree.Parse(run.output.c_str());
    ASSERT_FALSE(tree.HasParseError()) << run.output;
    EXPECT_EQ(tree["generation"].GetInt(), 2);
    const auto& root = tree["root"];
    // The type strings are the class names the tool reports, so renaming a class changes this
    // output.
    EXPECT_STREQ(root["type"].GetString(), "QelLayerJson2x");
    EXPECT_EQ(root["children"].Size(), 3u);
    const rapidjson::Value* mover = child(root, "mover");
    ASSERT_NE(mover, nullptr);
    EXPECT_STREQ((*mover)["type"].GetString(), "QelSprite");
    EXPECT_EQ((*mover)["kind"].GetInt(), 2);
    EXPECT_EQ((*mover)["tag"].GetInt(), 5);
    EXPECT_EQ((*mover)["opacity"].GetInt(), 200);
    // Index 1 is green: #ff8000 has 0x80 there, which is 128.
    EXPECT_EQ((*mover)["colour"][1].GetInt(), 128);
    EXPECT_EQ((*mover)["zOrder"].GetInt(), 10);
    // The picture came through the search path: its size is the picture's.
    EXPECT_EQ((*mover)["size"][1].GetDouble(), 60.0);
    // Frame 0 of the timeline is shown after building.
    EXPECT_EQ((*mover)["position"][0].GetDouble(), 0.0);
    // A sprite whose picture does not exist is still built and keeps the position from its layout,
    // pos=1,2.
    const rapidjson::Value* lost = child(root, "lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ((*lost)["position"][1].GetDouble(), 2.0);
    const rapidjson::Value* badge = child(root, "badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ((*badge)["kind"].GetInt(), 12);
    // The single child comes from inner.json, which shows that the nested document was really
    // loaded and not just named.
    ASSERT_EQ((*badge)["children"].Size(), 1u);
    EXPECT_STREQ((*badge)["children"][0]["name"].GetString(), "star");
    EXPECT_EQ((*badge)["children"][0]["kind"].GetInt(), 2);
    // Only the outer document's animation is listed. The "spin" of the nested document would make
    // the count 2.
    ASSERT_EQ(tree["animations"].Size(), 1u);
    EXPECT_STREQ(tree["animations"][0]["name"].GetString(), "aniIn");
    EXPECT_EQ(tree["animations"][0]["end"].GetInt(), 30);
}

TEST_F(SceneDocToolTest, PlaysAnAnimationForAGivenTime) {
    const ToolRun run = sceneDoc(content.path() + "game/json/scene.json --play aniIn --time 0.25");
    ASSERT_EQ(run.exitCode, 0);
    rapidjson::Document tree;
    tree.Parse(run.output.c_str());
    ASSERT_FALSE(tree.HasParseError());
    // The mover goes from x=0 at frame 0 to x=60 at frame 30. Half of that way, 30, is reached at
    // frame 15, so 0.25 s has to count as 15 frames, or 60 frames a second.
    EXPECT_DOUBLE_EQ((*child(tree["root"], "mover"))["position"][0].GetDouble(), 30.0);
}

TEST_F(SceneDocToolTest, PicturesResolveOnTheSearchPaths) {
    // Outside "game/json/" the content folder is not guessed: without it the picture is
    // missing, yet its node is there.
    content.write("loose.json", readText(content.path() + "game/json/scene.json"));
    for (const bool search : {false, true}) {
        SCOPED_TRACE(search);
        // The same document is run twice, and only the search option differs, so the change in
        // size can come from nothing else.
        const ToolRun run =
            sceneDoc(content.path() + "loose.json" + (search ? " --search " + content.path() : ""));
        ASSERT_EQ(run.exitCode, 0);
        rapidjson::Document tree;
        tree.Parse(run.output.c_str());
        const rapidjson::Value* mover = child(tree["root"], "mover");
        ASSERT_NE(mover, nullptr);
        // A missing picture leaves the sprite with height 0, and a found one gives it the
        // picture's 60.
        EXPECT_EQ((*mover)["size"][1].GetDouble(), search ? 60.0 : 0.0);
    }
}

// Exit code 2 stands for arguments the tool cannot use, including none at all, and 1 for a
// document that cannot be opened. Standard output has to stay empty in each case, so a caller
// never takes part of a tree for a result.
TEST_F(SceneDocToolTest, RefusesWrongArgumentsAndMissingDocuments) {
    const struct {
        std::string arguments;
        int exitCode;
    } cases[] = {
        {"", 2},
        {content.path() + "game/json/scene.json --time soon", 2},
        {content.path() + "game/json/scene.json --bogus", 2},
        {content.path() + "game/json/none.json", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = sceneDoc(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.output.empty());
    }
}

}  // namespace
