// The document layer: building, the registry of named nodes, changing nodes, backgrounds.
#include <algorithm>

#include "engine/2d/LayerColor.h"
#include "engine/2d/LayerGradient.h"
#include "engine/2d/sprites/Sprite.h"
#include "tests/documents/DocumentFixture.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelSpriteImageView.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/documents/QelLayerJson1x.h"
#include "toolkit/documents/QelLayerJson2x.h"

namespace {

// Builds small document layers from an indented text layout and checks the resulting node tree
// together with the layer's registry of names. Most tests call build() for the root layer, look
// nodes up by name, index or kind, then change something and look again. Registry and parent-child
// tree are checked separately, because some calls alter one and leave the other alone. The earlier
// tests share one layout, so their expected counts, indices and z-orders all depend on its lines
// and their order.
class QelLayerJsonTest : public DocumentFixture {};

// Indentation gives the nesting: panel holds three children and the root holds four. Two nodes are
// named twin, one in each place, which lets the tests show which one a lookup by name returns.
// Adding or moving a line shifts the indices and z-orders expected below.
const char* kSceneLayout =
    "document game/json/scene.json size=768,1363\n"
    "  sprite bg file=pic/a.png pos=384,681\n"
    "  layer panel size=200,100 pos=100,100\n"
    "    button btnClose file=pic/b.png pos=20,20\n"
    "    sprite twin file=pic/c.png pos=1,1\n"
    "    image frame file=pic/a.png size=40,40 scale9=2,2,6,56\n"
    "  sprite twin file=pic/b.png pos=2,2\n"
    "  text label text=Hello fontsize=20\n";

TEST_F(QelLayerJsonTest, RegistersEveryNodeByNameInDocumentOrder) {
    QelLayerJson* layer = build(kSceneLayout);
    ASSERT_NE(layer, nullptr);
    // The layout's document line says scene.json, so the reported name does not come from the
    // layout text.
    EXPECT_EQ(layer->getJsonFileName(), "game/json/test.json");
    // Depth first: panel at 1 is followed by its own children at 2 to 4, and only then by the
    // root's twin at 5.
    const char* order[] = {"bg", "panel", "btnClose", "twin", "frame", "twin", "label"};
    ASSERT_EQ(layer->getSubNodeCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(layer->getSubKeyByIndex(i), order[i]);
        EXPECT_EQ(layer->getSubNodeByIndex(i)->getName(), order[i]);
    }
    // Parents before children: the first "twin" is the one inside the panel.
    EXPECT_EQ(layer->getSubNode("twin")->getParent(), layer->getSubNode("panel"));
    // With a duplicate name the lowest index wins, so this gives 3 and not 5. Names are compared
    // with their case, and -1 means not found.
    EXPECT_EQ(layer->getSubNodeIndexByKey("twin"), 3);
    EXPECT_EQ(layer->getSubNodeIndexByKey("Twin"), -1);
    // Valid indices run from 0 to 6. The count itself and negative numbers give null, so callers
    // can probe past either end.
    EXPECT_EQ(layer->getSubNodeByIndex(layer->getSubNodeCount()), nullptr);
    EXPECT_EQ(layer->getSubNodeByIndex(-1), nullptr);
    EXPECT_STREQ(layer->getSubKeyByNode(layer->getSubNode("bg")), "bg");
    // The document layer is not an entry in its own registry, so asking for its key gives null.
    EXPECT_EQ(layer->getSubKeyByNode(layer), nullptr);
    EXPECT_EQ(layer->getSubNode("missing"), nullptr);
}

TEST_F(QelLayerJsonTest, TypedLookupsAnswerOnlyTheirKind) {
    QelLayerJson* layer = build(kSceneLayout);
    struct Expectation {
        const char* name;
        bool sprite, imageView, layerKind, button, label, base;
    };
    // A node answers for each kind it can be used as: btnClose is a sprite, an image view and a
    // button at once. The label is the one row that is no toolkit node, so getSubBase must give
    // null for it although getSubNode finds it.
    const Expectation table[] = {
        {"bg", true, false, false, false, false, true},
        {"btnClose", true, true, false, true, false, true},
        {"frame", true, true, false, false, false, true},
        {"panel", false, false, true, false, false, true},
        {"label", false, false, false, false, true, false},
    };
    for (const Expectation& e : table) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(layer->getSubSprite(e.name) != nullptr, e.sprite);
        EXPECT_EQ(layer->getSubImageView(e.name) != nullptr, e.imageView);
        EXPECT_EQ(layer->getSubLayer(e.name) != nullptr, e.layerKind);
        EXPECT_EQ(layer->getSubButton(e.name) != nullptr, e.button);
        EXPECT_EQ(layer->getSubLabel(e.name) != nullptr, e.label);
        EXPECT_EQ(layer->getSubBase(e.name) != nullptr, e.base);
        // The layout has no skeleton, particle or nested document, so these three are null for
        // each row. The panel in particular is a layer but not a document layer.
        EXPECT_EQ(layer->getSubSkeleton(e.name), nullptr);
        EXPECT_EQ(layer->getSubParticle(e.name), nullptr);
        EXPECT_EQ(layer->getSubLayerJson(e.name), nullptr);
    }
}

