/*
 * Puts three sprites under one node, wraps that node in a QelStillPicture and checks, through draw
 * call counts and pixels read back, that resting parts come from one picture while changing parts
 * draw themselves. The tests step whole frames, because the switch between live parts and picture
 * happens as frames pass. drawCalls() steps a frame of its own, so its place among the other steps
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/actions/MoveBy.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/toolkit/TestPictures.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelStillPicture.h"

namespace {

EngineHarness::Options drawnAtDesignSize() {
    EngineHarness::Options options;
    options.frameSize = options.designSize;
    options.gl = true;
    return options;
}

// Three pictures of three textures in a layer, drawn on a view of the design size.
class StillPicture : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the tests can
        // rely on a GL context.
        if (!harness.hasGL()) GTEST_SKIP() << "no GL context";
        // Counts the calls of whole frames.
        harness.drawWholeFrames();
        // Must come before the sprites below, which are created from picture names.
        TestPictures::install();
        harness.runScene(scene);
        parts = engine::Node::create();
        const char* files[] = {"thumb.png", "tile.png", "pattern.png"};
        for (int i = 0; i < 3; ++i) {
            QelSprite* sprite = QelSprite::create(files[i], true);
            sprite->setPosition(200.0f + 60.0f * i, 400.0f + 20.0f * i);
            parts->addChild(sprite);
            sprites[i] = sprite;
        }
        scene->addChild(parts);
    }

    int drawCalls() {
        harness.stepFrames(1);
        return engine::Director::getInstance()->getRenderer()->getDrawCalls();
    }

    // Declared before scene: members are initialised in this order, so the harness exists when
    // Scene::create() runs.
    EngineHarness harness{drawnAtDesignSize()};
    engine::Scene* scene = engine::Scene::create();
    engine::Node* parts = nullptr;
    QelSprite* sprites[3] = {};
};

TEST_F(StillPicture, StillPartsCostOneDrawCallAndLookTheSame) {
    harness.stepFrames(1);
    // Read before wrap(), as the reference the picture has to match.
    const engine::Data live = harness.readPixels();
    const int liveCalls = drawCalls();
    QelStillPicture* still = QelStillPicture::wrap(parts);
    ASSERT_NE(still, nullptr);
    // A frame to notice the new parts, one to take their picture.
    harness.stepFrames(2);
    // Three pictures become one.
    EXPECT_EQ(drawCalls(), liveCalls - 2);
    EXPECT_TRUE(still->isDrawnFromPicture());
    const engine::Data pictured = harness.readPixels();
    EXPECT_TRUE(pictured == live) << "the picture shows exactly what the parts showed";
}

TEST_F(StillPicture, PartsDrawLiveWhileTheyMoveAndThePictureFollowsThem) {
    QelStillPicture* still = QelStillPicture::wrap(parts);
    ASSERT_NE(still, nullptr);
    harness.stepFrames(2);
    const int stillCalls = drawCalls();
    sprites[1]->runAction(engine::MoveBy::create(0.5f, {0.0f, 100.0f}));
    // All three sprites draw again, two calls more than the single picture, although only one of
    // them moves.
    EXPECT_EQ(drawCalls(), stillCalls + 2);
    EXPECT_FALSE(still->isDrawnFromPicture());
    harness.step(0.25);
    EXPECT_FALSE(still->isDrawnFromPicture()) << "live all the way";
    // Runs past the end of the 0.5 second action and leaves time for a new picture.
    harness.step(1.0);
    // Converted from the sprite's own space, so the sampled point travels with the sprite.
    const engine::Color4B moved = harness.pixelAtWorld(sprites[1]->convertToWorldSpace({5, 5}));
    EXPECT_EQ(drawCalls(), stillCalls);
    EXPECT_EQ(harness.pixelAtWorld(sprites[1]->convertToWorldSpace({5, 5})), moved);
}

// Changes made without an action show at once; a scene's "live" keeps the parts drawing
// themselves.
TEST_F(StillPicture, ChangesShowInTheirOwnFrameAndLivePartsDrawThemselves) {
    QelStillPicture* still = QelStillPicture::wrap(parts);
    ASSERT_NE(still, nullptr);
    harness.stepFrames(3);
    const int stillCalls = drawCalls();
    const engine::Vec2 where = sprites[0]->convertToWorldSpace({5, 5});
    const engine::Color4B shown = harness.pixelAtWorld(where);
    sprites[0]->setVisible(false);
    harness.stepFrames(1);
    EXPECT_NE(harness.pixelAtWorld(where), shown);
    sprites[0]->setVisible(true);
    harness.stepFrames(3);
    EXPECT_EQ(harness.pixelAtWorld(where), shown);
    still->setLive(true);
    EXPECT_GT(drawCalls(), stillCalls);
    still->setLive(false);
    // Together with the frame that drawCalls() steps, the picture has two frames to come back.
    harness.stepFrames(1);
    EXPECT_EQ(drawCalls(), stillCalls);
}

}  // namespace
