/*
 * Takes modal dialogs through showing, closing, the back key and touches in a running scene, and
 * checks mask opacity, callback counts and whether the dialog keeps its parent. addDialog builds
 * the content and adds the dialog to the scene without showing it; a test then sets its callbacks,
 * calls show and moves time on with harness->step. Those steps matter because the fade, the shown
 * callback and the removal after closing happen over time, not inside show or close.
 */
#include <gtest/gtest.h>

#include "engine/2d/LayerColor.h"
#include "engine/scene/Scene.h"
#include "framework/SornModalDialog.h"
#include "framework/SornPopupMenu.h"
#include "tests/framework/FrameworkScene.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelLayer.h"

using engine::Vec2;

namespace {

const Vec2 kPanelAt{384.0f, 680.0f};
const Vec2 kCloseAt{384.0f, 680.0f};
// Lies 430 units below the panel's position (680 - 250), clear of the panel, so a tap here lands
// on the mask.
const Vec2 kOutside{384.0f, 250.0f};

class SornModalDialogTest : public FrameworkScene {
protected:
    // A panel (a button) with, when asked, a close button tagged `closeTag` on top of it.
    SornModalDialog* addDialog(bool removeOnClose, int closeTag = 0, int zOrder = 1001) {
        QelLayer* content = QelLayer::create();
        QelButton* panel = QelButton::create("button/uiButton014.png");
        panel->setPosition(kPanelAt);
        content->addChild(panel);
        SornModalDialog* dialog = SornModalDialog::create(content, removeOnClose);
        // Tag 0 means no close button, in which case the back key closes the dialog directly.
        if (closeTag != 0) {
            QelButton* close = QelButton::create("button/next.png");
            close->setTag(closeTag);
            close->setPosition(kCloseAt);
            // The back key presses this button instead of closing the dialog, so the handler has
            // to call close itself.
            close->setOnClick([this, dialog](engine::Node*, QelTouchEvent*) {
                ++closeClicks;
                dialog->close(-1);
            });
            content->addChild(close, 1);
        }
        scene->addChild(dialog, zOrder);
        return dialog;
    }

    int closeClicks = 0;
};

TEST_F(SornModalDialogTest, TheMaskFadesToItsOpacityInItsDuration) {
    SornModalDialog* dialog = addDialog(false);
    dialog->show(SornModalDialogAnimationPop);
    harness->step(0.25);
    const int halfway = dialog->getMaskLayer()->getOpacity();
    // An even fade to 150 would be near 75 at its midpoint; the wide bounds leave room for frame
    // timing. By 0.55 seconds it must have arrived.
    EXPECT_GT(halfway, 30);
    EXPECT_LT(halfway, 130);
    harness->step(0.3);
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 150);
    EXPECT_TRUE(dialog->isShown());

    SornModalDialog* darker = addDialog(false);
    darker->setMaskOpacity(200);
    darker->show(SornModalDialogAnimationBackOut);
    harness->step(0.6);
    EXPECT_EQ(darker->getMaskLayer()->getOpacity(), 200);
}

TEST_F(SornModalDialogTest, ShowingAVisibleDialogChangesNothing) {
    int shownCount = 0;
    SornModalDialog* dialog = addDialog(false);
    dialog->setOnDialogShown([&](SornModalDialog*) { ++shownCount; });
    dialog->show(SornModalDialogAnimationPop);
    harness->step(1.0);
    // The dialog is already visible, so a second show, even with another animation, must not run
    // the shown callback again.
    dialog->show(SornModalDialogAnimationBackOut);
    harness->step(1.0);
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 150);
}

