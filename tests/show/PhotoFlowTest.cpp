/*
 * Plays the show scene as a player would and checks the photo flow, the back key, the heroine's
 * taps and drags, and her voice after a quiet spell. Each test enters the show through the
 * fixture, which returns it once loading and the fade-in are over, and then steps a chosen number
 * of frames so that flashes, closing dialogs and timers have run their course. Tests that take a
 * photo skip themselves when there is no GL context. The scene owns the show, so a pointer to it
 * is good only until the next scene change.
 */
#include <gtest/gtest.h>

#include "app/Common.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "framework/SornSnapshotLayer.h"
#include "game/dressup/P006.h"
#include "platform/BridgeAction.h"
#include "platform/QelUtils.h"
#include "tests/show/ShowSceneFixture.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Counts the node itself and everything below it, so a second flash or frame stacked anywhere in
// the scene is noticed. The node must not be null.
int countNamed(engine::Node* node, const std::string& name) {
    int count = node->getName() == name ? 1 : 0;
    for (engine::Node* child : node->getChildren()) count += countNamed(child, name);
    return count;
}

}  // namespace

TEST_F(ShowScene, APhotoAskedForDuringTheFlashIsIgnored) {
    if (!harness->hasGL()) GTEST_SKIP() << "no headless GL context";
    P006* show = enterShow(2);
    ASSERT_NE(show, nullptr);
    show->takePhoto(1);
    // Twelve frames land inside the flash, where both requests that follow must be dropped.
    settledFrames(12);
    EXPECT_TRUE(show->isTakingPhoto());
    show->takePhoto(2);
    show->showSnapshot(nullptr);
    EXPECT_EQ(countNamed(harness->runningScene(), "photo_flash"), 1);
    EXPECT_FALSE(show->getSnapshotLayer()->isVisible());
    settledFrames(40);
    ASSERT_NE(show->getPhotoFrame(), nullptr);
    // The number in the file name follows the argument of takePhoto, so 001 shows that the first
    // request won. The search leaves out the leading letter, so it matches in either case.
    EXPECT_NE(show->getPhotoFrame()->getJsonFileName().find("hotoFrame001"), std::string::npos);
    EXPECT_EQ(countNamed(harness->runningScene(), "photo_frame"), 1);
    EXPECT_FALSE(show->isTakingPhoto());
}

TEST_F(ShowScene, TheBackKeyClosesThePhotoBeforeAnythingElse) {
    if (!harness->hasGL()) GTEST_SKIP() << "no headless GL context";
    P006* show = enterShow(2);
    ASSERT_NE(show, nullptr);

    // The plain snapshot layer.
    show->showSnapshot(nullptr);
    // Long enough for the flash to end and the snapshot layer to appear in place of the interface.
    settledFrames(45);
    SornSnapshotLayer* layer = show->getSnapshotLayer();
    ASSERT_TRUE(layer->isVisible());
    EXPECT_FALSE(show->getInterfaceLayer()->isVisible());
    harness->keyBack();
    settledFrames(2);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(show->getInterfaceLayer()->isVisible());
    EXPECT_EQ(runningShow(), show);
    // The key press was used up by closing the photo, so the show is still running and no request
    // to quit reached the host.
    EXPECT_EQ(host->count(BridgeAction::kQuitRequest), 0);

    // The framed photo, once the back key may count again.
    settledFrames(60);
    show->takePhoto(3);
    settledFrames(70);
    ASSERT_NE(show->getPhotoFrame(), nullptr);
    harness->keyBack();
    settledFrames(40);
    EXPECT_EQ(show->getPhotoFrame(), nullptr);
    EXPECT_EQ(countNamed(harness->runningScene(), "photo_frame"), 0);
    EXPECT_TRUE(show->getInterfaceLayer()->isVisible());
    EXPECT_FALSE(show->isTouching());
    EXPECT_EQ(runningShow(), show);
}

// Each tap flips the sign of the handle's horizontal scale, starting with a turn to -1, so the
// facing runs -1, 1, -1, 1. Only the fourth tap may start the voice.
TEST_F(ShowStage, TapsTurnTheHeroineAndEveryFourthTapSpeaks) {
    P006* show = enterShow(2);
    ASSERT_NE(show, nullptr);
    QelLayer* handle = show->getHandleLayer();
    ASSERT_NE(handle, nullptr);
    const engine::Vec2 middle = handle->convertToWorldSpace(
        {handle->getContentSize().width / 2, handle->getContentSize().height / 2});
    struct Step {
        float facing;
        bool speaks;
    };
    const Step steps[] = {{-1, false}, {1, false}, {-1, false}, {1, true}};
    for (const Step& step : steps) {
        settledFrames(3);
        harness->tap(middle);
        // Only the sign of the scale tells the facing; its size does not matter here.
        EXPECT_EQ(handle->getScaleX() > 0 ? 1 : -1, step.facing);
        EXPECT_EQ(Common::sound.isPlaying(P006::kVoice), step.speaks);
        // The people layer follows the handle, facing and all.
        settledFrames(1);
        EXPECT_EQ(show->getPeopleLayer()->getScaleX(), handle->getScaleX());
    }
}

