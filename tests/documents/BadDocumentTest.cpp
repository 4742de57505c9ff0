// Damaged documents: each gives a log line and an empty or partial layer, never a crash.
#include <string>

#include "engine/2d/text/Label.h"
#include "tests/documents/DocumentFixture.h"
#include "toolkit/QelButton.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

class BadDocumentTest : public DocumentFixture {};

// The openers come first and the closers after them, so the result is balanced, with the innermost
// node left empty: nested("[", "]", 2) gives "[[]]". Zero levels give no text. The closer has to
// end exactly what one opener began, or the whole document would fail as bad JSON before its depth
// matters.
std::string nested(const char* openNode, const char* closeNode, int levels) {
    std::string json;
    for (int i = 0; i < levels; ++i) json += openNode;
    for (int i = 0; i < levels; ++i) json += closeNode;
    return json;
}

TEST_F(BadDocumentTest, UnreadableTextGivesAnEmptyLayer) {
    // write() returns the JSON without saving it, so the first case can cut a real document in
    // half. A JSON object missing its second half has unclosed braces and cannot parse.
    const std::string whole =
        write("document game/json/a.json\n  sprite s file=pic/a.png\n  sprite t file=pic/b.png\n");
    const struct {
        const char* what;
        std::string text;
        const char* logPart;
    } cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2), "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"an array", "[1, 2, 3]", "not a JSON object"},
        {"a string", "\"Content\"", "not a JSON object"},
        {"no content", R"({"Content": 5})", "ObjectData"},
        {"object data not a node", R"({"Content": {"Content": {"ObjectData": []}}})", "ObjectData"},
        {"widget tree not a node", R"({"widgetTree": 7})", "widgetTree"},
    };
    // The log is cleared at the start of a case because the check at the end asks for exactly one
    // matching line; lines left from an earlier case would be counted too. The layer must also
    // answer playAnimation with null, as there is no timeline to clone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        QelLayerJson* layer = buildText(c.text);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getSubNodeCount(), 0);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        EXPECT_EQ(layer->playAnimation("aniIn", true, false, nullptr, nullptr), nullptr);
        // The first log line is added to the failure message only when there is one, so an empty
        // log does not lead to reading past the end of the list.
        EXPECT_EQ(logged(c.logPart), 1) << (log.count() ? log.lines()[0] : "");
    }
    // A missing file takes the route through create() instead of createFromText(), and still has
    // to give a layer with no nodes. More than one line may name the file, hence the looser check.
    log.clear();
    QelLayerJson* missing = show(QelLayerJson::create("game/json/nowhere.json"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getSubNodeCount(), 0);
    EXPECT_GE(logged("nowhere.json"), 1);
}

TEST_F(BadDocumentTest, MembersOfTheWrongTypeFallBackToDefaults) {
    // The JSON is well formed, so parsing succeeds and the type checks on single values are what
    // is tested. Near misses such as "1" for a number or "false" for a boolean are included
    // because a lenient reader might convert them.
    const std::string json = R"({"Content": {"Content": {
        "ObjectData": {"ctype": "GameLayerObjectData", "Size": "big", "Children": [
            {"ctype": 12, "Name": "noKind"},
            {"ctype": "SpriteObjectData", "Name": 5, "Position": "x", "Scale": [1, 2],
             "CColor": 5, "Tag": "1", "FileData": 3, "Alpha": {}, "Children": {}},
            {"ctype": "TextObjectData", "Name": "t", "FontSize": "big", "LabelText": 9,
             "HorizontalAlignmentType": 3, "FontResource": {"Path": 4}},
            {"ctype": "ButtonObjectData", "Name": "b", "NormalFileData": "pic/a.png",
             "ButtonText": ["Go"], "DisplayState": "false"},
            {"ctype": "LayerObjectData", "Name": "l", "ComboBoxIndex": "1", "SingleColor": 7,
             "BackColorAlpha": "x", "ClipAble": 1},
            17, "text", null,
            {"ctype": "ProjectNodeObjectData", "Name": "p", "FileData": {"Path": []}},
            {"ctype": "SornSpineObjectData", "Name": "k", "JsonFile": 1}
        ]},
        "Animation": {"Duration": "60", "Timelines": {}},
        "AnimationList": "aniIn"}}})";
    QelLayerJson* layer = buildText(json);
    ASSERT_NE(layer, nullptr);
    engine::Node* sprite = layer->getSubNode("");
    ASSERT_NE(sprite, nullptr);
    // The defaults show that a wrong type is dropped and not converted: Position "x" gives (0, 0),
    // the array in Scale gives 1, the string "1" in Tag gives -1 and not 1, and the object in
    // Alpha gives full opacity.
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
    EXPECT_EQ(sprite->getTag(), -1);
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(layer->getSubLabel("t")->getString(), "");
    // A boolean that is present but not the JSON true is false.
    EXPECT_FALSE(layer->getSubButton("b")->isEnabled());
    // None of the mistyped background values adds a protected node. ClipAble holds the number 1,
    // which is not the JSON true, so clipping stays off.
    EXPECT_FALSE(layer->getSubLayer("l")->hasProtectedNode());
    EXPECT_FALSE(layer->getSubLayer("l")->isClipAreaEnabled());
    // A project node whose path cannot be read still leaves a nested layer under its name, while
    // the spine node with an unusable JsonFile leaves nothing. Callers can therefore find "p" but
    // must expect null for "k".
    EXPECT_NE(layer->getSubLayerJson("p"), nullptr);
    EXPECT_EQ(layer->getSubNode("k"), nullptr);
    EXPECT_EQ(layer->getSubNode("noKind"), nullptr);
    // Timelines is an object here where an array is needed, so no master timeline is made,
    // although the Animation node itself exists.
    EXPECT_EQ(layer->getActionTimeline(), nullptr);
    // The five are the sprite, "t", "b", "l" and "p". The node with a numeric ctype, the three
    // bare values 17, "text" and null, and the spine node add nothing to the count.
    EXPECT_EQ(layer->getSubNodeCount(), 5);
}

