/*
 * Opens the snapshot dialog over hand-made textures in the running scene and follows it from flash
 * to close. One test walks a single dialog in playing order: layout first, then the flash, the
 * card, a button and the close animation, so its frame counts build on each other. The other
 * passes input the dialog must refuse and checks that nothing stays in the scene. Both go through
 * snapShow, which answers null on refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/LayerColor.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/SornSnapshotLayerJson.h"
#include "platform/QelUtils.h"
#include "tests/show/ShowSceneFixture.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr const char* kDocument = "game/json/snapshotJson.json";

// A plain picture of the given size, registered under `key`.
engine::Texture2D* pictureOf(int width, int height, const std::string& key) {
    // Four bytes a pixel, all 200, alpha included: 400 by 200 gives 320000 bytes. The cast comes
    // first so that the product is computed in size_t.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 200);
    auto* image = new engine::Image();
    image->initWithRawData(pixels.data(), width, height, false);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image, key);
    image->release();
    return texture;
}

using SnapshotLayerJson = ShowScene;

}  // namespace

TEST_F(SnapshotLayerJson, AWidePhotoKeepsItsShapeFlashesInAndReportsItsButtonsAndClose) {
    engine::Texture2D* wide = pictureOf(400, 200, "wide-photo");
    SornSnapshotLayerJson* dialog = SornSnapshotLayerJson::snapShow(kDocument, wide, nullptr, 5);
    ASSERT_NE(dialog, nullptr);
    // Holds a reference so that getParent can still be asked after the dialog has left the scene.
    engine::RefPtr<SornSnapshotLayerJson> keep(dialog);
    std::vector<std::string> clicks;
    dialog->setOnButtonClick([&](engine::Node* node, QelTouchEvent* event) {
        // A null event is written down as " (key)"; the close button is reported that way even
        // when it is tapped.
        clicks.push_back(node->getName() + (event == nullptr ? " (key)" : ""));
    });
    QelLayerJson* document = dialog->getLayerJson();
    engine::Node* pic = document->getSubNode("pic");
    engine::Node* main = document->getSubNode("mainLayer");

    // The photo fills the area; the layer around it undoes the stretch, the buttons keep
    // their own look.
    QelSprite* photo = dialog->getPictureSprite();
    ASSERT_NE(photo, nullptr);
    EXPECT_FLOAT_EQ(photo->getContentSize().width * photo->getScaleX(),
                    pic->getContentSize().width);
    EXPECT_FLOAT_EQ(photo->getContentSize().height * photo->getScaleY(),
                    pic->getContentSize().height);
    // With a 300 by 300 area, say, the 400 by 200 photo is scaled 0.75 across and 1.5 down, so the
    // main layer's y to x ratio must be 0.5 for the two to cancel.
    EXPECT_FLOAT_EQ(main->getScaleY() / main->getScaleX(), photo->getScaleX() / photo->getScaleY());
    for (const char* name : {"close", "button_save", "button_mail"}) {
        SCOPED_TRACE(name);
        engine::Node* node = document->getSubNode(name);
        EXPECT_NEAR(node->getScaleX() * main->getScaleX(), node->getScaleY() * main->getScaleY(),
                    1e-4);
    }

    // The flash first, without the mask; then the mask and the card.
    settledFrames(3);
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 0);
    EXPECT_FALSE(dialog->isShown());
    settledFrames(60);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_GT(dialog->getMaskLayer()->getOpacity(), 100);

    tapWorld(document->getSubNode("button_save"));
    EXPECT_EQ(clicks, std::vector<std::string>{"button_save"});
    tapWorld(document->getSubNode("close"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"button_save", "close (key)"}));
    settledFrames(10);
    EXPECT_NE(dialog->getParent(), nullptr) << "the close animation is still playing";
    settledFrames(40);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(SnapshotLayerJson, ADocumentThatCannotHoldAPhotoIsNotShown) {
    struct Case {
        const char* document;
        bool withPicture;
    };
    // The last case pairs the good document with no picture, so only the missing picture can be
    // the cause of its null.
    const Case cases[] = {
        {"game/json/no-such-snapshot.json", true},
        {"game/json/08_showChoose.json", true},
        {kDocument, false},
    };
    engine::Texture2D* picture = pictureOf(64, 64, "small-photo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const size_t before = harness->runningScene()->getChildrenCount();
        EXPECT_EQ(SornSnapshotLayerJson::snapShow(c.document, c.withPicture ? picture : nullptr,
                                                  nullptr, 0),
                  nullptr);
        EXPECT_EQ(harness->runningScene()->getChildrenCount(), before);
    }
}
