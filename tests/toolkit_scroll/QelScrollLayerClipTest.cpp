/*
 * Draws a row of seven white items behind a window and reads pixels back to check that nothing
 * shows outside it, before and after a page turn. The window spans x 100 to 400 and y 600 to 700,
 * so items 0 to 2 fill it at first and items 3 to 5 after one page.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"
#include "tests/toolkit_nodes/TestPictures.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelSprite.h"

using engine::Vec2;

namespace {

// Drawn: white 100 x 100 thumbnails in a 300 x 100 window at (100, 600), on black.
class ScrollClip : public ::testing::Test {
protected:
    static EngineHarness::Options glOptions() {
        EngineHarness::Options options;
        options.gl = true;
        options.frameSize = options.designSize;
        return options;
    }

    void SetUp() override {
        if (!harness.hasGL()) GTEST_SKIP() << "no GL context";
        TestPictures::install();
        scene = engine::Scene::create();
        harness.runScene(scene);
        QelScrollLayer::Items items;
        for (int i = 0; i < 7; ++i) {
            QelSprite* thumb = QelSprite::create("thumb.png", true);
            // Only the height is set here; the list places the items along x.
            thumb->setPositionY(650.0f);
            items.emplace_back(QelScrollItem::create(thumb, 100.0f, 100.0f));
        }
        list = QelHScrollLayer::create(items, {100.0f, 600.0f, 300.0f, 100.0f}, std::nullopt, false,
                                       255, engine::Color3B::WHITE, false, false, true, 0.0f, 0.0f);
        list->setPaged(true);
        scene->addChild(list);
        harness.stepFrames(1);
    }

    // Items are white and the ground is black, so one colour channel tells them apart.
    bool isWhite(const Vec2& world) const { return harness.pixelAtWorld(world).r > 200; }

    EngineHarness harness{glOptions()};
    engine::Scene* scene = nullptr;
    QelHScrollLayer* list = nullptr;
};

}  // namespace

TEST_F(ScrollClip, OnlyTheWindowShowsItems) {
    EXPECT_TRUE(isWhite({150.0f, 650.0f}));
    EXPECT_TRUE(isWhite({390.0f, 650.0f}));
    // Item 3 starts at 100 + 3 * 100 = 400, just where the window ends, and has its middle at 450.
    EXPECT_FALSE(isWhite({450.0f, 650.0f})) << "item 3 lies right of the window";
    EXPECT_FALSE(isWhite({250.0f, 590.0f})) << "below the window";
    list->showPage(1.0f, true, false);
    harness.stepFrames(1);
    EXPECT_TRUE(isWhite({150.0f, 650.0f})) << "item 3 scrolled in";
    // One page moves the row by 300, which takes item 2 from 300..400 to 0..100.
    EXPECT_FALSE(isWhite({50.0f, 650.0f})) << "item 2 left of the window";
    EXPECT_FALSE(isWhite({450.0f, 650.0f}));
}