TEST_F(QelLayerJsonTest, ChildrenCountZOrdersFromTenPerParent) {
    QelLayerJson* layer = build(kSceneLayout);
    const char* outer[] = {"bg", "panel", "twin", "label"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(layer->getChildren()[i]->getName(), outer[i]);
        // Steps of ten give bg 10, panel 20, the outer twin 30 and label 40, leaving room to
        // insert nodes in between.
        EXPECT_EQ(layer->getChildren()[i]->getLocalZOrder(), 10 * (i + 1));
    }
    // Counting starts again inside each parent: btnClose is the panel's first child and gets 10,
    // frame is its third and gets 30.
    EXPECT_EQ(layer->getSubNode("btnClose")->getLocalZOrder(), 10);
    EXPECT_EQ(layer->getSubNode("frame")->getLocalZOrder(), 30);
    // Toolkit nodes remember their document place for later restoring.
    EXPECT_EQ(layer->getSubBase("panel")->getSavedZOrder(), 20);
    EXPECT_EQ(layer->getSubBase("btnClose")->getSavedPosition(), engine::Vec2(20, 20));
    // A node inserted with z-order 15 sits between the first and second document child.
    engine::Node* inserted = engine::Node::create();
    layer->addChild(inserted, 15);
    // Reading by index relies on the child list being in z-order, so it is sorted first: 10, 15,
    // 20 puts the new node at index 1.
    layer->sortAllChildren();
    EXPECT_EQ(layer->getChildren()[1], inserted);
}

TEST_F(QelLayerJsonTest, ReplacingANodeTakesItsPlaceAndLook) {
    QelLayerJson* layer = build(kSceneLayout);
    engine::Node* old = layer->getSubNode("bg");
    old->setRotation(30);
    old->setOpacity(128);
    old->setTag(77);
    // Replacing takes the old node out of its parent, which may drop the last reference. This
    // extra one keeps it valid for the position and parent checks below, and the release() after
    // them balances it.
    old->retain();
    QelSprite* fresh = QelSprite::create("pic/c.png", true);
    // The last argument asks for the old node's look to be copied, here its rotation, opacity and
    // position. A return of 0 means replaced, -1 means the name is unknown.
    EXPECT_EQ(layer->replaceSubNode("bg", fresh, true), 0);
    EXPECT_EQ(layer->getSubNode("bg"), fresh);
    EXPECT_EQ(fresh->getName(), "bg");
    EXPECT_EQ(fresh->getParent(), layer);
    EXPECT_EQ(fresh->getLocalZOrder(), 10);
    EXPECT_EQ(fresh->getTag(), 77);
    EXPECT_FLOAT_EQ(fresh->getRotation(), 30.0f);
    EXPECT_EQ(fresh->getOpacity(), 128);
    EXPECT_EQ(fresh->getPosition(), old->getPosition());
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    // By now fresh is already registered as bg, so this replaces a node with itself, which must
    // succeed.
    EXPECT_EQ(layer->replaceSubNode("bg", fresh, true), 0);
    EXPECT_EQ(layer->replaceSubNode("nothing", fresh, true), -1);
    // Without copying, the new node keeps its own look.
    QelSprite* plain = QelSprite::create("pic/c.png", true);
    layer->replaceSubNode("twin", plain, false);
    EXPECT_FLOAT_EQ(plain->getRotation(), 0.0f);
    // The first twin is the one replaced, so the new node lands in the panel and not at the root.
    EXPECT_EQ(plain->getParent(), layer->getSubNode("panel"));
}

