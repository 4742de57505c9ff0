/*
 * Checks that QelSpriteImageView, and QelButton through the same interface, show their picture
 * through a nine-slice sprite held in the protected node. The tests change the picture by loading,
 * unloading or pressing, then compare the view's content size with the scale or size of that inner
 * sprite. The expected numbers rest on two test pictures: button/next.png is 40 by 20 and a.png is
 * 10 by 60.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/sprites/Scale9Sprite.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/scene/Scene.h"
#include "tests/support/toolkit/TestPictures.h"
#include "tests/toolkit_nodes/NodeScene.h"
#include "toolkit/QelButton.h"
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
        // ASSERT macros need a function returning void, so a failed creation is reported by EXPECT
        // and null is returned by hand.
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
    // Being under the protected node keeps the inner sprite out of the view's ordinary children,
    // which is why the child count below is 0.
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
    // The size is set before keepContentSize(), so 200 by 80 is the size to keep. Without
    // nine-slice the picture is scaled to fit: a.png gets 200 / 10 = 20 across and 80 / 60 up.
    // When the size is not kept, the view shrinks to 10 by 60 and both scales are 1.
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

    // Switching nine-slice off gives the inner sprite its natural 40 by 20 back and stretches it
    // by scale instead, 300 / 40 = 7.5 across. The view itself still measures 300 by 90.
    view->setScale9Enabled(false);
    expectSize(scale9->getContentSize(), {40.0f, 20.0f});
    EXPECT_FLOAT_EQ(scale9->getScaleX(), 300.0f / 40.0f);
}

TEST_F(QelSpriteImageViewTest, ALazyViewShowsThePlaceholderUntilLoaded) {
    QelSpriteImageView* view = addView(kNext);
    view->unloadSpriteTexture();
    EXPECT_FALSE(view->isSpriteLoaded());
    expectSize(view->getContentSize(), TestPictures::sizeOf(QelSprite::kPlaceholderFile));
    // No frame is stepped before the checks, so the view must report itself loaded and have the
    // picture's size as soon as this call returns, even with true passed.
    view->loadSpriteTexture(true);
    EXPECT_TRUE(view->isSpriteLoaded());
    expectSize(view->getContentSize(), {40.0f, 20.0f});
}

TEST_F(QelSpriteImageViewTest, PressingSwapsTheViewsPicture) {
    QelSpriteImageView* view = addView(kNext);
    // With the size kept, the view stays 40 by 20 whatever the size of the selected picture.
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

    // Cloning an unloaded view must not load the picture. The copy still has to carry the file
    // name and the kept size of 120 by 50, although the view shows the placeholder at this point.
    view->unloadSpriteTexture();
    auto* lazyCopy = dynamic_cast<QelSpriteImageView*>(view->clone(false, false));
    ASSERT_NE(lazyCopy, nullptr);
    EXPECT_FALSE(lazyCopy->isSpriteLoaded());
    EXPECT_EQ(lazyCopy->getSpriteFileName(), kNext);
    expectSize(lazyCopy->getKeptSize(), {120.0f, 50.0f});
}

// An image view and a button draw through their nine-slice sprite, so what a document sets
// on the node must reach it, also after the picture changes.
struct ForwardCase {
    const char* name;
    // A plain function pointer, so the factories in the table must be lambdas without captures.
    QelSpriteImageView* (*make)();
};

class QelNineSliceForwarding : public QelSpriteImageViewTest,
                               public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(QelNineSliceForwarding, BlendFunctionAndCameraMaskReachThePictureAcrossPictureChanges) {
    QelSpriteImageView* view = GetParam().make();
    ASSERT_NE(view, nullptr);
    view->setPosition(kCentre);
    scene->addChild(view);
    view->setBlendFunc(engine::BlendFunc::ADDITIVE);
    view->setCameraMask(4);
    ASSERT_NE(view->getScale9Sprite(), nullptr);
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(view->getScale9Sprite()->getCameraMask(), 4);
    EXPECT_EQ(view->getProtectedNode()->getCameraMask(), 4);

    // Pressing shows the selected picture through a new nine-slice sprite.
    log.listenForClicks(view);
    view->setSelectedSpriteSuffix("_s", nullptr, false);
    harness.touchDown(0, kCentre);
    // Stops the test if the picture did not change, since the old nine-slice sprite would pass the
    // blend check below without proving anything. The sprite is fetched again for the same reason:
    // a pointer taken before the press would refer to the old one.
    ASSERT_EQ(view->getImageFileName(), "button/next_s.png");
    ASSERT_NE(view->getScale9Sprite(), nullptr);
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc(), engine::BlendFunc::ADDITIVE);
}

TEST_P(QelNineSliceForwarding, LeavingGreyGivesThePictureTheStandardProgramBack) {
    QelSpriteImageView* view = GetParam().make();
    ASSERT_NE(view, nullptr);
    engine::GLProgramCache* programs = engine::GLProgramCache::getInstance();
    engine::GLProgram* standard =
        programs->getGLProgram(engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    engine::GLProgram* other =
        programs->getGLProgram(engine::GLProgram::SHADER_NAME_POSITION_COLOR);
    ASSERT_NE(other, standard);
    engine::Scale9Sprite* picture = view->getScale9Sprite();
    ASSERT_NE(picture, nullptr);
    // A foreign program is planted on the picture to make the reset visible. The view was never
    // grey, so setGrayEnabled(false) has to put the standard program back even when the grey state
    // does not change.
    picture->setGLProgram(other);
    ASSERT_EQ(picture->getGLProgramState()->getGLProgram(), other);
    view->setGrayEnabled(false, false);
    EXPECT_EQ(picture->getGLProgramState()->getGLProgram(), standard);
}

INSTANTIATE_TEST_SUITE_P(
    ViewsAndButtons, QelNineSliceForwarding,
    ::testing::Values(
        ForwardCase{"ImageView", [] { return QelSpriteImageView::create(kNext, true); }},
        ForwardCase{"Button", []() -> QelSpriteImageView* { return QelButton::create(kNext); }}),
    [](const ::testing::TestParamInfo<ForwardCase>& info) { return std::string(info.param.name); });
