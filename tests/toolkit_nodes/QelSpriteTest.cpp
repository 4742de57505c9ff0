/*
 * Checks QelSprite from creation through loading, unloading, picture swapping, hit testing and
 * cloning to its protected node. Three things are kept apart throughout: the file name the sprite
 * records, the picture it shows, and whether it counts as loaded. A lazy sprite has a name but
 * shows the placeholder, and a background load counts as loaded before the picture arrives. Tests
 * of background loads must wait for the decoder and then step a frame before they look at the
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/toolkit/TestPictures.h"
#include "tests/toolkit_nodes/NodeScene.h"
#include "toolkit/QelSprite.h"

using engine::Vec2;

namespace {

const Vec2 kCentre{384.0f, 680.0f};
constexpr const char* kNext = "button/next.png";

class QelSpriteTest : public NodeScene {
protected:
    void SetUp() override {
        NodeScene::SetUp();
        TestPictures::install();
    }

    QelSprite* addSprite(const char* file) {
        QelSprite* sprite = QelSprite::spriteWithFile(file);
        EXPECT_NE(sprite, nullptr) << file;
        if (sprite == nullptr) return nullptr;
        sprite->setPosition(kCentre);
        scene->addChild(sprite);
        return sprite;
    }

    // The decoding thread runs in real time; its answers arrive with the next frame.
    void finishBackgroundLoads() {
        // The wait has to come first: a frame stepped while decoding is still going on could pass
        // before the answer is there to deliver.
        engine::TextureCache::getInstance()->waitForPendingDecodes();
        harness.stepFrames(1);
    }

    // Compares the recorded name and the shown picture separately, because they can differ, as on
    // a lazy sprite. Of the size only the width is checked.
    void expectShows(QelSprite* sprite, const std::string& file) {
        EXPECT_EQ(sprite->getSpriteFileName(), file);
        EXPECT_TRUE(TestPictures::shows(sprite, file)) << file;
        EXPECT_EQ(sprite->getContentSize().width, TestPictures::sizeOf(file).width) << file;
    }
};

}  // namespace

TEST_F(QelSpriteTest, ASpriteMadeFromAFileShowsItAndCascades) {
    QelSprite* sprite = addSprite(kNext);
    expectShows(sprite, kNext);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_FALSE(sprite->isFrameBased());
    EXPECT_TRUE(sprite->isCascadeOpacityEnabled());
    EXPECT_TRUE(sprite->isCascadeColorEnabled());
    EXPECT_EQ(sprite->getQelInstanceType(), QelBase::kInstanceSprite);
}

TEST_F(QelSpriteTest, AMissingPictureGivesNoSprite) {
    EXPECT_EQ(QelSprite::create("button/missing.png", true), nullptr);
    EXPECT_EQ(QelSprite::create(nullptr, true), nullptr);
    // An explicit null frame gives no sprite, whereas calling createWithSpriteFrame() without an
    // argument gives an empty one that can be loaded later.
    EXPECT_EQ(QelSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(QelSprite::createWithSpriteFrameName("no such frame"), nullptr);
}

TEST_F(QelSpriteTest, AStraightAlphaSpriteUsesItsOwnTexture) {
    QelSprite* straight = QelSprite::create(kNext, false);
    QelSprite* premultiplied = QelSprite::create(kNext, true);
    ASSERT_NE(straight, nullptr);
    ASSERT_NE(premultiplied, nullptr);
    // The same file is loaded both ways, so the two forms must not share one cached texture: the
    // alpha handling belongs to the texture, not to the sprite.
    EXPECT_NE(straight->getTexture(), premultiplied->getTexture());
    EXPECT_FALSE(straight->getTexture()->hasPremultipliedAlpha());
}

TEST_F(QelSpriteTest, ALazySpriteShowsThePlaceholderUntilLoaded) {
    QelSprite* sprite = QelSprite::spriteWithoutLoad(kNext);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_TRUE(TestPictures::shows(sprite, QelSprite::kPlaceholderFile));
    EXPECT_EQ(sprite->getSpriteFileName(), kNext);
    sprite->setAnchorPoint({0.0f, 0.0f});
    // With false the picture is there when the call returns, so no frame is needed before the
    // check.
    sprite->loadSpriteTexture(false);
    expectShows(sprite, kNext);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.0f, 0.0f));
}

TEST_F(QelSpriteTest, ALazySpriteMayHaveNoFile) {
    QelSprite* sprite = QelSprite::spriteWithoutLoad(nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getSpriteFileName().empty());
    // There is no name to add the suffix to, so the call must leave the placeholder in place.
    sprite->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_TRUE(TestPictures::shows(sprite, QelSprite::kPlaceholderFile));
}

TEST_F(QelSpriteTest, UnloadingKeepsTheAnchorAndChangesNothingOnALazySprite) {
    QelSprite* sprite = addSprite(kNext);
    sprite->setAnchorPoint({0.2f, 0.8f});
    sprite->setOpacity(90);
    sprite->unloadSpriteTexture();
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_TRUE(TestPictures::shows(sprite, QelSprite::kPlaceholderFile));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.2f, 0.8f));
    EXPECT_EQ(sprite->getOpacity(), 90);
    EXPECT_EQ(sprite->getSpriteFileName(), kNext);

    // The second unload must be a no-op, which the unchanged texture pointer shows.
    engine::Texture2D* before = sprite->getTexture();
    sprite->unloadSpriteTexture();
    EXPECT_EQ(sprite->getTexture(), before);
    EXPECT_FALSE(sprite->isSpriteLoaded());
}

TEST_F(QelSpriteTest, ABackgroundLoadKeepsTheSpriteAliveUntilThePictureArrives) {
    engine::RefPtr<QelSprite> sprite = QelSprite::spriteWithoutLoad("button/next_s2.png");
    // The frame lets references left over from creation go, so held is the resting count that the
    // later counts are compared with.
    harness.stepFrames(1);
    const unsigned int held = sprite->getReferenceCount();
    sprite->loadSpriteTexture(true);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    // The extra reference belongs to the pending load. It keeps the sprite alive if its owner lets
    // go before the picture arrives, and must be given back afterwards.
    EXPECT_EQ(sprite->getReferenceCount(), held + 1);
    EXPECT_TRUE(TestPictures::shows(sprite.get(), QelSprite::kPlaceholderFile));
    finishBackgroundLoads();
    EXPECT_TRUE(TestPictures::shows(sprite.get(), "button/next_s2.png"));
    EXPECT_EQ(sprite->getReferenceCount(), held);
}

TEST_F(QelSpriteTest, AFailedBackgroundLoadLeavesThePlaceholderAndLetsGo) {
    engine::RefPtr<QelSprite> sprite = QelSprite::spriteWithoutLoad("button/missing.png");
    harness.stepFrames(1);
    const unsigned int held = sprite->getReferenceCount();
    sprite->loadSpriteTexture(true);
    finishBackgroundLoads();
    // A failed load has to give its reference back too, or the sprite would never be freed.
    EXPECT_EQ(sprite->getReferenceCount(), held);
    EXPECT_TRUE(TestPictures::shows(sprite.get(), QelSprite::kPlaceholderFile));
}

TEST_F(QelSpriteTest, FrameBasedSpritesLoadTheirNamedFrame) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kNext);
    ASSERT_NE(texture, nullptr);
    // The frame covers 20 by 10 of the 40 by 20 picture, so a width of 20 below proves that the
    // frame is used and not the whole texture.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, {{0.0f, 0.0f}, {20.0f, 10.0f}}),
        "next-half");
    QelSprite* named = QelSprite::createWithSpriteFrameName("next-half");
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->isFrameBased());
    EXPECT_EQ(named->getSpriteFileName(), "next-half");
    EXPECT_EQ(named->getContentSize().width, 20.0f);

    QelSprite* empty = QelSprite::createWithSpriteFrame();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isFrameBased());
    empty->setFlippedX(true);
    // On a frame-based sprite the name is looked up among the sprite frames, not as a file. The
    // flip set beforehand has to survive the new frame.
    empty->loadSpriteTexture("next-half", false, true);
    EXPECT_EQ(empty->getTexture(), texture);
    EXPECT_EQ(empty->getContentSize().height, 10.0f);
    EXPECT_TRUE(empty->isFlippedX());
}

TEST_F(QelSpriteTest, ATextureSpriteTakesTheGivenName) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("a.png");
    QelSprite* sprite = QelSprite::createWithTexture(texture, "a.png");
    ASSERT_NE(sprite, nullptr);
    expectShows(sprite, "a.png");
    EXPECT_EQ(QelSprite::createWithTexture(nullptr, "a.png"), nullptr);
}

// --- picture swapping -----------------------------------------------------------------------

TEST_F(QelSpriteTest, PressingShowsTheSelectedSuffixAndLiftingRestoresThePicture) {
    QelSprite* sprite = addSprite(kNext);
    log.listenForClicks(sprite);
    sprite->setSelectedSpriteSuffix("_s", nullptr, false);
    harness.touchDown(0, kCentre);
    expectShows(sprite, "button/next_s.png");
    harness.touchUp(0, kCentre);
    expectShows(sprite, kNext);
    EXPECT_EQ(log.count("click"), 1);
}

TEST_F(QelSpriteTest, ASuffixWithReplacementTextIsInsertedWhole) {
    QelSprite* sprite = addSprite(kNext);
    sprite->loadSpriteTextureAddSuffix("_s", "2", false);
    expectShows(sprite, "button/next_s2.png");
    // The name already carries a suffix here. The new one must replace it, giving next_s.png and
    // not next_s2_s.png.
    sprite->loadSpriteTextureAddSuffix("_s", "", false);
    expectShows(sprite, "button/next_s.png");
    sprite->loadSpriteTextureRemoveSuffix("_s", false);
    expectShows(sprite, kNext);
}

TEST_F(QelSpriteTest, AWholeFileSelectionShowsThatFileAndThenTheNormalFile) {
    QelSprite* sprite = addSprite(kNext);
    log.listenForClicks(sprite);
    sprite->setSelectedFileName("a.png");
    // The lift goes to this file and not back to button/next.png, which was shown before the
    // press.
    sprite->setNormalFileName("button/next_d.png");
    harness.touchDown(0, kCentre);
    expectShows(sprite, "a.png");
    harness.touchUp(0, kCentre);
    expectShows(sprite, "button/next_d.png");
}

TEST_F(QelSpriteTest, AWholeFileSelectionWithoutANormalFileComesBackToTheFirstPicture) {
    QelSprite* sprite = addSprite(kNext);
    log.listenForClicks(sprite);
    sprite->setSelectedFileName("a.png");
    harness.touchDown(0, kCentre);
    harness.touchUp(0, kCentre);
    // With no normal file set, the sprite has to remember the picture it had before the press.
    expectShows(sprite, kNext);
}

TEST_F(QelSpriteTest, DisablingShowsTheDisabledPictureAndEnablingRestoresIt) {
    QelSprite* sprite = addSprite(kNext);
    sprite->setDisabledSpriteSuffix("_d", nullptr);
    sprite->setEnabled(false, false);
    expectShows(sprite, "button/next_d.png");
    sprite->setEnabled(true, false);
    expectShows(sprite, kNext);
}

TEST_F(QelSpriteTest, AMissingSwappedPictureKeepsWhatIsShown) {
    QelSprite* sprite = addSprite(kNext);
    sprite->loadSpriteTextureAddSuffix("_x", "", false);
    // There is no button/next_x.png. Only the shown picture is checked here, not the name the
    // sprite records after the failed swap.
    EXPECT_TRUE(TestPictures::shows(sprite, kNext));
}

// --- hit area, clone, protected node --------------------------------------------------------

TEST_F(QelSpriteTest, TheHitAreaIsTheContentRectangleOnScreen) {
    QelSprite* sprite = addSprite(kNext);
    // The 40 by 20 picture covers 80 by 40 on screen, so it reaches 40 to each side of the centre.
    // The press 35 away hits only because the scale counts, and the one 45 away misses.
    sprite->setScale(2.0f);
    EXPECT_EQ(sprite->getContentRectInNode().size.width, 40.0f);
    EXPECT_EQ(sprite->getContentScaleSize().width, 80.0f);
    const engine::Rect world = sprite->getContentRectInWorld();
    EXPECT_NEAR(world.origin.x, kCentre.x - 40.0f, kNear);
    EXPECT_NEAR(world.size.height, 40.0f, kNear);
    log.listenForClicks(sprite);
    pressAndLift(kCentre + Vec2{35.0f, 0.0f});
    pressAndLift(kCentre + Vec2{45.0f, 0.0f});
    EXPECT_EQ(log.count("click"), 1);
}

TEST_F(QelSpriteTest, AClonePicturesTheSameAndCarriesItsChildren) {
    QelSprite* sprite = addSprite(kNext);
    sprite->setOpacity(77);
    sprite->setFlippedY(true);
    sprite->addChild(QelSprite::spriteWithFile("a.png"), 2, 5);
    sprite->getProtectedNode()->addChild(QelSprite::spriteWithFile("a.png"), 0, 6);
    QelBase* copyBase = sprite->clone(true, true);
    auto* copy = dynamic_cast<QelSprite*>(copyBase);
    ASSERT_NE(copy, nullptr);
    expectShows(copy, kNext);
    EXPECT_EQ(copy->getOpacity(), 77);
    EXPECT_TRUE(copy->isFlippedY());
    EXPECT_NE(copy->getChildByTag(5), nullptr);
    ASSERT_TRUE(copy->hasProtectedNode());
    EXPECT_NE(copy->getProtectedNode()->getChildByTag(6), nullptr);
    // The copy has both a tagged child and a protected node with its own child, but just the
    // tagged child is counted.
    EXPECT_EQ(copy->getChildrenCount(), 1u) << "the protected node is no child";
}

TEST_F(QelSpriteTest, TheProtectedNodeFollowsTheLifeCycleAndCascading) {
    QelSprite* sprite = addSprite(kNext);
    engine::Node* guarded = sprite->getProtectedNode();
    EXPECT_TRUE(guarded->isRunning()) << "made on a running sprite";
    EXPECT_EQ(guarded->getParent(), sprite);
    EXPECT_EQ(sprite->getChildrenCount(), 0u);
    sprite->setOpacity(100);
    EXPECT_EQ(guarded->getDisplayedOpacity(), 100);
    sprite->setCascadeOpacityEnabled(false);
    // With opacity cascading off, the node returns to its own full opacity. Colour cascades
    // independently, so the red value of 100 still reaches it below.
    EXPECT_EQ(guarded->getDisplayedOpacity(), 255);
    sprite->setColor({100, 0, 0});
    EXPECT_EQ(guarded->getDisplayedColor().r, 100);

    // Removing the sprite drops the scene's reference, so this one keeps the sprite, and with it
    // the guarded node behind the raw pointer, alive until it is added again.
    engine::RefPtr<QelSprite> held = sprite;
    sprite->removeFromParent();
    EXPECT_FALSE(guarded->isRunning());
    scene->addChild(sprite);
    EXPECT_TRUE(guarded->isRunning());
}