TEST_F(QelLayerJsonTest, SettingAndRemovingChangeTheRegistry) {
    QelLayerJson* layer = build(kSceneLayout);
    engine::Node* bg = layer->getSubNode("bg");
    engine::Node* other = engine::Node::create();
    // Setting changes the registry alone: bg stays a child of the layer, and the node now
    // registered under its name gets no parent.
    layer->setSubNode("bg", other);
    EXPECT_EQ(layer->getSubNode("bg"), other);
    EXPECT_EQ(bg->getParent(), layer);
    EXPECT_EQ(other->getParent(), nullptr);
    layer->setSubNode("extra", other);
    // Setting an unknown name added an eighth entry. Adding appends a ninth even though the name
    // is taken, and lookups still return the earlier one.
    layer->addSubNode("extra", bg);
    EXPECT_EQ(layer->getSubNode("extra"), other);
    EXPECT_EQ(layer->getSubNodeCount(), 9);

    // Kept only to compare addresses. The node may be destroyed by the removal, so it must not be
    // used through this pointer afterwards.
    engine::Node* label = layer->getSubNode("label");
    layer->removeSubNode("label", true);
    EXPECT_EQ(layer->getSubNode("label"), nullptr);
    EXPECT_EQ(std::count(layer->getChildren().begin(), layer->getChildren().end(), label), 0);
    // Removing a name that is already gone has no effect: the count goes from 9 to 8 once, not to
    // 7.
    layer->removeSubNode("label", true);
    EXPECT_EQ(layer->getSubNodeCount(), 8);
}

TEST_F(QelLayerJsonTest, ClickWiringNeedsAToolkitNode) {
    QelLayerJson* layer = build(kSceneLayout);
    int clicks = 0;
    auto count = [&](engine::Node*, QelTouchEvent*) { ++clicks; };
    // A label exists but is no toolkit node, so it is refused with null just as an unknown name
    // is.
    EXPECT_EQ(layer->setSubNodeOnClick("label", count, 0, 0, true), nullptr);
    EXPECT_EQ(layer->setSubNodeOnClick("nobody", count, 0, 0, true), nullptr);
    // The last two arguments are read back below: -5 as the touch priority, false as not
    // swallowing touches.
    QelBase* button = layer->setSubNodeOnClick("btnClose", count, 1, -5, false);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isClickAble());
    EXPECT_TRUE(button->getClickEffect());
    EXPECT_FALSE(button->isTouchSwallowsTouches());
    EXPECT_EQ(button->getTouchPriority(), -5);
    EXPECT_TRUE(harness.tapNode("btnClose"));
    // Frames run before the count is read, so a click reported late is still seen, and so would be
    // a second, unwanted one.
    harness.stepFrames(30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(QelLayerJsonTest, BackgroundsSitBehindTheChildrenWithTheirTag) {
    QelLayerJson* layer = build(
        "document game/json/a.json size=768,1363\n"
        "  layer plain size=100,50 background=#ff0000 backalpha=128\n"
        "  layer fade size=80,40 gradient=#000000,#ffffff colourvector=0,1\n"
        "  layer picture size=60,30 file=pic/b.png\n"
        "  layer stretched size=60,30 file=pic/a.png scale9=1,1,8,58\n"
        "  layer bare size=60,30\n");
    struct Case {
        const char* name;
        engine::Size size;
    };
    // A picture without scale9 keeps its own 20 by 20 size inside the 60 by 30 layer. Colour,
    // gradient and scale9 backgrounds take the layer's size.
    for (const Case& c : {Case{"plain", {100, 50}}, Case{"fade", {80, 40}},
                          Case{"picture", {20, 20}}, Case{"stretched", {60, 30}}}) {
        SCOPED_TRACE(c.name);
        QelLayer* owner = layer->getSubLayer(c.name);
        ASSERT_TRUE(owner->hasProtectedNode());
        // The background hangs under the layer's protected node and is found by its tag. It is
        // therefore absent from getChildren(), and code that walks the children does not meet it.
        engine::Node* background =
            owner->getProtectedNode()->getChildByTag(QelLayerJson::kBackgroundTag);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getLocalZOrder(), 0);
        EXPECT_EQ(background->getContentSize(), c.size);
        EXPECT_EQ(background->getPosition(), engine::Vec2(owner->getContentSize().width / 2,
                                                          owner->getContentSize().height / 2));
        EXPECT_EQ(owner->getChildren().size(), 0u);
        // Centred on the layer.
        EXPECT_EQ(background->getBoundingBox().getMidX(), owner->getContentSize().width / 2);
    }
    auto* colour = dynamic_cast<engine::LayerColor*>(
        layer->getSubLayer("plain")->getProtectedNode()->getChildByTag(
            QelLayerJson::kBackgroundTag));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(colour->getOpacity(), 128);
    EXPECT_NE(dynamic_cast<engine::LayerGradient*>(
                  layer->getSubLayer("fade")->getProtectedNode()->getChildByTag(
                      QelLayerJson::kBackgroundTag)),
              nullptr);
    // With no colour, gradient or file the protected node is not even created, so
    // hasProtectedNode() has to be asked before using it.
    EXPECT_FALSE(layer->getSubLayer("bare")->hasProtectedNode());
}

