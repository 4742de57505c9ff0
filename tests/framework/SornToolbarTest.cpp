/*
 * Checks how toolbars turn the back key into an action or a button click, and how the music switch
 * keeps its state. Presses that follow each other too quickly act once, so tests that expect a
 * second press to count first step the clock. The back key switch and the mute state are reached
 * through static calls and belong to no single toolbar, so the tests that change them put them
 * back.
 */
#include <gtest/gtest.h>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "framework/SornPopupMenu.h"
#include "framework/SornToolbar.h"
#include "platform/QelUtils.h"
#include "tests/framework/FrameworkScene.h"
#include "toolkit/QelButton.h"

namespace {

class SornToolbarTest : public FrameworkScene {
protected:
    SornToolbar* addBackKeyCounter(int* count) {
        // The callback keeps the pointer, so the counter must live as long as a key press can
        // still reach the toolbar.
        SornToolbar* toolbar = SornToolbar::createBackKey([count] { ++*count; });
        scene->addChild(toolbar);
        return toolbar;
    }
};

struct BackKeyCase {
    const char* name;
    double secondsBetween;
    int expectedActions;
};

class BackKeyWindow : public SornToolbarTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyWindow, PressesInsideTheSharedWindowActOnce) {
    int count = 0;
    addBackKeyCounter(&count);
    harness->keyBack();
    harness->step(GetParam().secondsBetween);
    harness->keyBack();
    EXPECT_EQ(count, GetParam().expectedActions);
}

// The cases stand on both sides of the window's end: a second press after 0.79 seconds is
// swallowed, one after 0.9 counts, giving 2. The names become part of the test names, so they must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Times, BackKeyWindow,
                         ::testing::Values(BackKeyCase{"HalfASecond", 0.5, 1},
                                           BackKeyCase{"JustInside", 0.79, 1},
                                           BackKeyCase{"NineTenths", 0.9, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SornToolbarTest, TheBackKeyDoesNothingWhileDisabledOrHidden) {
    int count = 0;
    SornToolbar* toolbar = addBackKeyCounter(&count);
    SornToolbar::setBackKeyEnabled(false);
    harness->keyBack();
    // The key is enabled again before the toolbar is hidden, so that the next press tests the
    // hiding alone.
    SornToolbar::setBackKeyEnabled(true);
    toolbar->setVisible(false);
    // A full second lies beyond the window, so a press that does nothing here cannot be blamed on
    // coming too soon.
    harness->step(1.0);
    harness->keyBack();
    EXPECT_EQ(count, 0);
    toolbar->setVisible(true);
    harness->step(1.0);
    harness->keyBack();
    // Shows that the toolbar was able to act all along, which gives the two silent presses their
    // meaning.
    EXPECT_EQ(count, 1);
}

TEST_F(SornToolbarTest, TheBackKeyPressesTheCloseButtonBeforeTheHomeButton) {
    std::vector<int> clicked;
    SornToolbar* toolbar = SornToolbar::create(
        [&](engine::Node* node, QelTouchEvent*) { clicked.push_back(node->getTag()); });
    scene->addChild(toolbar);
    toolbar->addButton("button/home.png", 100, 100, SornToolbar::kTagHome, 1.0f, nullptr, nullptr,
                       0, 0);
    // Added after the home button on purpose: the close button must win by its tag and not by
    // being first.
    toolbar->addButton("button/next.png", 300, 100, SornToolbar::kTagClose, 1.0f, nullptr, nullptr,
                       0, 0);
    harness->keyBack();
    toolbar->getButtonByTag(SornToolbar::kTagClose)->removeFromParent();
    harness->step(1.0);
    harness->keyBack();
    EXPECT_EQ(clicked, (std::vector<int>{SornToolbar::kTagClose, SornToolbar::kTagHome}));
}

TEST_F(SornToolbarTest, TheMusicSwitchSilencesBothAndSurvivesARestart) {
    SornToolbar* toolbar = SornToolbar::create(nullptr);
    scene->addChild(toolbar);
    QelButton* music = toolbar->addButton("button/music_def_on.png", 200, 200,
                                          SornToolbar::kTagMusic, 1.0f, nullptr, nullptr, 0, 0);
    ASSERT_NE(music, nullptr);
    // The taps below flip the state, so the checks make sense only from a known, unmuted start.
    ASSERT_FALSE(QelUtils::getIsBGMusicMute());

    harness->tap(music->getPosition());
    EXPECT_TRUE(QelUtils::getIsBGMusicMute());
    EXPECT_TRUE(QelUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), "button/music_def_off.png");

    // Dropping the settings object stands in for a restart: the second toolbar has to come up with
    // the mute that was chosen before.
    engine::UserDefault::destroyInstance();
    SornToolbar* again = SornToolbar::create(nullptr);
    scene->addChild(again);
    // The name of the "on" picture is passed although the sound is muted; the button must pick the
    // "off" picture from the state. It sits at y 400 because the first toolbar is still in the
    // scene with its button at 200.
    QelButton* restored = again->addButton("button/music_def_on.png", 200, 400,
                                           SornToolbar::kTagMusic, 1.0f, nullptr, nullptr, 0, 0);
    EXPECT_TRUE(QelUtils::getIsBGMusicMute());
    EXPECT_EQ(restored->getSpriteFileName(), "button/music_def_off.png");

    harness->step(0.5);
    harness->tap(restored->getPosition());
    EXPECT_FALSE(QelUtils::getIsBGMusicMute());
    EXPECT_FALSE(QelUtils::getIsEffectMute());
    EXPECT_EQ(restored->getSpriteFileName(), "button/music_def_on.png");
}

TEST_F(SornToolbarTest, APopupMenuHearsTheBackKeyOnItsHiddenHomeButton) {
    std::vector<int> clicked;
    SornPopupMenu* menu = SornPopupMenu::create(
        [&](engine::Node* node, QelTouchEvent*) { clicked.push_back(node->getTag()); });
    menu->setMainButton("button/menu.png", 80, 1280, SornToolbar::kTagPopupMain, 1.0f, nullptr,
                        nullptr, 10, 0);
    menu->addVerticalButton("button/home.png", SornToolbar::kTagHome, 1.0f, nullptr, nullptr, 0);
    scene->addChild(menu);
    harness->step(0.1);
    ASSERT_FALSE(menu->getButtonByTag(SornToolbar::kTagHome)->isVisible());
    harness->keyBack();
    // A hidden home button inside a visible menu still answers the key, whereas a toolbar that is
    // itself hidden does not.
    EXPECT_EQ(clicked, (std::vector<int>{SornToolbar::kTagHome}));
}

}  // namespace
