// Generation-1 documents: the tree of "widgetTree" and key-frame animations, compared with
// the generation-2 twin our writer makes of the same scene.
#include <filesystem>
#include <string>
#include <typeinfo>

#include "engine/2d/text/Label.h"
#include "tests/documents/DocumentFixture.h"
#include "toolkit/QelButton.h"
#include "toolkit/documents/QelLayerJson1x.h"

using engine::Vec2;

namespace {

// The older document under test. Besides the nodes that have a twin it carries input the reader
// has to cope with: a CheckBox holding a child, an animation whose only node has no frames, a
// frame list for "ghost", which no widget is called, and one with no name at all. The numbers
// matter to the tests below: frame ids times "unittime" give the seconds, and "ActionTag" is the
// tag looked up on the node.
const char* kOlder = R"({"textures": [], "texturesPng": [],
  "widgetTree": {"classname": "Panel", "options": {"name": "root", "width": 768,
      "height": 1363, "anchorPointX": 0, "anchorPointY": 0},
    "children": [
      {"classname": "ImageView", "options": {"name": "bg", "x": 384, "y": 681, "ZOrder": 10,
          "fileNameData": {"path": "pic/a.png"}}},
      {"classname": "Panel", "options": {"name": "panel", "width": 200, "height": 100,
          "x": 100, "y": 100, "anchorPointX": 0, "anchorPointY": 0, "ZOrder": 20},
        "children": [
          {"classname": "Button", "options": {"name": "btnClose", "x": 20, "y": 20,
              "ZOrder": 10, "normalData": {"path": "pic/b.png"},
              "pressedData": {"path": "pic/b.png"}}},
          {"classname": "Label", "options": {"name": "label", "text": "Hi", "ZOrder": 20}},
          {"classname": "CheckBox", "options": {"name": "unknown"},
            "children": [{"classname": "ImageView", "options": {"name": "lost"}}]}]}]},
  "animation": {"actionlist": [
    {"name": "aniIn", "unittime": 0.1, "actionnodelist": [
      {"name": "bg", "ActionTag": 11, "actionframelist": [
        {"frameid": 0, "positionx": 0, "positiony": 0},
        {"frameid": 10, "positionx": 100, "positiony": 0},
        {"frameid": 30, "positionx": 100, "positiony": 200, "opacity": 0}]}]},
    {"name": "aniIdle", "loop": true, "unittime": 0.05, "actionnodelist": [
      {"name": "btnClose", "ActionTag": 12, "actionframelist": [
        {"frameid": 0, "scalex": 1}, {"frameid": 20, "scalex": 2, "tweenType": 26}]},
      {"name": "ghost", "actionframelist": [{"frameid": 0}]},
      {"actionframelist": [{"frameid": 0}]}]},
    {"name": "aniEmpty", "actionnodelist": [{"name": "bg", "actionframelist": []}]}]}})";

// The same scene for the document writer. It has no entry for "unknown" or "lost", so an equal
// shape also proves that the older reader leaves both out. No z-orders are given here either, so
// the ones the writer assigns have to match the 10 and 20 spelled out in kOlder.
const char* kTwin =
    "document game/json/twin.json size=768,1363\n"
    "  sprite bg file=pic/a.png pos=384,681\n"
    "  layer panel size=200,100 pos=100,100\n"
    "    button btnClose file=pic/b.png pos=20,20\n"
    "    text label text=Hi\n";

// Names, node classes, positions and z-orders of the subtree, children in drawing order.
std::string shapeOf(const engine::Node* node) {
    // Goes depth first, with each child's own subtree in the brackets after it. Positions are cut
    // to whole numbers, so differences below one unit don't show. The type name's spelling depends
    // on the compiler, which is harmless while both strings come from the same run. For the
    // picture "bg" the entry ends in "@384,681z10()".
    std::string shape;
    for (const engine::Node* child : node->getChildren()) {
        shape += child->getName() + ":" + typeid(*child).name() + "@" +
                 std::to_string(static_cast<int>(child->getPositionX())) + "," +
                 std::to_string(static_cast<int>(child->getPositionY())) + "z" +
                 std::to_string(child->getLocalZOrder()) + "(" + shapeOf(child) + ")";
    }
    return shape;
}

class Generation1Test : public DocumentFixture {};

