/*
 * Checks the frame animation action by stepping simulated frames and asking which cell of a strip
 * the sprite shows. The fixture cuts the strip into four cells but starts the sprite on the whole
 * strip, so the original picture differs from every cell. Most expectations come from one sum: 0.1
 * s a cell is six frames at 60 fps, so a pass over four cells takes 24.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/sprites/AnimationCache.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/actions/Animate.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr int kFrameCount = 4;

// Four 10 x 10 cells side by side on one strip; a frame is told apart by its x.
class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
        strip = makeRef<Texture2D>();
        std::vector<uint8_t> pixels(40 * 10 * 4, 255);
        ASSERT_TRUE(strip->initWithData(pixels.data(), pixels.size(), 40, 10, true));
        for (int i = 0; i < kFrameCount; ++i) {
            // These are raw pointers the fixture does not retain. Tests build their animations
            // from them before stepping, because a frame drains the pool.
            frames.push_back(
                SpriteFrame::createWithTexture(strip.get(), Rect(i * 10.0f, 0, 10, 10)));
        }
        sprite = Sprite::createWithTexture(strip.get(), Rect(0, 0, 40, 10));
        scene->addChild(sprite);
    }

    // Which cell the sprite shows; -1 for the original whole strip.
    int shownFrame() const {
        // The width separates the two cases: the whole strip is 40 wide and a cell 10, so an x of
        // 20 means cell 2.
        const Rect& rect = sprite->getTextureRect();
        return rect.size.width == 40.0f ? -1 : static_cast<int>(rect.origin.x / 10.0f);
    }

    Animation* animation(float delay, unsigned loops = 1) {
        return Animation::createWithSpriteFrames(frames, delay, loops);
    }

    // Declared first, so it is destroyed last: the strip is released while the engine is still up.
    EngineHarness harness;
    Scene* scene = nullptr;
    RefPtr<Texture2D> strip;
    std::vector<SpriteFrame*> frames;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, SwitchesFramesOnTheRightFramesAt60Fps) {
    // 0.1 s a frame: six frames of 60 fps each.
    Animate* animate = Animate::create(animation(0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);
    std::vector<int> shown;
    // Two frames more than the 24 of the animation, to see that the last cell stays and the action
    // is gone.
    for (int frame = 1; frame <= 26; ++frame) {
        harness.stepFrames(1);
        shown.push_back(shownFrame());
    }
    std::vector<int> expected;
    // Frames 1 to 5 give 0, frame 6 gives 1, 12 gives 2 and 18 gives 3; the minimum holds 3 from
    // frame 24 on.
    for (int frame = 1; frame <= 26; ++frame) expected.push_back(std::min(frame / 6, 3));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, DelayUnitsLengthenSingleFrames) {
    // The units add up to 5, at 0.1 s each 0.5 s. The second cell lasts three units, from frame 6
    // to frame 23, and frame 24 brings the third.
    std::vector<AnimationFrame*> timed = {AnimationFrame::create(frames[0], 1.0f),
                                          AnimationFrame::create(frames[1], 3.0f),
                                          AnimationFrame::create(frames[2], 1.0f)};
    Animate* animate = Animate::create(Animation::create(timed, 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.5f);
    sprite->runAction(animate);
    harness.stepFrames(6);
    EXPECT_EQ(shownFrame(), 1);
    harness.stepFrames(17);
    EXPECT_EQ(shownFrame(), 1);
    harness.stepFrames(1);
    EXPECT_EQ(shownFrame(), 2);
}

TEST_F(AnimateTest, LoopsStartOverAndEndOnTheLastFrame) {
    Animate* animate = Animate::create(animation(0.1f, 2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);
    // Frame 23 is the last of the first pass; frame 24 already belongs to the second and shows
    // cell 0 again.
    harness.stepFrames(23);
    EXPECT_EQ(shownFrame(), 3);
    harness.stepFrames(1);
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_EQ(animate->getCurrentFrameIndex(), 0);
    // 54 frames in all, past the 48 of two passes.
    harness.stepFrames(30);
    EXPECT_EQ(shownFrame(), 3);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    Animation* restoring = animation(0.1f);
    restoring->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(restoring));
    harness.stepFrames(12);
    EXPECT_EQ(shownFrame(), 2);
    // 32 frames in all, past the end at 24, so the whole strip is back.
    harness.stepFrames(20);
    EXPECT_EQ(shownFrame(), -1);
}

TEST_F(AnimateTest, ReverseRunsTheFramesBackwards) {
    // Kept past the frames below, which drain the pool.
    RefPtr<Animate> forward(Animate::create(animation(0.1f)));
    forward->setTag(7);
    Animate* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    sprite->runAction(backward);
    // The order is now 3, 2, 1, 0: cell 3 after one frame, cell 2 after seven, and cell 0 once it
    // has ended.
    harness.stepFrames(1);
    EXPECT_EQ(shownFrame(), 3);
    harness.stepFrames(6);
    EXPECT_EQ(shownFrame(), 2);
    harness.stepFrames(30);
    EXPECT_EQ(shownFrame(), 0);

    Animate* copy = forward->clone();
    EXPECT_EQ(copy->getTag(), 7);
    // The clone shares the animation object instead of copying it.
    EXPECT_EQ(copy->getAnimation(), forward->getAnimation());
    EXPECT_FLOAT_EQ(copy->getDuration(), forward->getDuration());
}

TEST_F(AnimateTest, BadInputIsHarmless) {
    LogCapture log;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(AnimationFrame::create(nullptr, 1.0f), nullptr);
    Node* plain = Node::create();
    scene->addChild(plain);
    // This node is no sprite, so there is no picture for the action to change.
    plain->runAction(Animate::create(animation(0.1f)));
    harness.stepFrames(30);
    // An empty animation ends at once without touching the sprite.
    sprite->runAction(Animate::create(Animation::create()));
    harness.stepFrames(2);
    EXPECT_EQ(shownFrame(), -1);
    // One count for the whole test: 30 frames on the plain node do not add an error each.
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST_F(AnimateTest, CacheKeepsAnimationsByName) {
    AnimationCache* cache = AnimationCache::getInstance();
    cache->addAnimation(animation(0.2f), "aniIdle");
    harness.stepFrames(1);  // the pool has let go; the cache still holds it
    ASSERT_NE(cache->getAnimation("aniIdle"), nullptr);
    EXPECT_FLOAT_EQ(cache->getAnimation("aniIdle")->getDuration(), 0.8f);
    // Names are matched with their case.
    EXPECT_EQ(cache->getAnimation("aniidle"), nullptr);
    cache->removeAnimation("aniIdle");
    EXPECT_EQ(cache->getAnimation("aniIdle"), nullptr);
    AnimationCache::destroyInstance();
}

}  // namespace
}  // namespace engine
