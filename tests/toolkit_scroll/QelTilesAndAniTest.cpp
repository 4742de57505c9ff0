/*
 * Builds tile layers, repeating tile sprites and frame animations from the installed test
 * pictures, and checks their geometry, texture settings and playback. The tile tests compare sizes
 * and positions with the picture size times scale and count. The animation tests share a sprite
 * with three frames of 0.1 s; they step the harness to the middle of a frame and identify the
 * picture shown. Playback runs as a tagged action on the sprite, which is how the tests tell
 * whether it is still running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteBatchNode.h"
#include "engine/actions/MoveBy.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "tests/toolkit_nodes/TestPictures.h"
#include "tests/toolkit_scroll/ScrollScene.h"
#include "toolkit/QelLayerTile.h"
#include "toolkit/QelSpriteAni.h"
#include "toolkit/QelSpriteTile.h"

using engine::Vec2;

namespace {

class TilesAndAni : public ScrollScene {
protected:
    void SetUp() override {
        ScrollScene::SetUp();
        TestPictures::install();
    }
};

}  // namespace

TEST_F(TilesAndAni, ATileLayerCoversColumnsTimesRows) {
    QelLayerTile* tiles = QelLayerTile::create("tile.png", 1.0f, 3, 2);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->getTileWidth(), 300.0f);
    EXPECT_EQ(tiles->getTileHeight(), 100.0f);
    // The tiles are not direct children: the layer holds a single batch node, and the tiles are
    // children of that.
    ASSERT_EQ(tiles->getChildrenCount(), 1u);
    auto* batch = dynamic_cast<engine::SpriteBatchNode*>(tiles->getChildren().front());
    ASSERT_NE(batch, nullptr);
    std::vector<Vec2> positions;
    for (engine::Node* tile : batch->getChildren()) positions.push_back(tile->getPosition());
    // Sorting by row and then by column makes the comparison independent of the order in which the
    // tiles were added.
    std::sort(positions.begin(), positions.end(),
              [](const Vec2& a, const Vec2& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    const std::vector<Vec2> expected{{0, 0}, {100, 0}, {200, 0}, {0, 50}, {100, 50}, {200, 50}};
    EXPECT_EQ(positions, expected);
}

TEST_F(TilesAndAni, ATileLayerIsTouchedExactlyOnTheTiledArea) {
    QelLayerTile* tiles = QelLayerTile::create("tile.png", 0.5f, 4, 2);
    ASSERT_NE(tiles, nullptr);
    // Scale 0.5 halves the 100 x 50 picture to 50 x 25, so four columns by two rows cover 200 x
    // 50.
    EXPECT_EQ(tiles->getOneTileWidth(), 50.0f);
    tiles->setPosition(100.0f, 100.0f);
    scene->addChild(tiles);
    const engine::Rect area = tiles->getContentRectInWorld();
    EXPECT_EQ(area, (engine::Rect{100.0f, 100.0f, 200.0f, 50.0f}));
    log.listenForClicks(tiles);
    // The area spans x 100 to 300 and y 100 to 150: the tap at 290 is inside, the one at 310 just
    // outside, so one click is counted.
    harness.tap(290.0f, 140.0f);
    harness.tap(310.0f, 140.0f);
    EXPECT_EQ(log.count("click"), 1);
}

TEST_F(TilesAndAni, MissingPicturesMakeNoTiles) {
    EXPECT_EQ(QelLayerTile::create("missing.png", 1.0f, 2, 2), nullptr);
    EXPECT_EQ(QelSpriteTile::create("missing.png", {0, 0, 10, 10}), nullptr);
    EXPECT_EQ(QelSpriteAni::create("missing.png"), nullptr);
}

TEST_F(TilesAndAni, ATileSpriteRepeatsItsPictureOverALargerRectangle) {
    // Power-of-two sides: the only pictures the GPU repeats.
    QelSpriteTile* sprite = QelSpriteTile::create("pattern.png", {0, 0, 450, 120});
    ASSERT_NE(sprite, nullptr);
    // The size comes from the requested rectangle, not from the picture; repeat wrapping fills the
    // part beyond the picture's edges with further copies.
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{450.0f, 120.0f}));
    const engine::Texture2D::TexParams& params = sprite->getTexture()->getTexParameters();
    EXPECT_EQ(params.wrapS, static_cast<GLenum>(GL_REPEAT));
    EXPECT_EQ(params.wrapT, static_cast<GLenum>(GL_REPEAT));
    EXPECT_EQ(params.minFilter, static_cast<GLenum>(GL_LINEAR));
}

namespace {

class SpriteAni : public TilesAndAni {
protected:
    void SetUp() override {
        TilesAndAni::SetUp();
        sprite = QelSpriteAni::create("thumb.png");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // sprite without checking it.
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint({0.0f, 0.0f});
        scene->addChild(sprite);
        // f01, f02, f03, a tenth of a second each.
        sprite->initAni("ani/f", 3, 0.1f, 1, true, 1, 2);
    }

    // The frame shown, by the size each test picture has; 0 for the sprite's own picture.
    int frameShown() const {
        // Falls through to 0 when none of the three frame pictures matches.
        for (int frame = 1; frame <= 3; ++frame) {
            if (TestPictures::shows(sprite, "ani/f0" + std::to_string(frame) + ".png"))
                return frame;
        }
        return 0;
    }

    QelSpriteAni* sprite = nullptr;
};

}  // namespace

TEST_F(SpriteAni, TheAnimationIsBuiltFromTheNumberedFiles) {
    engine::Animation* animation = sprite->getAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(animation->getLoops(), 1u);
    EXPECT_TRUE(animation->getRestoreOriginalFrame());
    // Index 1 is the second file, f02, recognised by its 12 x 12 size.
    EXPECT_EQ(animation->getFrames()[1]->getSpriteFrame()->getRect(),
              (engine::Rect{0.0f, 0.0f, 12.0f, 12.0f}));
}

TEST_F(SpriteAni, PlayingForwardsThenTheOwnPictureComesBack) {
    sprite->playAni(false, false, false);
    // Half a frame in, frame 1 shows; the next step reaches 0.15 s, inside frame 2. The last
    // reaches 0.45 s, past the end at 0.3 s, when the tagged action must be gone too.
    harness.step(0.05);
    EXPECT_EQ(frameShown(), 1);
    harness.step(0.1);
    EXPECT_EQ(frameShown(), 2);
    harness.step(0.3);
    EXPECT_EQ(frameShown(), 0) << "restore original frame";
    EXPECT_EQ(sprite->getActionByTag(QelSpriteAni::kAniActionTag), nullptr);
}

TEST_F(SpriteAni, AReversedLoopRunsBackwardsForEver) {
    // The animation itself counts one loop, yet this play repeats. At 0.35 s it is 0.05 s into its
    // second round, so frame 3, the first in reverse, shows again.
    sprite->playAni(true, false, true);
    harness.step(0.05);
    EXPECT_EQ(frameShown(), 3);
    harness.step(0.1);
    EXPECT_EQ(frameShown(), 2);
    harness.step(0.2);
    EXPECT_EQ(frameShown(), 3) << "round again";
    EXPECT_NE(sprite->getActionByTag(QelSpriteAni::kAniActionTag), nullptr);
}

TEST_F(SpriteAni, ASecondPlayReplacesTheFirstAndStoppingRestores) {
    // The five-second move outlasts the test and shows that replacing or stopping the animation
    // leaves other actions running.
    sprite->runAction(engine::MoveBy::create(5.0f, {10.0f, 0.0f}));
    sprite->playAni(true, false, false);
    sprite->playAni(true, false, true);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 2u) << "one animation beside the move";
    harness.step(0.05);
    // Frame 3 proves that the second, reversed play is the survivor; the forward one would show
    // frame 1 here.
    EXPECT_EQ(frameShown(), 3);
    sprite->stopAni(true);
    EXPECT_EQ(frameShown(), 0);
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.0f, 0.0f})) << "the look is kept";
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(SpriteAni, AGivenActionPlaysUnderTheAnimationTag) {
    auto* move = engine::MoveBy::create(1.0f, {50.0f, 0.0f});
    sprite->playAni(move, false);
    // The same action object runs, not a copy, so stopAni() can find it by the tag like a built
    // animation.
    EXPECT_EQ(sprite->getActionByTag(QelSpriteAni::kAniActionTag), move);
    sprite->stopAni(false);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}