TEST_F(SornModalDialogTest, TheBackKeyPressesTheCloseButtonThroughItsHandler) {
    int closed = 0;
    SornModalDialog* dialog = addDialog(true, SornToolbar::kTagClose);
    dialog->setOnDialogClose([&](SornModalDialog*) { ++closed; });
    dialog->show(SornModalDialogAnimationPop);
    harness->step(1.0);
    harness->keyBack();
    EXPECT_EQ(closeClicks, 1);
    // The close callback has run before any further step; only the removal from the scene waits
    // for kRemoveDelay, which the extra 0.1 seconds steps past.
    EXPECT_EQ(closed, 1);
    harness->step(SornModalDialog::kRemoveDelay + 0.1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(SornModalDialogTest, WithoutATaggedButtonTheBackKeyClosesDirectly) {
    SornModalDialog* dialog = addDialog(false);
    dialog->show(SornModalDialogAnimationBackOut);
    harness->step(1.0);
    harness->keyBack();
    harness->step(SornModalDialog::kHideDelay + 0.1);
    EXPECT_FALSE(dialog->isShowing());
    // With removeOnClose false the dialog is hidden but stays a child of the scene, so the same
    // object can be shown again below.
    EXPECT_EQ(dialog->getParent(), scene) << "kept for showing again";
    harness->step(1.0);
    dialog->show(SornModalDialogAnimationPop);
    harness->step(1.0);
    EXPECT_TRUE(dialog->isShown());
}

// Three presses peel off one layer each: the upper dialog at 1002, the lower one at 1001, then the
// menu at 10. The menu list must stay empty until both dialogs are closed; the third press then
// arrives as a click on the home button.
TEST_F(SornModalDialogTest, TheBackKeyClosesOnlyTheTopmostDialogAndNotTheMenuBelow) {
    std::vector<int> menuClicks;
    SornPopupMenu* menu = SornPopupMenu::create(
        [&](engine::Node* node, QelTouchEvent*) { menuClicks.push_back(node->getTag()); });
    menu->setMainButton("button/menu.png", 120, 1200, SornToolbar::kTagPopupMain, 1.0f, nullptr,
                        nullptr, 10, 0);
    menu->addVerticalButton("button/home.png", SornToolbar::kTagHome, 1.0f, nullptr, nullptr, 0);
    scene->addChild(menu, 10);

    SornModalDialog* lower = addDialog(false, 0, 1001);
    SornModalDialog* upper = addDialog(false, 0, 1002);
    lower->show(SornModalDialogAnimationPop);
    upper->show(SornModalDialogAnimationPop);
    harness->step(1.0);

    harness->keyBack();
    harness->step(1.0);
    EXPECT_FALSE(upper->isShowing());
    EXPECT_TRUE(lower->isShown());
    EXPECT_TRUE(menuClicks.empty());

    harness->keyBack();
    harness->step(1.0);
    EXPECT_FALSE(lower->isShowing());
    EXPECT_TRUE(menuClicks.empty());

    harness->keyBack();
    EXPECT_EQ(menuClicks, (std::vector<int>{SornToolbar::kTagHome}));
}

TEST_F(SornModalDialogTest, TouchesOutsideTheContentNeverReachTheSceneBelow) {
    int sceneClicks = 0;
    QelButton* below = QelButton::create("button/next.png");
    // Sits exactly where the tap will land, so it would be clicked if the mask let the touch
    // through.
    below->setPosition(kOutside);
    below->setOnClick([&](engine::Node*, QelTouchEvent*) { ++sceneClicks; });
    scene->addChild(below);
    int outside = 0;
    SornModalDialog* dialog = addDialog(false);
    dialog->setOnClickOutside([&](engine::Node*, QelTouchEvent*) { ++outside; });
    dialog->show(SornModalDialogAnimationPop);
    harness->step(1.0);
    harness->tap(kOutside);
    EXPECT_EQ(sceneClicks, 0);
    EXPECT_EQ(outside, 1);
    EXPECT_TRUE(dialog->isShown()) << "closing on outside clicks is off by default";
}

TEST_F(SornModalDialogTest, ClickOutsideClosingClosesOnTheMaskOnly) {
    SornModalDialog* dialog = addDialog(false);
    dialog->setClickOutsideClose(true);
    dialog->show(SornModalDialogAnimationPop);
    harness->step(1.0);
    // The first tap hits the content and must leave the dialog open even though closing on outside
    // clicks is on.
    harness->tap(kPanelAt);
    harness->step(1.0);
    EXPECT_TRUE(dialog->isShown());
    harness->tap(kOutside);
    harness->step(1.0);
    EXPECT_FALSE(dialog->isShowing());
}

TEST_F(SornModalDialogTest, ADialogClosedDuringItsPopInEndsCleanly) {
    int shownCount = 0;
    int closed = 0;
    SornModalDialog* dialog = addDialog(true, SornToolbar::kTagClose);
    dialog->setOnDialogShown([&](SornModalDialog*) { ++shownCount; });
    dialog->setOnDialogClose([&](SornModalDialog*) { ++closed; });
    dialog->show(SornModalDialogAnimationPop);
    // Stops in the middle of the pop-in, before the shown callback is due. Closing now must cancel
    // that callback, and the second close must not count again.
    harness->step(0.1);
    dialog->close(-1);
    dialog->close(-1);
    // Long enough for both the rest of the pop-in and the delayed removal, so a late callback
    // would show up in the counts.
    harness->step(2.0);
    EXPECT_EQ(shownCount, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
