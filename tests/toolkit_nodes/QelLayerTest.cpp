/*
 * Checks how QelLayer takes touches, passes picture changes to its children, clones itself and
 * clips its drawing. The first fixture places a 400 by 400 layer at (100, 100) in the scene, so
 * adding 100 to layer coordinates gives the world coordinates used for touches. The second starts
 * its own harness with GL and reads pixels back, so content has to be attached and a frame stepped
 * before a colour is checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/2d/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/toolkit/TestPictures.h"
#include "tests/toolkit_nodes/NodeScene.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelSprite.h"

using engine::Rect;
using engine::Vec2;

namespace {

class QelLayerTest : public NodeScene {
protected:
    void SetUp() override {
        NodeScene::SetUp();
        TestPictures::install();
        layer = QelLayer::create();
        layer->setContentSize({400.0f, 400.0f});
        layer->setPosition(100.0f, 100.0f);
        scene->addChild(layer);
    }

    QelLayer* layer = nullptr;
};

}  // namespace

TEST_F(QelLayerTest, ALayerIsAContainerThatCascades) {
    EXPECT_EQ(layer->getQelInstanceType(), QelBase::kInstanceLayer);
    EXPECT_TRUE(layer->isCascadeOpacityEnabled());
    EXPECT_TRUE(layer->isCascadeColorEnabled());
    EXPECT_FALSE(layer->isClipAreaEnabled());
}

// The plain colour child is 10 by 10 and does not narrow the touch area. The layer spans x 100 to
// 500 in the world, so the press at 450 clicks and the one at 550 misses.
TEST_F(QelLayerTest, WithoutToolkitChildrenTheLayerIsTouchedInsideItsOwnRectangle) {
    layer->addChild(engine::LayerColor::create({255, 0, 0, 255}, 10.0f, 10.0f));
    log.listenForClicks(layer);
    pressAndLift({450.0f, 450.0f});
    pressAndLift({550.0f, 450.0f});
    EXPECT_EQ(log.count("click"), 1);
    EXPECT_EQ(layer->getContentRectInNode().size.width, 400.0f);
}

// The area is the box around the toolkit children, which are centred on their positions: x runs
// from 50 - 20 = 30 to 350 + 10 = 360, y from 30 to 150 + 10 = 160. The layer's offset of 100
// turns this into 130 to 460 and 130 to 260.
TEST_F(QelLayerTest, WithToolkitChildrenTheLayerIsTouchedOnlyWhereAChildIs) {
    addCloneable({50.0f, 50.0f}, layer, {40.0f, 40.0f});
    addCloneable({350.0f, 150.0f}, layer, {20.0f, 20.0f});
    const Rect world = layer->getContentRectInWorld();
    EXPECT_NEAR(world.origin.x, 130.0f, kNear);
    EXPECT_NEAR(world.origin.y, 130.0f, kNear);
    EXPECT_NEAR(world.getMaxX(), 460.0f, kNear);
    EXPECT_NEAR(world.getMaxY(), 260.0f, kNear);
    EXPECT_NEAR(layer->getContentRectInNode().origin.x, 30.0f, kNear);
    EXPECT_NEAR(layer->getContentScaleSize().width, 330.0f, kNear);

    log.listenForClicks(layer);
    pressAndLift({150.0f, 150.0f});
    // Inside the layer's own rectangle but above the children's top edge at 260, so it must not
    // click.
    pressAndLift({450.0f, 480.0f});
    EXPECT_EQ(log.count("click"), 1);
}

TEST_F(QelLayerTest, PictureLoadsAndSwapsGoToTheToolkitChildren) {
    QelSprite* sprite = QelSprite::spriteWithoutLoad("button/next.png");
    layer->addChild(sprite);
    layer->loadSpriteTexture(false);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(TestPictures::shows(sprite, "button/next.png"));
    layer->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_TRUE(TestPictures::shows(sprite, "button/next_s.png"));
    layer->loadSpriteTextureRemoveSuffix("_s", false);
    EXPECT_TRUE(TestPictures::shows(sprite, "button/next.png"));
    layer->unloadSpriteTexture();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(sprite->isSpriteLoaded());
}

TEST_F(QelLayerTest, PressingALayerSwapsItsChildrensPictures) {
    QelSprite* sprite = QelSprite::spriteWithFile("button/next.png");
    sprite->setPosition(200.0f, 200.0f);
    layer->addChild(sprite);
    log.listenForClicks(layer);
    layer->setSelectedSpriteSuffix("_s", "", false);
    // The sprite at (200, 200) in the layer is at (300, 300) in the world. As the only toolkit
    // child it alone decides where the layer can be pressed.
    harness.touchDown(0, {300.0f, 300.0f});
    EXPECT_TRUE(TestPictures::shows(sprite, "button/next_s.png"));
    harness.touchUp(0, {300.0f, 300.0f});
    EXPECT_TRUE(TestPictures::shows(sprite, "button/next.png"));
}

TEST_F(QelLayerTest, AClonedLayerKeepsItsSizeAndChildren) {
    layer->setIgnoreAnchorPointForPosition(false);
    addCloneable({50.0f, 50.0f}, layer)->setTag(4);
    layer->getProtectedNode()->addChild(QelSprite::spriteWithFile("a.png"), 0, 8);
    auto* copy = dynamic_cast<QelLayer*>(layer->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize().width, 400.0f);
    EXPECT_FALSE(copy->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(copy->getPosition(), layer->getPosition());
    EXPECT_NE(copy->getChildByTag(4), nullptr);
    // Asked before getProtectedNode(), which makes the node on demand and would hide that the copy
    // lacked one.
    ASSERT_TRUE(copy->hasProtectedNode());
    EXPECT_NE(copy->getProtectedNode()->getChildByTag(8), nullptr);
}

// --- clipping (drawn) -----------------------------------------------------------------------

namespace {

const engine::Color4B kRed{255, 0, 0, 255};

class QelLayerClip : public ::testing::Test {
protected:
    static EngineHarness::Options glOptions() {
        EngineHarness::Options options;
        options.gl = true;
        return options;
    }

    void SetUp() override {
        // The skip returns from SetUp and the test body does not run, so scene may stay null then.
        if (!harness.hasGL()) GTEST_SKIP() << "no GL context";
        scene = engine::Scene::create();
        harness.runScene(scene);
    }

    // A clipped layer holding a red square over the whole design area.
    QelLayer* clippedLayer(engine::Node* parent, const Rect& clip) {
        QelLayer* layer = QelLayer::create();
        // With false the rectangle is in the layer's own space. These layers stay at the origin,
        // so it reads as world coordinates.
        layer->setClipArea(clip, false);
        parent->addChild(layer);
        return layer;
    }

    bool isRed(const Vec2& world) {
        const engine::Color4B pixel = harness.pixelAtWorld(world);
        return pixel.r > 200 && pixel.g < 50;
    }

    EngineHarness harness{glOptions()};
    engine::Scene* scene = nullptr;
};

}  // namespace

// The fill covers all four points, so only clipping to 100 to 300 can keep red away from x 50 and
// y 350.
TEST_F(QelLayerClip, AClippedLayerDrawsOnlyInsideItsArea) {
    QelLayer* layer = clippedLayer(scene, {100.0f, 100.0f, 200.0f, 200.0f});
    layer->addChild(engine::LayerColor::create(kRed, 768.0f, 1363.0f));
    harness.stepFrames(1);
    EXPECT_TRUE(isRed({150.0f, 150.0f}));
    EXPECT_TRUE(isRed({290.0f, 290.0f}));
    EXPECT_FALSE(isRed({50.0f, 150.0f}));
    EXPECT_FALSE(isRed({150.0f, 350.0f}));
    EXPECT_GT(layer->getClipRectInPixels().size.width, 0.0f);
}

TEST_F(QelLayerClip, NestedClippedLayersDrawInTheIntersection) {
    QelLayer* outer = clippedLayer(scene, {100.0f, 100.0f, 200.0f, 200.0f});
    // The areas span 100 to 300 and 200 to 400 and share 200 to 300: 150 is only in the outer one,
    // 350 only in the inner one.
    QelLayer* inner = clippedLayer(outer, {200.0f, 200.0f, 200.0f, 200.0f});
    inner->addChild(engine::LayerColor::create(kRed, 768.0f, 1363.0f));
    // Drawn after the clipped layers and outside both areas, so it shows only if the clipping has
    // been undone by then.
    scene->addChild(engine::LayerColor::create({0, 0, 255, 255}, 20.0f, 20.0f));
    harness.stepFrames(1);
    EXPECT_TRUE(isRed({250.0f, 250.0f}));
    EXPECT_FALSE(isRed({150.0f, 150.0f}));
    EXPECT_FALSE(isRed({350.0f, 350.0f}));
    EXPECT_EQ(harness.pixelAtWorld({10.0f, 10.0f}).b, 255) << "clipping ends with the layer";
}

TEST_F(QelLayerClip, NestedClippedLayersWithoutOverlapDrawNothing) {
    QelLayer* outer = clippedLayer(scene, {100.0f, 100.0f, 100.0f, 100.0f});
    // The areas end at 200 and begin at 400. An empty intersection must hide everything, not
    // switch clipping off.
    QelLayer* inner = clippedLayer(outer, {400.0f, 400.0f, 100.0f, 100.0f});
    inner->addChild(engine::LayerColor::create(kRed, 768.0f, 1363.0f));
    harness.stepFrames(1);
    EXPECT_FALSE(isRed({150.0f, 150.0f}));
    EXPECT_FALSE(isRed({450.0f, 450.0f}));
}

TEST_F(QelLayerClip, AnAreaInParentSpaceIgnoresTheLayersOwnPlacement) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100.0f, 0.0f);
    scene->addChild(holder);
    QelLayer* layer = QelLayer::create();
    layer->setPosition(300.0f, 0.0f);
    // With true the rectangle is in the holder's space and covers world x 100 to 200 wherever the
    // layer stands. The red first starts at 100 + 300 = 400 and misses it; with the layer moved to
    // 0 it starts at 100 and is cut off at 200.
    layer->setClipArea({0.0f, 100.0f, 100.0f, 100.0f}, true);
    holder->addChild(layer);
    layer->addChild(engine::LayerColor::create(kRed, 768.0f, 1363.0f));
    harness.stepFrames(1);
    EXPECT_FALSE(isRed({150.0f, 150.0f})) << "the layer's content starts at x 400";
    layer->setPosition(0.0f, 0.0f);
    harness.stepFrames(1);
    EXPECT_TRUE(isRed({150.0f, 150.0f}));
    EXPECT_FALSE(isRed({250.0f, 150.0f}));
}

TEST_F(QelLayerClip, TheProtectedNodeIsDrawnBetweenNegativeAndOtherChildren) {
    QelLayer* layer = QelLayer::create();
    scene->addChild(layer);
    // The squares shrink from back to front: at 100 red has to cover both others, at 250 blue has
    // to cover green, and at 350 only green is left.
    layer->addChild(engine::LayerColor::create({0, 255, 0, 255}, 400.0f, 400.0f), -1);
    layer->getProtectedNode()->addChild(
        engine::LayerColor::create({0, 0, 255, 255}, 300.0f, 300.0f));
    layer->addChild(engine::LayerColor::create(kRed, 200.0f, 200.0f), 0);
    harness.stepFrames(1);
    EXPECT_TRUE(isRed({100.0f, 100.0f}));
    EXPECT_EQ(harness.pixelAtWorld({250.0f, 250.0f}).b, 255);
    EXPECT_EQ(harness.pixelAtWorld({350.0f, 350.0f}).g, 255);
}