TEST_F(Generation1Test, BuildsTheSameTreeAsItsGenerationTwoTwin) {
    QelLayerJson* older = buildText(kOlder, "game/json/older.json");
    QelLayerJson* newer = build(kTwin);
    // Shows that buildText picked the generation-1 reader from the JSON itself; without this the
    // two shapes could agree because one reader built both.
    ASSERT_NE(dynamic_cast<QelLayerJson1x*>(older), nullptr);
    EXPECT_EQ(shapeOf(older), shapeOf(newer));
    EXPECT_EQ(older->getSubNodeCount(), newer->getSubNodeCount());
    // Keys are compared index by index, so both readers must register their nodes in the same
    // order, not just under the same names.
    for (int i = 0; i < newer->getSubNodeCount(); ++i) {
        EXPECT_STREQ(older->getSubKeyByIndex(i), newer->getSubKeyByIndex(i));
    }
    // The CheckBox is not built, and its child goes with it although ImageView is a known class.
    EXPECT_EQ(older->getSubNode("lost"), nullptr);
    EXPECT_EQ(older->getSubLabel("label")->getString(), "Hi");
    EXPECT_EQ(older->getContentSize(), newer->getContentSize());
    // Generation-1 animations run as actions on the nodes, so there is no timeline to hand out.
    EXPECT_EQ(older->getActionTimeline(), nullptr);
}

TEST_F(Generation1Test, KeyFrameAnimationsPlayAsActionSequences) {
    auto* older = dynamic_cast<QelLayerJson1x*>(buildText(kOlder, "game/json/older.json"));
    ASSERT_NE(older, nullptr);
    // kOlder lists three animations, but "aniEmpty" has no frame to play and is not kept.
    // "aniIdle" stays in spite of its two entries that match no node.
    EXPECT_EQ(older->getAnimations().size(), 2u);
    EXPECT_EQ(older->getAnimation("aniEmpty"), nullptr);
    // A duration is the last frame id times the unit time: 30 x 0.1 = 3 s here and 20 x 0.05 = 1 s
    // for "aniIdle". An unknown name gives 0.
    EXPECT_FLOAT_EQ(older->getAnimationDuration("aniIn"), 3.0f);
    EXPECT_FLOAT_EQ(older->getAnimationDuration("aniIdle"), 1.0f);
    EXPECT_FLOAT_EQ(older->getAnimationDuration("nothing"), 0.0f);
    EXPECT_FALSE(older->isAnimationLoop("aniIn"));
    EXPECT_TRUE(older->isAnimationLoop("aniIdle"));

    engine::Node* bg = older->getSubNode("bg");
    // The call returns null even though the animation starts, so a caller has to ask
    // isAnimationPlaying to learn whether it runs.
    EXPECT_EQ(older->playAnimation("aniIn", true, true, nullptr, nullptr), nullptr);
    EXPECT_TRUE(older->isAnimationPlaying("aniIn"));
    // Frame 10 falls at 10 x 0.1 = 1 s, the end of the move to x = 100.
    harness.step(1.0);
    // The second step has just begun: a hair along the way to (100, 200).
    EXPECT_NEAR(bg->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(bg->getPositionY(), 0.0f, 1e-3f);
    // Brings the total to 3 s, the time of frame 30, where the last position and opacity 0 are
    // reached.
    harness.step(2.0);
    EXPECT_EQ(bg->getPosition(), Vec2(100, 200));
    EXPECT_EQ(bg->getOpacity(), 0);
    // One more frame takes the clock past the 3 s length before the playing state is asked for.
    harness.stepFrames(1);
    // The loop argument is not used: the animation's own setting holds.
    EXPECT_FALSE(older->isAnimationPlaying("aniIn"));

    older->playAnimation("aniIdle", false, false, nullptr, nullptr);
    // 2.5 s is two and a half rounds of the 1 s animation: it would have ended long ago if the
    // false arguments had switched its loop off.
    harness.step(2.5);
    EXPECT_TRUE(older->isAnimationPlaying("aniIdle"));
    // 12 is the "ActionTag" of btnClose in kOlder: the sequence runs on the node itself under that
    // tag.
    EXPECT_EQ(older->getSubNode("btnClose")->getActionByTag(12) != nullptr, true);
    older->stopAllAnimation();
    EXPECT_FALSE(older->isAnimationPlaying("aniIdle"));
    // Stopping a name the document doesn't have does nothing, and asking about it answers false.
    older->stopAnimation("nothing");
    EXPECT_FALSE(older->isAnimationPlaying("nothing"));
}

TEST_F(Generation1Test, ChildrenSitRelativeToTheParentsAnchor) {
    // "box" gives no anchor and "dot" no position. The dot still lands at (50, 25), because the
    // anchor defaults to the middle of the 100 x 50 box and the child's origin is that point.
    QelLayerJson* layer = buildText(R"({"widgetTree": {"classname": "Panel", "options": {},
        "children": [{"classname": "Panel", "options": {"name": "box", "width": 100,
            "height": 50}, "children": [{"classname": "ImageView",
            "options": {"name": "dot", "fileNameData": {"path": "pic/b.png"}}}]}]}})");
    EXPECT_EQ(layer->getSubNode("dot")->getPosition(), Vec2(50, 25));
    // The saved position holds the converted value too, not the (0, 0) of the document.
    EXPECT_EQ(layer->getSubBase("dot")->getSavedPosition(), Vec2(50, 25));
}

