#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/dressup/P006.h"
#include "game/dressup/PhotoGallery.h"
#include "platform/BridgeAction.h"
#include "tests/show/PhotoPixels.h"
#include "tests/show/ShowSceneFixture.h"
#include "toolkit/QelBase.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Past the flash (0.55 s) and the dialogs' entrance.
constexpr int kFlashFrames = 50;
// Past the camera's and the album button's two-second guard.
constexpr int kGuardFrames = 130;

class ShowTour : public ShowScene {
protected:
    // Camera, frame chooser, album button, close: the player's way to one saved photo.
    void photographInFrame(P006* show, int frame) {
        ASSERT_TRUE(harness->tapNode("camera"));
        settledFrames(kFlashFrames);
        ASSERT_TRUE(harness->tapNode("photoFrame00" + std::to_string(frame)));
        settledFrames(kFlashFrames);
        QelLayerJson* photo = show->getPhotoFrame();
        ASSERT_NE(photo, nullptr);
        EXPECT_NE(photo->getJsonFileName().find("hotoFrame00" + std::to_string(frame)),
                  std::string::npos)
            << photo->getJsonFileName();
        tapWorld(photo->getSubNode("photos"));
        settledFrames(2);
        tapWorld(photo->getSubNode("close"));
        settledFrames(kGuardFrames);
        EXPECT_EQ(show->getPhotoFrame(), nullptr);
    }
};

}  // namespace

TEST_F(ShowTour, TheDressedHeroineIsPhotographedInEveryFrameSavedAndListedInTheGallery) {
    if (!harness->hasGL()) GTEST_SKIP() << "no headless GL context";
    g_flagDress = "01";
    g_flagShoes = "01";
    g_flagHair = "01";
    P006* show = enterShow(1);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getStage(), 1);

    // Another stage through the switch and the chooser.
    ASSERT_TRUE(harness->tapNode("scene"));
    settledFrames(kFlashFrames);
    // The stage she is on cannot be chosen again.
    engine::Node* current = harness->findNode("scene001");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getColor(), (engine::Color3B{128, 128, 128}));
    EXPECT_FALSE(QelBase::convertToQelBase(current)->isClickAble());
    ASSERT_TRUE(harness->tapNode("scene003"));
    for (int frame = 0; frame < 900 && (runningShow() == show || runningShow() == nullptr);
         ++frame) {
        settledFrames(1);
    }
    settledFrames(90);
    show = runningShow();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getStage(), 3);
    EXPECT_EQ(g_flagScene, 3);

    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        photographInFrame(show, frame);
    }
    std::vector<std::string> saved = albumFiles();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(std::set<std::string>(saved.begin(), saved.end()).size(), 3u);
    EXPECT_EQ(host->count(BridgeAction::kAlbumSaved), 3);
    // The small copies the map shows, one per frame.
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_TRUE(std::filesystem::exists(folder.path() + "data/tmp/photo" +
                                            std::to_string(frame) + ".png"))
            << frame;
    }

    // The same first frame once more with the stage empty: the heroine is what differs.
    show->getPeopleLayer()->setVisible(false);
    photographInFrame(show, 1);
    show->getPeopleLayer()->setVisible(true);
    std::vector<std::string> all = albumFiles();
    ASSERT_EQ(all.size(), 4u);
    std::string empty;
    for (const std::string& name : all) {
        if (std::find(saved.begin(), saved.end(), name) == saved.end()) empty = name;
    }
    ASSERT_FALSE(empty.empty());
    engine::Image* withoutHeroine = readPhoto(albumFolder() + empty);
    ASSERT_NE(withoutHeroine, nullptr);
    for (const std::string& name : saved) {
        SCOPED_TRACE(name);
        engine::Image* photo = readPhoto(albumFolder() + name);
        ASSERT_NE(photo, nullptr);
        EXPECT_GT(photo->getWidth(), 400);
        // The middle is photo in every frame: only the heroine tells it from the empty stage.
        EXPECT_GT(middleDifference(*photo, *withoutHeroine, 0.3, 0.5), 0.05);
        photo->release();
    }
    withoutHeroine->release();

    // The gallery lists every saved photo, newest first, and deletes one after the check.
    ASSERT_TRUE(harness->tapNode("gallery"));
    settledFrames(10);
    auto* gallery = dynamic_cast<PhotoGallery*>(harness->findNode("photo_gallery"));
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->getPhotoNames().size(), 4u);
    ASSERT_NE(gallery->getList(), nullptr);
    EXPECT_EQ(gallery->getList()->getItemCount(), 4);
    EXPECT_EQ(gallery->getPhotoNames().front(), all.back());
    ASSERT_TRUE(harness->tapNode("thumb"));
    settledFrames(5);
    ASSERT_NE(gallery->getBigView(), nullptr);
    const std::string shown = gallery->getPhotoNames()[gallery->getShownPhoto()];
    tapWorld(gallery->getBigView()->getChildByName("delete"));
    settledFrames(5);
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const DesktopMessage& m) {
        return m.kind == DesktopMessage::Kind::kGrownUpCheck;
    }));
    EXPECT_EQ(albumFiles().size(), 3u);
    EXPECT_EQ(gallery->getPhotoNames().size(), 3u);
    EXPECT_EQ(std::find(gallery->getPhotoNames().begin(), gallery->getPhotoNames().end(), shown),
              gallery->getPhotoNames().end());
    EXPECT_EQ(gallery->getBigView(), nullptr);
}
