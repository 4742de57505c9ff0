#include <gtest/gtest.h>

#include "engine/2d/sprites/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "tests/toolkit_nodes/NodeScene.h"
#include "tests/toolkit_nodes/TestPictures.h"
#include "toolkit/QelSpriteImageView.h"

using engine::Size;
using engine::Vec2;

namespace {

const Vec2 kCentre{384.0f, 680.0f};
constexpr const char* kNext = "button/next.png";

class QelSpriteImageViewTest : public NodeScene {
protected:
    void SetUp() override {
        NodeScene::SetUp();
        TestPictures::install();
    }

    QelSpriteImageView* addView(const char* file) {
        QelSpriteImageView* view = QelSpriteImageView::create(file, true);
        EXPECT_NE(view, nullptr) << file;
        if (view == nullptr) return nullptr;
        view->setPosition(kCentre);
        scene->addChild(view);
        return view;
    }

    static void expectSize(const Size& actual, const Size& expected) {
        EXPECT_FLOAT_EQ(actual.width, expected.width);
        EXPECT_FLOAT_EQ(actual.height, expected.height);
    }
};

}  // namespace

TEST_F(QelSpriteImageViewTest, AViewTakesThePictureSizeAndDrawsThroughTheNineSliceSprite) {
    QelSpriteImageView* view = addView(kNext);
    expectSize(view->getContentSize(), {40.0f, 20.0f});
    EXPECT_TRUE(view->isSpriteLoaded());
    EXPECT_TRUE(view->isTextureLoaded());
    EXPECT_EQ(view->getImageFileName(), kNext);
    engine::Scale9Sprite* scale9 = view->getScale9Sprite();
    ASSERT_NE(scale9, nullptr);
    EXPECT_EQ(scale9->getParent(), view->getProtectedNode());
    EXPECT_EQ(scale9->getAnchorPoint(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(view->getTextureRect().size.width, 0.0f) << "the engine sprite draws nothing";
    EXPECT_EQ(view->getChildrenCount(), 0u);
}

TEST_F(QelSpriteImageViewTest, AMissingPictureGivesNoView) {
    EXPECT_EQ(QelSpriteImageView::create("button/missing.png", true), nullptr);
    EXPECT_EQ(QelSpriteImageView::create(nullptr, true), nullptr);
}

struct KeepCase {
    const char* name;
    bool keep;
    Size expected;
};

class QelSpriteImageViewKeep : public QelSpriteImageViewTest,
                               public ::testing::WithParamInterface<KeepCase> {};

TEST_P(QelSpriteImageViewKeep, ANewPictureKeepsTheSizeOnlyWhenAskedTo) {
    QelSpriteImageView* view = addView(kNext);
    view->setContentSize({200.0f, 80.0f});
    view->keepContentSize(GetParam().keep);
    view->loadSpriteTexture("a.png", false, true);
    EXPECT_EQ(view->getImageFileName(), "a.png");
    expectSize(view->getContentSize(), GetParam().expected);
    engine::Scale9Sprite* scale9 = view->getScale9Sprite();
    EXPECT_FLOAT_EQ(scale9->getScaleX(), GetParam().expected.width / 10.0f);
    EXPECT_FLOAT_EQ(scale9->getScaleY(), GetParam().expected.height / 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Keep, QelSpriteImageViewKeep,
                         ::testing::Values(KeepCase{"On", true, {200.0f, 80.0f}},
                                           KeepCase{"Off", false, {10.0f, 60.0f}}),
                         CaseName());

TEST_F(QelSpriteImageViewTest, WithNineSliceOnThePictureIsResizedInsteadOfScaled) {
    QelSpriteImageView* view = addView(kNext);
    view->setCapInsets({5.0f, 5.0f, 30.0f, 10.0f});
    view->setScale9Enabled(true);
    view->setContentSize({300.0f, 90.0f});
    engine::Scale9Sprite* scale9 = view->getScale9Sprite();
    EXPECT_FLOAT_EQ(scale9->getScaleX(), 1.0f);
    expectSize(scale9->getContentSize(), {300.0f, 90.0f});
    EXPECT_FLOAT_EQ(scale9->getCapInsets().size.width, 30.0f);

    view->setScale9Enabled(false);
    expectSize(scale9->getContentSize(), {40.0f, 20.0f});
    EXPECT_FLOAT_EQ(scale9->getScaleX(), 300.0f / 40.0f);
}

TEST_F(QelSpriteImageViewTest, ALazyViewShowsThePlaceholderUntilLoaded) {
    QelSpriteImageView* view = addView(kNext);
    view->unloadSpriteTexture();
    EXPECT_FALSE(view->isSpriteLoaded());
    expectSize(view->getContentSize(), TestPictures::sizeOf(QelSprite::kPlaceholderFile));
    view->loadSpriteTexture(true);
    EXPECT_TRUE(view->isSpriteLoaded());
    expectSize(view->getContentSize(), {40.0f, 20.0f});
}

TEST_F(QelSpriteImageViewTest, PressingSwapsTheViewsPicture) {
    QelSpriteImageView* view = addView(kNext);
    view->keepContentSize(true);
    log.listenForClicks(view);
    view->setSelectedSpriteSuffix("_s", nullptr, false);
    harness.touchDown(0, kCentre);
    EXPECT_EQ(view->getImageFileName(), "button/next_s.png");
    expectSize(view->getContentSize(), {40.0f, 20.0f});
    harness.touchUp(0, kCentre);
    EXPECT_EQ(view->getImageFileName(), kNext);
    EXPECT_EQ(log.count("click"), 1);
}

TEST_F(QelSpriteImageViewTest, ACloneHasTheSameFileSizeAndSwitches) {
    QelSpriteImageView* view = addView(kNext);
    view->setContentSize({120.0f, 50.0f});
    view->keepContentSize(true);
    view->setScale9Enabled(true);
    view->setCapInsets({1.0f, 1.0f, 2.0f, 2.0f});
    view->setOpacity(99);
    auto* copy = dynamic_cast<QelSpriteImageView*>(view->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getImageFileName(), kNext);
    expectSize(copy->getContentSize(), {120.0f, 50.0f});
    EXPECT_TRUE(copy->isKeepContentSize());
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_FLOAT_EQ(copy->getCapInsets().size.width, 2.0f);
    EXPECT_EQ(copy->getOpacity(), 99);

    view->unloadSpriteTexture();
    auto* lazyCopy = dynamic_cast<QelSpriteImageView*>(view->clone(false, false));
    ASSERT_NE(lazyCopy, nullptr);
    EXPECT_FALSE(lazyCopy->isSpriteLoaded());
    EXPECT_EQ(lazyCopy->getSpriteFileName(), kNext);
    expectSize(lazyCopy->getKeptSize(), {120.0f, 50.0f});
}