TEST_F(BadDocumentTest, BrokenTimelinesKeepWhatCanBeRead) {
    // Good and bad entries are mixed at each level of the animation data: in the frames, in the
    // timelines and in the list of animations. A bad entry must not end the reading of its list,
    // which is why "aniIn" comes after two broken entries.
    const std::string json = R"({"Content": {"Content": {
        "ObjectData": {"ctype": "GameLayerObjectData", "Children": [
            {"ctype": "SpriteObjectData", "Name": "s", "ActionTag": 3}]},
        "Animation": {"Duration": 10, "Speed": -4, "Timelines": [
            {"ActionTag": 3, "Property": "Position", "Frames": [7, {"FrameIndex": "0"},
                {"FrameIndex": 10, "X": "far", "Y": 20, "EasingData": 4}]},
            {"ActionTag": 3, "Property": "Wobble", "Frames": [{"FrameIndex": 0}]},
            {"ActionTag": 3, "Property": "Alpha", "Frames": {}}, 5]},
        "AnimationList": [3, {"Name": 4, "StartIndex": "x"}, {"Name": "aniIn", "EndIndex": 10}]}}})";
    QelLayerJson* layer = buildText(json);
    QelActionTimeline* master = layer->getActionTimeline();
    ASSERT_NE(master, nullptr);
    // The speed of -4 is replaced by 0 and logged, so the timeline cannot run backwards.
    EXPECT_FLOAT_EQ(master->getTimeSpeed(), 0.0f);
    // Two of the four entries in Timelines survive; the bare 5 cannot be one of them.
    EXPECT_EQ(master->getTimelines().size(), 2u);
    EXPECT_TRUE(master->isAnimationInfoExists("aniIn"));
    EXPECT_GE(logged("speed"), 1);
    // With a speed of 0 the length of "aniIn" is reported as 0 instead of dividing its frames by
    // zero.
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("aniIn"), 0.0f);
}

TEST_F(BadDocumentTest, ADocumentThatIncludesItselfStopsAtOnce) {
    writeDocument(
        "document game/json/loop.json\n"
        "  sprite s file=pic/a.png\n"
        "  project again file=game/json/loop.json\n");
    // The two documents include each other, so neither names itself. Finding this loop takes the
    // whole chain of open documents, not just a comparison with the direct parent.
    writeDocument("document game/json/ping.json\n  project pong file=game/json/pong.json\n");
    writeDocument("document game/json/pong.json\n  project ping file=game/json/ping.json\n");
    QelLayerJson* layer = show(QelLayerJson::create("game/json/loop.json"));
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->getSubSprite("s"), nullptr);
    QelLayerJson* again = layer->getSubLayerJson("again");
    // The inner layer exists but is empty: the repeat is noticed before any of its nodes are read,
    // so the sprite appears once and one line is logged.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getSubNodeCount(), 0);
    EXPECT_EQ(logged("includes itself"), 1);

    log.clear();
    QelLayerJson* ping = show(QelLayerJson::create("game/json/ping.json"));
    QelLayerJson* pong = ping->getSubLayerJson("pong");
    ASSERT_NE(pong, nullptr);
    // The chain is ping, pong, ping. The second ping is the first repeat, so pong is still read in
    // full and the cut falls one level below it.
    ASSERT_NE(pong->getSubLayerJson("ping"), nullptr);
    EXPECT_EQ(pong->getSubLayerJson("ping")->getSubNodeCount(), 0);
    EXPECT_EQ(logged("includes itself"), 1);
}

