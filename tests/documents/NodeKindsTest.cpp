// Every node kind of a generation-2 document, over the shared content the build generates.
#include <vector>

#include "engine/2d/particles/ParticleSystem.h"
#include "engine/2d/text/Label.h"
#include "engine/platform/FileUtils.h"
#include "tests/content/ContentPaths.h"
#include "tests/documents/DocumentFixture.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelSpriteImageView.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

// Adds the generated assets to the search path for the length of one test, since the layout names
// skeletons, fonts and particles that the fixture's own content folder doesn't hold.
class NodeKindsTest : public DocumentFixture {
protected:
    NodeKindsTest() { engine::FileUtils::getInstance()->addSearchPath(assetsDir() + "/"); }
    ~NodeKindsTest() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        // FileUtils is shared by the whole process, so the entry has to go again or later tests
        // would find these files. The string must be spelled as in the constructor, final
        // separator included, to match. This body runs before the base fixture's members are
        // destroyed.
        std::erase(paths, assetsDir() + "/");
        files->setSearchPaths(paths);
    }
};

TEST_F(NodeKindsTest, EveryKindBecomesItsNode) {
    // One entry or more for each kind, plus two that can't become nodes: "missing", whose skeleton
    // file doesn't exist, and "map".
    QelLayerJson* layer = build(
        "document game/json/kinds.json size=768,1363\n"
        "  sprite sprite file=pic/a.png flipy=true\n"
        "  image image file=pic/b.png size=64,32 scale9=4,4,12,12\n"
        "  layer layer size=10,10\n"
        "  panel panel size=10,10\n"
        "  node single\n"
        "  skeleton hero json=samples/star_mascot.json animation=aniIdle loop=true skin=default\n"
        "  skeleton idle json=samples/star_mascot.json autoplay=false animation=aniIdle\n"
        "  skeleton missing json=samples/none.json\n"
        "  button button file=pic/b.png text=Go fontsize=18 textcolour=#102030 enabled=false\n"
        "  text text text=Hello font=fonts/Comfortaa-Bold.ttf fontsize=20 outline=#ff0000\n"
        "  bmtext digits font=fonts/demo.fnt text=123\n"
        "  list list size=100,300 direction=vertical clip=true\n"
        "    sprite first file=pic/a.png pos=50,320 anchor=0.5,0.5\n"
        "    sprite second file=pic/a.png pos=50,250 anchor=0.5,0.5\n"
        "  scroll scroll size=200,100 direction=horizontal\n"
        "  pages pages size=200,100 background=#ffffff\n"
        "  particle sparks file=particles/eyebrow.plist\n"
        "  map map file=maps/none.tmx\n");
    struct Kind {
        const char* name;
        JsonNodeType kind;
    };
    // "layer", "panel" and "node" entries all become plain layers. The two entries that yield no
    // node are left out here and checked further down.
    const Kind made[] = {
        {"sprite", kJsonNodeSprite},     {"image", kJsonNodeImageView},
        {"layer", kJsonNodeLayer},       {"panel", kJsonNodeLayer},
        {"single", kJsonNodeLayer},      {"hero", kJsonNodeSkeleton},
        {"button", kJsonNodeButton},     {"text", kJsonNodeText},
        {"digits", kJsonNodeBitmapText}, {"list", kJsonNodeListView},
        {"scroll", kJsonNodeScrollView}, {"pages", kJsonNodePageView},
        {"sparks", kJsonNodeParticle},
    };
    for (const Kind& k : made) {
        SCOPED_TRACE(k.name);
        engine::Node* node = layer->getSubNode(k.name);
        // Has to end the test on failure, as the lines below dereference the node.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(layer->getSubNodeKind(node), k.kind);
        // Both cascades are on for every kind, so a parent's colour and fade reach its children.
        EXPECT_TRUE(node->isCascadeColorEnabled());
        EXPECT_TRUE(node->isCascadeOpacityEnabled());
    }
    EXPECT_TRUE(layer->getSubSprite("sprite")->isFlippedY());
    QelSpriteImageView* image = layer->getSubImageView("image");
    EXPECT_TRUE(image->isScale9Enabled());
    // The insets are x, y, width and height inside the 20 x 20 picture: 4 + 12 leaves a border of
    // 4 on each side.
    EXPECT_EQ(image->getCapInsets(), engine::Rect(4, 4, 12, 12));
    // The size comes from the document, not from the picture.
    EXPECT_EQ(image->getContentSize(), engine::Size(64, 32));

    QelSkeletonAnimation* hero = layer->getSubSkeleton("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPlayingAnimationName(), "aniIdle");
    EXPECT_TRUE(hero->isAnimationLoop());
    // autoplay=false wins over the animation named beside it, so nothing is playing.
    EXPECT_EQ(layer->getSubSkeleton("idle")->getPlayingAnimationName(), "");
    // A skeleton that can't be read leaves no node under its name, and the rest of the document is
    // still built.
    EXPECT_EQ(layer->getSubNode("missing"), nullptr);
    EXPECT_EQ(layer->getSubNode("map"), nullptr);
    // The skipped map is reported in exactly one line.
    EXPECT_EQ(logged("tile maps"), 1);

    QelButton* button = layer->getSubButton("button");
    ASSERT_NE(button->getTitleControl(), nullptr);
    EXPECT_EQ(button->getTitleControl()->getString(), "Go");
    EXPECT_FALSE(button->isEnabled());
    engine::Label* text = layer->getSubLabel("text");
    // The label type follows the entry's kind: "text" with a .ttf font gives TTF, and "bmtext"
    // below gives BMFONT.
    EXPECT_EQ(text->getLabelType(), engine::Label::Type::TTF);
    EXPECT_TRUE(text->isOutlineEnabled());
    EXPECT_EQ(layer->getSubLabel("digits")->getLabelType(), engine::Label::Type::BMFONT);
    EXPECT_NE(layer->getSubParticle("sparks"), nullptr);

    QelLayer* list = layer->getSubLayer("list");
    EXPECT_TRUE(list->isClipAreaEnabled());
    EXPECT_EQ(list->getClipArea(), engine::Rect(0, 0, 100, 300));
    // The first item's top (320 + 30) was above the list (300): every item moved down 50.
    EXPECT_FLOAT_EQ(layer->getSubNode("first")->getPositionY(), 270.0f);
    EXPECT_FLOAT_EQ(layer->getSubNode("second")->getPositionY(), 200.0f);
    // The saved position moves along with the node: 250 - 50 = 200.
    EXPECT_FLOAT_EQ(layer->getSubBase("second")->getSavedPosition().y, 200.0f);
    // Clipping is off unless the layout asks for it, as only "list" does with clip=true.
    EXPECT_FALSE(layer->getSubLayer("scroll")->isClipAreaEnabled());
    // All three scrolling kinds are reachable through both getters, which return the same object.
    // A plain panel is a layer but gets null from getSubScrollLayer.
    for (const char* name : {"list", "scroll", "pages"}) {
        EXPECT_EQ(layer->getSubScrollLayer(name), layer->getSubLayer(name)) << name;
    }
    EXPECT_EQ(layer->getSubScrollLayer("panel"), nullptr);
    EXPECT_TRUE(layer->getSubLayer("pages")->hasProtectedNode());
}

}  // namespace