TEST_F(Generation1Test, AVerticalListAlignsItsItemsToItsTop) {
    QelLayerJson* layer = buildText(R"({"widgetTree": {"classname": "Panel",
        "options": {"anchorPointX": 0, "anchorPointY": 0}, "children": [
        {"classname": "ListView", "options": {"name": "list", "direction": 1, "width": 100,
            "height": 300, "anchorPointX": 0, "anchorPointY": 0, "editorClipAble": true},
         "children": [
            {"classname": "ImageView", "options": {"name": "top", "x": 50, "y": 320,
                "fileNameData": {"path": "pic/a.png"}}},
            {"classname": "ImageView", "options": {"name": "next", "x": 50, "y": 250,
                "fileNameData": {"path": "pic/a.png"}}}]}]}})");
    // The first item's top is 320 + 30, 50 above the list.
    EXPECT_FLOAT_EQ(layer->getSubNode("top")->getPositionY(), 270.0f);
    // Every item moves by the same 50, so 250 becomes 200 and the gap of 70 between the two stays.
    EXPECT_FLOAT_EQ(layer->getSubNode("next")->getPositionY(), 200.0f);
    EXPECT_TRUE(layer->getSubScrollLayer("list")->isClipAreaEnabled());
    // The clip area is the list's own size from its corner, switched on by "editorClipAble".
    EXPECT_EQ(layer->getSubScrollLayer("list")->getClipArea(), engine::Rect(0, 0, 100, 300));
}

TEST_F(Generation1Test, APressedPictureAlwaysTurnsThePressEffectOff) {
    QelLayerJson* older = buildText(kOlder, "game/json/older.json");
    QelButton* button = older->getSubButton("btnClose");
    ASSERT_NE(button, nullptr);
    // btnClose names pic/b.png for both states, so the effect goes off because a pressed picture
    // is given, not because it differs.
    EXPECT_FALSE(button->getClickEffect());
    // The generation-2 reader keeps it when the pressed picture is the normal one.
    QelLayerJson* newer = build(
        "document game/json/b.json\n"
        "  button same file=pic/b.png pressed=pic/b.png\n"
        "  button other file=pic/b.png pressed=pic/c.png\n");
    EXPECT_TRUE(newer->getSubButton("same")->getClickEffect());
    EXPECT_FALSE(newer->getSubButton("other")->getClickEffect());
}

TEST_F(Generation1Test, SpriteSheetsMakePicturesFrameNames) {
    // A sheet with one frame, "dot.png", 10 x 20 in the corner of its picture. It lies below the
    // document's folder, game/json, since the documents name it as "sheets/ui.plist".
    content.write("game/json/sheets/ui.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>dot.png</key><dict>
      <key>frame</key><string>{{0,0},{10,20}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>sourceSize</key><string>{10,20}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>1</integer></dict>
</dict></plist>)");
    // The sheet needs a real picture beside it; pic/a.png is 10 x 60, large enough for the 10 x 20
    // frame.
    std::filesystem::copy_file(content.path() + "pic/a.png",
                               content.path() + "game/json/sheets/ui.png");
    // Shared by both documents below, so that they differ in their texture arrays alone.
    const char* widgets = R"("widgetTree": {"classname": "Panel", "options": {}, "children": [
        {"classname": "ImageView", "options": {"name": "dot",
            "fileNameData": {"path": "dot.png"}}}]})";
    auto* framed = dynamic_cast<QelLayerJson1x*>(buildText(
        std::string(R"({"textures": ["sheets/ui.plist"], "texturesPng": ["sheets/ui.png"], )") +
            widgets + "}",
        "game/json/sheet.json"));
    ASSERT_NE(framed, nullptr);
    EXPECT_TRUE(framed->isFrameBased());
    // 10 x 20 is the frame's size; the whole picture would have given 10 x 60.
    EXPECT_EQ(framed->getSubSprite("dot")->getContentSize(), engine::Size(10, 20));
    // Arrays of different lengths are ignored: the path is a file again, and missing.
    auto* unframed = dynamic_cast<QelLayerJson1x*>(buildText(
        std::string(R"({"textures": ["sheets/ui.plist"], "texturesPng": [], )") + widgets + "}",
        "game/json/sheet.json"));
    EXPECT_FALSE(unframed->isFrameBased());
    EXPECT_GE(logged("dot.png"), 1);
}

}  // namespace
