// The spa menu's pictures in one texture: the same screen in fewer draw calls, every sprite
// on the one texture, pictures the tools change to shown from it, others left alone.
#include "engine/scene/Scene.h"
#include "tests/spa/SpaPictureFixture.h"
#include "toolkit/QelPictureSheet.h"
#include "toolkit/QelSprite.h"

namespace {

constexpr const char* kBar = "game/03_spa/00_room/bottomBar.png";
constexpr const char* kShadow = "game/03_spa/00_room/shadow.png";
constexpr const char* kSponge = "game/03_spa/04_clean/sponge01.png";
constexpr const char* kWetSponge = "game/03_spa/04_clean/sponge02.png";
constexpr const char* kCleanser = "game/03_spa/04_clean/facialCleanser01.png";

class SpaMenuAtlasTest : public SpaPictureFixture {
protected:
    // Builds the menu on top of the base scene, and runs the scene only once the pictures are in
    // it. The one frame stepped at the end gives the tests a drawn picture to read and a draw call
    // count before the atlas exists.
    void SetUp() override {
        SpaPictureFixture::SetUp();
        if (IsSkipped()) return;
        // Counts the calls of whole frames.
        harness->drawWholeFrames();
        menu = engine::Node::create();
        scene->addChild(menu, 1);
        // Pictures as a menu page holds them: turned, scaled, flipped, see-through, nested.
        bar = addPicture(menu, kBar, {384, 140});
        QelSprite* shadow = addPicture(menu, kShadow, {200.5f, 100.25f});
        shadow->setOpacity(150);
        sponge = addPicture(menu, kSponge, {200.5f, 150.25f});
        sponge->setScale(0.8f);
        sponge->setRotation(12.0f);
        QelSprite* cleanser = addPicture(menu, kCleanser, {520, 170});
        cleanser->setFlippedX(true);
        cleanser->setScale(1.3f);
        nested = addPicture(cleanser, kShadow, {20, 10});
        harness->runScene(scene);
        harness->stepFrames(1);
    }

    engine::Node* menu = nullptr;
    QelSprite* bar = nullptr;
    QelSprite* sponge = nullptr;
    QelSprite* nested = nullptr;
    QelPictureSheet atlas;
};

TEST_F(SpaMenuAtlasTest, TheMenuLooksTheSameInOneDrawCall) {
    const engine::Data ownPictures = harness->readPixels();
    const engine::Size spongeSize = sponge->getContentSize();
    // The pictures draw as bar, shadow, sponge, cleanser, nested shadow. No two neighbours share a
    // file, so the shadow used twice saves nothing and five sprites need at least five calls.
    EXPECT_GE(drawCalls(), 5);

    // The wet sponge is on no sprite yet and has to be asked for by name. The second name has no
    // file behind it and must not keep the rest from being built.
    atlas.build(menu, {kWetSponge, "game/03_spa/no-such-picture.png"});
    harness->stepFrames(1);
    ASSERT_NE(atlas.getTexture(), nullptr);
    EXPECT_EQ(drawCalls(), 2) << "the background and the menu";
    // A channel may be off by one step of 255 for rounding. Frames that cannot be compared give
    // 256 and fail here too.
    EXPECT_LE(largestDifference(ownPictures, harness->readPixels()), 1);
    // The nested sprite hangs under another sprite, so this also proves that the build reaches
    // below the menu's direct children.
    for (QelSprite* sprite : {bar, sponge, nested}) {
        EXPECT_EQ(sprite->getTexture(), atlas.getTexture()) << sprite->getSpriteFileName();
    }
    // Changing the texture must not show in the sprite's own data: its size and file name stay
    // those of the single picture, not of the whole sheet.
    EXPECT_EQ(sponge->getContentSize().width, spongeSize.width);
    EXPECT_EQ(sponge->getContentSize().height, spongeSize.height);
    EXPECT_EQ(sponge->getSpriteFileName(), kSponge);
}

TEST_F(SpaMenuAtlasTest, PicturesToolsChangeToComeFromTheTextureAndOthersKeepTheirOwn) {
    atlas.build(menu, {kWetSponge, "game/03_spa/no-such-picture.png"});
    EXPECT_TRUE(atlas.holds(kWetSponge));
    EXPECT_FALSE(atlas.holds("game/03_spa/no-such-picture.png"));

    // Loaded from its own file as the measure of the size the sponge must take on when it shows
    // the wet picture.
    QelSprite* wet = QelSprite::create(kWetSponge, true);
    ASSERT_NE(wet, nullptr);
    ASSERT_TRUE(atlas.show(sponge, kWetSponge));
    EXPECT_EQ(sponge->getTexture(), atlas.getTexture());
    EXPECT_EQ(sponge->getSpriteFileName(), kWetSponge);
    EXPECT_EQ(sponge->getContentSize().width, wet->getContentSize().width);
    EXPECT_EQ(sponge->getContentSize().height, wet->getContentSize().height);

    EXPECT_FALSE(atlas.show(sponge, "game/03_spa/00_room/bg.png")) << "not in the texture";
    EXPECT_EQ(sponge->getSpriteFileName(), kWetSponge) << "a refused picture changes nothing";
}

}  // namespace
