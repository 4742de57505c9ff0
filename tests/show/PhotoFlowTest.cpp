#include <gtest/gtest.h>

#include "app/Common.h"
#include "engine/scene/Scene.h"
#include "framework/SornSnapshotLayer.h"
#include "game/dressup/P006.h"
#include "platform/BridgeAction.h"
#include "tests/show/ShowSceneFixture.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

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
    settledFrames(12);
    EXPECT_TRUE(show->isTakingPhoto());
    show->takePhoto(2);
    show->showSnapshot(nullptr);
    EXPECT_EQ(countNamed(harness->runningScene(), "photo_flash"), 1);
    EXPECT_FALSE(show->getSnapshotLayer()->isVisible());
    settledFrames(40);
    ASSERT_NE(show->getPhotoFrame(), nullptr);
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
    settledFrames(45);
    SornSnapshotLayer* layer = show->getSnapshotLayer();
    ASSERT_TRUE(layer->isVisible());
    EXPECT_FALSE(show->getInterfaceLayer()->isVisible());
    harness->keyBack();
    settledFrames(2);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(show->getInterfaceLayer()->isVisible());
    EXPECT_EQ(runningShow(), show);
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

TEST_F(ShowScene, TapsTurnTheHeroineAndEveryFourthTapSpeaks) {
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
        EXPECT_EQ(handle->getScaleX() > 0 ? 1 : -1, step.facing);
        EXPECT_EQ(Common::sound.isPlaying(P006::kVoice), step.speaks);
        // The people layer follows the handle, facing and all.
        settledFrames(1);
        EXPECT_EQ(show->getPeopleLayer()->getScaleX(), handle->getScaleX());
    }
}
