/*
 * Shows plain generated photos on a snapshot layer and checks the picture, the buttons placed
 * around it and the clicks it reports. SetUp makes the layer with its close button but leaves it
 * out of the scene, so a test can add or hide buttons before it calls enter. Only then is a photo
 * shown, and button places are measured against the bounding box of its sprite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "framework/SornSnapshotLayer.h"
#include "framework/SornToolbar.h"
#include "tests/framework/FrameworkScene.h"
#include "toolkit/QelButton.h"

namespace {

engine::RefPtr<engine::Texture2D> photo(int width, int height) {
    // Four bytes for each pixel, so 400 x 600 takes 960000 bytes. The cast comes first to make the
    // whole product a size_t and not an int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
    auto texture = engine::makeRef<engine::Texture2D>();
    texture->initWithData(pixels.data(), pixels.size(), width, height, true);
    return texture;
}

class SornSnapshotLayerTest : public FrameworkScene {
protected:
    void SetUp() override {
        FrameworkScene::SetUp();
        layer = SornSnapshotLayer::create([this](engine::Node* node, QelTouchEvent* event) {
            // A missing node is stored as tag -1. Whether an event came along is stored too,
            // because that tells a real touch from a press made by the back key.
            clicks.push_back({node != nullptr ? node->getTag() : -1, event != nullptr});
        });
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // layer.
        ASSERT_NE(layer, nullptr);
        layer->addButton("button/snapshot/close.png", SornToolbar::kTagSnapshotClose, 1.0f, 0, 0,
                         nullptr, nullptr, 0);
    }

    void enter() {
        scene->addChild(layer, 100);
        harness->stepFrames(1);
    }

    struct Click {
        int tag;
        bool withEvent;
        // Compares tag and event flag together, which lets EXPECT_EQ work on whole vectors of
        // clicks.
        bool operator==(const Click&) const = default;
    };

    SornSnapshotLayer* layer = nullptr;
    std::vector<Click> clicks;
};

TEST_F(SornSnapshotLayerTest, ASecondPhotoReplacesTheFirst) {
    enter();
    auto first = photo(400, 600);
    auto second = photo(300, 500);
    layer->show(first.get(), false);
    // Holds a reference of its own, so the sprite can still be asked for its parent after the
    // layer has let it go.
    engine::RefPtr<engine::Sprite> firstSprite(layer->getSnapshotSprite());
    layer->show(second.get(), false);
    EXPECT_EQ(firstSprite->getParent(), nullptr);
    EXPECT_EQ(layer->getSnapshotSprite()->getTexture(), second.get());
    int photos = 0;
    for (engine::Node* child : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // Children that are not sprites give a null cast and are passed over; a sprite counts if
        // it wears either photo, so a leftover first photo would make the sum 2.
        if (sprite != nullptr &&
            (sprite->getTexture() == first.get() || sprite->getTexture() == second.get())) {
            ++photos;
        }
    }
    EXPECT_EQ(photos, 1);
}

TEST_F(SornSnapshotLayerTest, ButtonsWaitForTheFlashToEnd) {
    QelButton* save =
        layer->addButton("button/snapshot/photos.png", 1, 1.0f, 0, 0, nullptr, nullptr, 0);
    enter();
    auto picture = photo(400, 600);
    layer->show(picture.get(), true);
    harness->step(0.3);
    // The button's position is in the layer's coordinates while tap takes world ones, hence the
    // conversion.
    harness->tap(layer->convertToWorldSpace(save->getPosition()));
    EXPECT_TRUE(clicks.empty());
    harness->step(0.3);
    harness->tap(layer->convertToWorldSpace(save->getPosition()));
    // Only the tap at 0.6 seconds is reported. The one at 0.3 fell within the flash and is not
    // delivered later.
    EXPECT_EQ(clicks, (std::vector<Click>{{1, true}}));
}

TEST_F(SornSnapshotLayerTest, OneButtonSitsAtThePhotosRightEdge) {
    QelButton* save =
        layer->addButton("button/snapshot/photos.png", 1, 1.0f, 0, 0, nullptr, nullptr, 0);
    enter();
    auto picture = photo(400, 600);
    layer->show(picture.get(), false);
    const engine::Rect p = layer->getSnapshotSprite()->getBoundingBox();
    // The button ends 20 inside the photo's right edge: with that edge at 800 and a button 100
    // wide, its centre is at 730.
    EXPECT_NEAR(save->getPositionX(), p.getMaxX() - save->getContentSize().width / 2 - 20, 1e-3);
    EXPECT_LT(save->getPositionY(), p.getMinY());
}

TEST_F(SornSnapshotLayerTest, ThreeButtonsAreSpreadEvenlyBelowThePhoto) {
    std::vector<QelButton*> buttons;
    for (int tag : {1, 2, 3}) {
        buttons.push_back(
            layer->addButton("button/snapshot/photos.png", tag, 1.0f, 0, 0, nullptr, nullptr, 0));
    }
    enter();
    auto picture = photo(400, 600);
    layer->show(picture.get(), false);
    const engine::Rect p = layer->getSnapshotSprite()->getBoundingBox();
    const float half = buttons[0]->getContentSize().width / 2;
    // Positions are centres, so half a width comes off at each side. In a photo from 0 to 600 with
    // buttons 100 wide, the centres 125, 300 and 475 make all three gaps 75. The close button from
    // SetUp takes no part in this row.
    const float gapLeft = buttons[0]->getPositionX() - half - p.getMinX();
    const float gapMiddle = buttons[1]->getPositionX() - buttons[0]->getPositionX() - 2 * half;
    const float gapRight = p.getMaxX() - buttons[2]->getPositionX() - half;
    EXPECT_NEAR(gapLeft, gapMiddle, 1e-2);
    EXPECT_NEAR(gapMiddle, gapRight, 1e-2);
    EXPECT_FLOAT_EQ(buttons[0]->getPositionY(), buttons[2]->getPositionY());
}

TEST_F(SornSnapshotLayerTest, AButtonHiddenBeforeEntryStaysHidden) {
    QelButton* email =
        layer->addButton("button/snapshot/email.png", 2, 1.0f, 0, 0, nullptr, nullptr, 0);
    email->setVisible(false);
    enter();
    auto picture = photo(400, 600);
    layer->show(picture.get(), false);
    // Showing a photo brings up the close button but must not undo a setVisible(false) made by the
    // owner of the layer.
    EXPECT_FALSE(email->isVisible());
    EXPECT_TRUE(layer->getCloseButton()->isVisible());
}

TEST_F(SornSnapshotLayerTest, TheBackKeyHidesAndReportsTheCloseButton) {
    enter();
    auto picture = photo(400, 600);
    layer->show(picture.get(), false);
    harness->keyBack();
    EXPECT_FALSE(layer->isVisible());
    // The back key reports the close button's tag like a tap would, but with no touch event, so a
    // callback has to cope with a null event.
    EXPECT_EQ(clicks, (std::vector<Click>{{SornToolbar::kTagSnapshotClose, false}}));
}

}  // namespace