TEST_F(ShowScene, OnlyTheFirstShowOfTheRunTakesAPhotoOnItsOwn) {
    if (!harness->hasGL()) GTEST_SKIP() << "no headless GL context";
    // The fixture's SetUp clears this flag to keep automatic photos out of the other tests, so it
    // has to be set before the show is entered.
    P006::s_isFirstRun = true;
    P006* first = enterShow(2);
    ASSERT_NE(first, nullptr);
    settledFrames(40);
    EXPECT_NE(first->getPhotoFrame(), nullptr);
    EXPECT_FALSE(P006::s_isFirstRun);
    // Entering again replaces the scene that owned the first show, so its pointer is not used from
    // here on.
    P006* later = enterShow(1);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getStage(), 1);
    settledFrames(40);
    EXPECT_EQ(later->getPhotoFrame(), nullptr);
    EXPECT_FALSE(later->isTakingPhoto());
}

TEST_F(ShowStage, FiveQuietSecondsCallTheHeroineButNotWhileADialogIsOpen) {
    P006* show = enterShow(2);
    ASSERT_NE(show, nullptr);
    // Lets a line that is already being spoken finish, for at most 600 frames, so that the later
    // silence checks measure only the quiet timer.
    for (int frame = 0; frame < 600 && Common::sound.isPlaying(P006::kVoice); ++frame) {
        settledFrames(1);
    }
    ASSERT_FALSE(Common::sound.isPlaying(P006::kVoice));
    // A touch starts the quiet time afresh.
    harness->tapNode(P006::kHandleName);
    EXPECT_LT(show->getTipTimer(), 0.05f);
    // At 60 frames to the second this is four seconds: the timer has passed 3.5 but is still short
    // of the five that make her speak.
    settledFrames(4 * 60);
    EXPECT_FALSE(Common::sound.isPlaying(P006::kVoice));
    EXPECT_GT(show->getTipTimer(), 3.5f);

    show->showChooseDialog();
    settledFrames(6 * 60);
    EXPECT_FALSE(Common::sound.isPlaying(P006::kVoice));
    // The timer is held at zero while the dialog is open, not just paused, so none of these six
    // seconds count once it closes.
    EXPECT_EQ(show->getTipTimer(), 0.0f);
    EXPECT_TRUE(show->isTouching());

    // A tap outside closes the chooser; five seconds later she speaks.
    harness->tap(20, 20);
    settledFrames(60);
    EXPECT_FALSE(show->isTouching());
    settledFrames(5 * 60);
    EXPECT_TRUE(Common::sound.isPlaying(P006::kVoice));
}

// Drags far beyond each edge in turn and expects her to stop flush against it.
TEST_F(ShowStage, TheHeroineCannotBeDraggedOffTheStage) {
    P006* show = enterShow(2);
    ASSERT_NE(show, nullptr);
    QelLayer* handle = show->getHandleLayer();
    // A point 400 units above the handle's position, converted from its parent's space to world
    // space, is where every drag takes hold of her.
    const engine::Vec2 start = handle->getParent()->convertToWorldSpace(
        {handle->getPositionX(), handle->getPositionY() + 400});
    const engine::Rect visible(engine::Director::getInstance()->getVisibleOrigin(),
                               engine::Director::getInstance()->getVisibleSize());
    struct Case {
        const char* name;
        engine::Vec2 by;
        // The edge she ends up against: her box's and the visible area's.
        float (engine::Rect::*edge)() const;
    };
    const Case cases[] = {{"left", {-900, 0}, &engine::Rect::getMinX},
                          {"right", {900, 0}, &engine::Rect::getMaxX},
                          {"up", {0, 900}, &engine::Rect::getMaxY},
                          {"down", {0, -900}, &engine::Rect::getMinY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts her back in place, because each drag begins at the same point and must find her
        // there.
        show->refreshModelPos();
        settledFrames(2);
        harness->drag({start, start + c.by * 0.5f, start + c.by}, 0.5);
        settledFrames(2);
        const engine::Rect box = handle->getBoundingBox();
        EXPECT_GE(box.getMinX(), visible.getMinX() - 0.5f);
        EXPECT_LE(box.getMaxX(), visible.getMaxX() + 0.5f);
        EXPECT_GE(box.getMinY(), visible.getMinY() - 0.5f);
        EXPECT_LE(box.getMaxY(), visible.getMaxY() + 0.5f);
        // The checks above would also pass if she had not moved at all; this one shows that the
        // drag really carried her to the edge. The same accessor is applied to both rectangles.
        EXPECT_NEAR((box.*c.edge)(), (visible.*c.edge)(), 0.5f);
    }
}

namespace {

class ShowOnATablet : public ShowScene {
protected:
    // The fixture's SetUp asks for this size when it builds the harness, so the whole engine
    // starts with a 3:4 screen.
    engine::Size frameSize() const override { return {1536.0f, 2048.0f}; }
};

}  // namespace

TEST_F(ShowOnATablet, ATabletGetsTheFramesMadeForItsShape) {
    if (!harness->hasGL()) GTEST_SKIP() << "no headless GL context";
    P006* show = enterShow(2);
    ASSERT_NE(show, nullptr);
    show->takePhoto(2);
    settledFrames(70);
    ASSERT_NE(show->getPhotoFrame(), nullptr);
    EXPECT_EQ(show->getPhotoFrame()->getJsonFileName(), "game/json/photoFrame002.json");
    // The whole frame is on screen.
    const engine::Rect frame = QelUtils::calculateAABBInWorld(show->getPhotoFrame());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_LE(frame.size.width, visible.width + 0.5f);
    EXPECT_LE(frame.size.height, visible.height + 0.5f);
}