TEST_F(BadDocumentTest, SpellingsAndFanOutCannotMultiplyDocuments) {
    // Both paths lead back to fan.json, one through "./" and one through "../json/". They must be
    // brought to one form before they are compared, or each spelling would pass as a new document
    // and the nesting would go on.
    writeDocument(
        "document game/json/fan.json\n"
        "  project a file=game/json/./fan.json\n"
        "  project b file=game/json/../json/fan.json\n");
    QelLayerJson* fan = show(QelLayerJson::create("game/json/fan.json"));
    ASSERT_NE(fan->getSubLayerJson("a"), nullptr);
    EXPECT_EQ(fan->getSubLayerJson("a")->getSubNodeCount(), 0);
    EXPECT_EQ(fan->getSubLayerJson("b")->getSubNodeCount(), 0);
    EXPECT_EQ(logged("includes itself"), 2);

    writeDocument("document game/json/leaf.json\n  sprite s file=pic/a.png\n");
    // The leaf includes nothing, so there is no loop to find here; what stops the reading is the
    // limit on the number of nested documents.
    std::string many = "document game/json/many.json\n";
    for (int i = 0; i < 300; ++i) {
        many += "  project p" + std::to_string(i) + " file=game/json/leaf.json\n";
    }
    writeDocument(many);
    QelLayerJson* layer = show(QelLayerJson::create("game/json/many.json"));
    // p0 to p255 are the 256 documents allowed, so p255 still has its sprite and p256 is the first
    // empty one. The remaining 300 - 256 = 44 log a line each.
    EXPECT_EQ(layer->getSubLayerJson("p255")->getSubNodeCount(), 1);
    EXPECT_EQ(layer->getSubLayerJson("p256")->getSubNodeCount(), 0);
    EXPECT_EQ(logged("more than 256 nested documents"), 44);
}

TEST_F(BadDocumentTest, AbsurdSizesAreClamped) {
    QelLayerJson* layer = build(
        "document game/json/a.json size=1e30,-5\n"
        "  image view file=pic/a.png size=1e12,1e12\n"
        "  text label text=Hi size=1e9,40 customsize=true fontsize=1000000000\n"
        "  layer panel size=-1,99999999 clip=true\n");
    // Both ends of the range are hit: 1e30 comes down to 16384 and -5 goes up to 0. A value within
    // the range is kept, such as the label's height of 40, and the font size has its own upper
    // bound of 512.
    EXPECT_EQ(layer->getContentSize(), engine::Size(16384, 0));
    EXPECT_EQ(layer->getSubNode("view")->getContentSize(), engine::Size(16384, 16384));
    EXPECT_EQ(layer->getSubLabel("label")->getDimensions(), engine::Size(16384, 40));
    EXPECT_FLOAT_EQ(layer->getSubLabel("label")->getSystemFontSize(), 512.0f);
    EXPECT_EQ(layer->getSubLayer("panel")->getClipArea().size, engine::Size(0, 16384));
    // Eight numbers are clamped above, seven of them in sizes and one font size, yet four lines
    // are logged, so there is not one line per number.
    EXPECT_EQ(logged("out of range"), 4);
}

TEST_F(BadDocumentTest, DeepNestingIsCutWithOneLogLine) {
    // One node sits inside the other, 10000 deep, with one child in each Children array. A reader
    // that recursed to the end could run out of stack, so depth has to be limited while reading.
    const std::string deep =
        R"({"Content": {"Content": {"ObjectData": {"ctype": "GameLayerObjectData", "Children": [)" +
        nested(R"({"ctype": "SingleNodeObjectData", "Name": "n", "Children": [)", "]}", 10000) +
        "]}}}}";
    QelLayerJson* layer = buildText(deep);
    ASSERT_NE(layer, nullptr);
    // The nodes share the name "n" and are still counted one by one. The root is not part of the
    // count, and the levels below the cut add neither nodes nor further log lines.
    EXPECT_EQ(layer->getSubNodeCount(), 256);
    EXPECT_EQ(logged("deeper than 256"), 1);

    log.clear();
    // The older widgetTree form spells its nodes differently but has to stop at the same depth.
    // Clearing the log first keeps the line from the first half out of this count.
    const std::string older =
        R"({"widgetTree": {"classname": "Panel", "options": {}, "children": [)" +
        nested(R"({"classname": "Panel", "options": {"name": "n"}, "children": [)", "]}", 10000) +
        "]}}";
    QelLayerJson* old = buildText(older);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getSubNodeCount(), 256);
    EXPECT_EQ(logged("deeper than 256"), 1);
}

}  // namespace