TEST_F(QelLayerJsonTest, EditorOnlyNodesAreLeftOutAndLayoutOnlyOnesArePlain) {
    QelLayerJson* layer = build(
        "document game/json/a.json size=768,1363\n"
        "  sprite guide file=pic/a.png editoronly=true\n"
        "    sprite underGuide file=pic/b.png\n"
        "  sprite slot file=pic/a.png layoutonly=true pos=5,6\n"
        "    sprite inSlot file=pic/b.png\n"
        "  sprite kept file=pic/a.png\n");
    // An editor-only node goes together with everything below it; underGuide is not moved up to
    // the root.
    EXPECT_EQ(layer->getSubNode("guide"), nullptr);
    EXPECT_EQ(layer->getSubNode("underGuide"), nullptr);
    engine::Node* slot = layer->getSubNode("slot");
    ASSERT_NE(slot, nullptr);
    // A layout-only node becomes a bare engine node, neither toolkit node nor sprite, so its
    // picture is not shown. It keeps its name, position and children.
    EXPECT_EQ(QelBase::convertToQelBase(slot), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(slot), nullptr);
    EXPECT_EQ(slot->getPosition(), engine::Vec2(5, 6));
    EXPECT_EQ(layer->getSubNode("inSlot")->getParent(), slot);
    // Only slot and kept remain at the root, since inSlot is a child of slot.
    EXPECT_EQ(layer->getChildren().size(), 2u);
}

TEST_F(QelLayerJsonTest, TheEditorsRootKindsFillTheLayer) {
    for (const char* type : {"layer", "node"}) {
        SCOPED_TRACE(type);
        QelLayerJson* layer = build(std::string("document game/json/a.json size=300,200 type=") +
                                    type + "\n  sprite s file=pic/a.png\n");
        // Both root types lead to the same class, and the size written in the document becomes the
        // layer's size.
        EXPECT_NE(dynamic_cast<QelLayerJson2x*>(layer), nullptr);
        EXPECT_EQ(layer->getContentSize(), engine::Size(300, 200));
        EXPECT_NE(layer->getSubSprite("s"), nullptr);
    }
}

TEST_F(QelLayerJsonTest, TheRootDecidesTheGenerationWhateverTheFileName) {
    // A widgetTree member at the root selects the first generation, even though the file name
    // given says 2x. The second half swaps the two around.
    const std::string older = R"({"widgetTree": {"classname": "Panel", "options": {}}})";
    EXPECT_NE(dynamic_cast<QelLayerJson1x*>(buildText(older, "game/json/scene2x.json")), nullptr);
    const std::string newer = write("document game/json/a.json\n  sprite s file=pic/a.png\n");
    EXPECT_NE(dynamic_cast<QelLayerJson2x*>(buildText(newer, "game/json/old1x.json")), nullptr);
}

TEST_F(QelLayerJsonTest, DocumentsLoadFromTheSearchPathAndNestWithTheirOwnRegistry) {
    // The inner document has to be on disk before the outer one is created, because the project
    // node refers to it by path.
    writeDocument("document game/json/inner.json size=50,50\n  sprite star file=pic/b.png\n");
    writeDocument(
        "document game/json/outer.json size=768,1363\n"
        "  project badge file=game/json/inner.json pos=10,10\n"
        "  sprite star file=pic/c.png\n");
    QelLayerJson* layer = show(QelLayerJson::create("game/json/outer.json"));
    ASSERT_NE(layer, nullptr);
    QelLayerJson* badge = layer->getSubLayerJson("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getJsonFileName(), "game/json/inner.json");
    EXPECT_EQ(layer->getSubLayer("badge"), badge);
    // Only badge and the outer star count. The inner star belongs to the badge's registry, so both
    // documents can use the same name without hiding each other's node.
    EXPECT_EQ(layer->getSubNodeCount(), 2);
    EXPECT_NE(badge->getSubSprite("star"), layer->getSubSprite("star"));
    EXPECT_EQ(badge->getSubSprite("star")->getContentSize(), engine::Size(20, 20));
    EXPECT_EQ(badge->getSubSprite("star")->getParent(), badge);
}

}  // namespace
