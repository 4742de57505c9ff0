// The interface picture with several live nodes: what it hides, what stays live, what it
// gives back, and that the screen looks the same drawn from it.
#include "engine/scene/Scene.h"
#include "game/makeover/InterfaceSnapshot.h"
#include "tests/spa/SpaPictureFixture.h"
#include "toolkit/QelSprite.h"

namespace {

// The tool shares its page with the shadow and a hidden picture, so a live node's parent has to
// stay while its siblings are hidden.
class InterfaceSnapshotTest : public SpaPictureFixture {
protected:
    void SetUp() override {
        SpaPictureFixture::SetUp();
        // A skip in the base setup returns to this method, so it has to leave before touching the
        // scene.
        if (IsSkipped()) return;
        layer = engine::Node::create();
        scene->addChild(layer, 1);
        // A menu bar, a translucent turned panel, a tool with a child, a bar and a hidden picture.
        bar = addPicture(layer, "game/03_spa/00_room/bottomBar.png", {384, 140}, 0);
        panel = addPicture(layer, "game/03_spa/00_room/bottomBar.png", {384, 1000}, 1);
        // At 120 of 255 and turned by 7 degrees, a panel blended twice or drawn without its
        // rotation would differ from the live pixels.
        panel->setOpacity(120);
        panel->setRotation(7.0f);
        page = engine::Node::create();
        layer->addChild(page, 2);
        // The place is off whole pixels, so a picture drawn slightly shifted would show up in the
        // comparison.
        shadow = addPicture(page, "game/03_spa/00_room/shadow.png", {200.5f, 120.25f}, 0);
        tool = addPicture(page, "game/03_spa/04_clean/sponge01.png", {200.5f, 150.25f}, 1);
        tool->setScale(1.3f);
        // Not named in any live list: it stays visible only if keeping the tool live also keeps
        // its children.
        tip = addPicture(tool, "game/03_spa/00_room/shadow.png", {10, 10}, 1);
        meter = addPicture(layer, "game/03_spa/00_room/shadow.png", {600, 1250}, 3);
        hidden = addPicture(page, "game/03_spa/04_clean/sponge01.png", {500, 150}, 2);
        hidden->setVisible(false);
        harness->runScene(scene);
        harness->stepFrames(2);
    }

    engine::Node* layer = nullptr;
    engine::Node* bar = nullptr;
    engine::Node* panel = nullptr;
    engine::Node* page = nullptr;
    engine::Node* shadow = nullptr;
    engine::Node* tool = nullptr;
    engine::Node* tip = nullptr;
    engine::Node* meter = nullptr;
    engine::Node* hidden = nullptr;
    InterfaceSnapshot snapshot;
};

TEST_F(InterfaceSnapshotTest, SeveralLiveNodesStayLiveAndTheRestIsOnePicture) {
    // Read while everything is drawn live. Both later comparisons measure against these pixels.
    const engine::Data live = harness->readPixels();
    const engine::Vec2 toolPlace(200.5f, 150.25f);
    // 100 to the right of the tool, the same distance it is moved below.
    const engine::Vec2 newPlace(300.5f, 150.25f);
    const engine::Color4B toolBefore = harness->pixelAtWorld(toolPlace);
    const engine::Color4B newPlaceBefore = harness->pixelAtWorld(newPlace);
    engine::Node* outside = engine::Node::create();
    scene->addChild(outside);
    // The null entry and the node outside the layer must be passed over without spoiling the two
    // usable entries.
    snapshot.take(layer, {tool, nullptr, meter, outside}, {768, 1363});
    ASSERT_TRUE(snapshot.isTaken());
    harness->stepFrames(1);

    EXPECT_TRUE(tool->isVisible() && tip->isVisible() && meter->isVisible());
    EXPECT_TRUE(page->isVisible()) << "the live tool's page holds it";
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_TRUE(outside->isVisible()) << "a node outside the layer is left alone";
    // A difference of 1 is allowed because drawing into a picture and then drawing that picture
    // can round twice. After release the same comparison demands 0.
    EXPECT_LE(largestDifference(live, harness->readPixels()), 1)
        << "the picture looks like what it stands for";

    // A live node moves over the picture and leaves nothing of itself in it.
    tool->setPositionX(tool->getPositionX() + 100);
    harness->stepFrames(1);
    EXPECT_NE(harness->pixelAtWorld(newPlace), newPlaceBefore);
    // Had the picture kept a copy of the tool, the old place would still show its colour.
    EXPECT_NE(harness->pixelAtWorld(toolPlace), toolBefore);

    snapshot.release();
    EXPECT_FALSE(snapshot.isTaken());
    // Moves the tool back to its starting place, without which the final comparison could not
    // reach 0.
    tool->setPositionX(tool->getPositionX() - 100);
    harness->stepFrames(1);
    EXPECT_TRUE(bar->isVisible() && panel->isVisible() && shadow->isVisible());
    EXPECT_FALSE(hidden->isVisible()) << "a node hidden before stays hidden";
    EXPECT_EQ(largestDifference(live, harness->readPixels()), 0) << "released, all is live";
}

TEST_F(InterfaceSnapshotTest, NothingLiveInsideTheLayerTakesNoPicture) {
    engine::Node* outside = engine::Node::create();
    scene->addChild(outside);
    // The layer does not count as a node inside itself, so no entry is usable and nothing may be
    // hidden.
    snapshot.take(layer, {nullptr, outside, layer}, {768, 1363});
    EXPECT_FALSE(snapshot.isTaken());
    EXPECT_TRUE(bar->isVisible() && panel->isVisible() && tool->isVisible());
    snapshot.take(layer, tool, {768, 1363});
    EXPECT_TRUE(snapshot.isTaken()) << "one live node, as the makeup scene takes it";
    // No release in between: taking with no live node has to undo the picture already taken and
    // show the hidden nodes again.
    snapshot.take(layer, nullptr, {768, 1363});
    EXPECT_FALSE(snapshot.isTaken()) << "no live node gives the interface back";
    EXPECT_TRUE(bar->isVisible() && panel->isVisible());
}

}  // namespace
