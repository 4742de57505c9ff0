/*
 * Drives a popup menu with taps and time steps and checks where its buttons stand, which ones show
 * and which picture the main button wears. SetUp builds a closed menu with two row items and two
 * column items, one of them fixed, and each test starts from that state. Open and closed positions
 * are reached by a slide, so the tests step the clock before they compare them. Expected places
 * are whole multiples of step, counted from the main button.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "framework/SornPopupMenu.h"
#include "tests/framework/FrameworkScene.h"
#include "toolkit/QelButton.h"

using engine::Vec2;

namespace {

constexpr int kRowA = 11;
constexpr int kRowB = 12;
constexpr int kColumnA = 21;
constexpr int kColumnFixed = 22;
constexpr float kSpace = 10.0f;
// Near the top-left corner of the visible area (the design is cropped at 1080 x 1920).
const Vec2 kMainPosition{120.0f, 1200.0f};

class SornPopupMenuTest : public FrameworkScene {
protected:
    void SetUp() override {
        FrameworkScene::SetUp();
        // Clicks are kept as tags in the order they arrive, so a test can compare the whole
        // sequence at once.
        menu = SornPopupMenu::create(
            [this](engine::Node* node, QelTouchEvent*) { clicks.push_back(node->getTag()); });
        main = menu->setMainButton("button/menu.png", kMainPosition.x, kMainPosition.y,
                                   SornToolbar::kTagPopupMain, 1.0f, nullptr, nullptr, 10, 0);
        // The order of adding decides the places: kRowA gets the first place beside the main
        // button, kRowB the second.
        menu->addHorizontalButton("button/map.png", kRowA, 1.0f, nullptr, nullptr, 0);
        menu->addHorizontalButton("button/rate.png", kRowB, 1.0f, nullptr, nullptr, 0);
        menu->addVerticalButton("button/home.png", kColumnA, 1.0f, nullptr, nullptr, 0);
        menu->addFixedVerticalButton("button/moregame.png", kColumnFixed, 1.0f, nullptr, nullptr,
                                     0);
        scene->addChild(menu);
        harness->step(0.05);
        // One place is the main button's size plus the gap, so a button 100 wide gives a step.x of
        // 110. The positions are compared exactly, so kSpace has to equal the gap the menu itself
        // uses.
        step = Vec2(main->getContentSize().width + kSpace, main->getContentSize().height + kSpace);
    }

    Vec2 at(int tag) { return menu->getButtonByTag(tag)->getPosition(); }
    bool shown(int tag) { return menu->getButtonByTag(tag)->isVisible(); }

    SornPopupMenu* menu = nullptr;
    QelButton* main = nullptr;
    std::vector<int> clicks;
    Vec2 step;
};

TEST_F(SornPopupMenuTest, ClosedOnEntryWithOnlyTheFixedButtonBesideTheMainButton) {
    EXPECT_FALSE(menu->isOpened());
    EXPECT_FALSE(shown(kRowA));
    EXPECT_FALSE(shown(kColumnA));
    EXPECT_TRUE(shown(kColumnFixed));
    // The column goes down from a main button above the middle; the fixed one is its first.
    EXPECT_EQ(at(kColumnFixed), kMainPosition + Vec2(0.0f, -step.y));
    EXPECT_EQ(main->getSpriteFileName(), "button/menu.png");
}

TEST_F(SornPopupMenuTest, OpensRightAndDownFromTheTopLeftInItsSlideTime) {
    harness->tap(kMainPosition);
    EXPECT_TRUE(menu->isOpened());
    EXPECT_EQ(main->getSpriteFileName(), "button/menu_opened.png");
    // The extra 0.05 seconds carries the clock past the end of the slide; earlier, the buttons
    // would still be between two places.
    harness->step(SornPopupMenu::kSlideSeconds + 0.05);
    EXPECT_EQ(at(kRowA), kMainPosition + Vec2(step.x, 0.0f));
    EXPECT_EQ(at(kRowB), kMainPosition + Vec2(2 * step.x, 0.0f));
    EXPECT_EQ(at(kColumnA), kMainPosition + Vec2(0.0f, -step.y));
    // Opening moves the fixed button from the first place to the second, because kColumnA was
    // added before it and now takes the first.
    EXPECT_EQ(at(kColumnFixed), kMainPosition + Vec2(0.0f, -2 * step.y));
    EXPECT_TRUE(shown(kRowB));
    EXPECT_EQ(clicks, (std::vector<int>{SornToolbar::kTagPopupMain}));
}

TEST_F(SornPopupMenuTest, ClosingSlidesHomeAndHidesAllButTheFixedButton) {
    harness->tap(kMainPosition);
    // Waits out the opening slide, since a tap during it would be dropped and the menu would stay
    // open.
    harness->step(0.5);
    harness->tap(kMainPosition);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_TRUE(shown(kRowA)) << "still sliding home";
    harness->step(SornPopupMenu::kSlideSeconds + 0.05);
    // isOpened turns false at the tap, but the items are hidden only when the slide home is over.
    EXPECT_FALSE(shown(kRowA));
    EXPECT_EQ(at(kRowA), kMainPosition);
    EXPECT_TRUE(shown(kColumnFixed));
    EXPECT_EQ(at(kColumnFixed), kMainPosition + Vec2(0.0f, -step.y));
    EXPECT_EQ(main->getSpriteFileName(), "button/menu.png");
}

TEST_F(SornPopupMenuTest, ASecondTapDuringTheSlideIsIgnored) {
    harness->tap(kMainPosition);
    harness->step(0.05);
    harness->tap(kMainPosition);
    EXPECT_TRUE(menu->isOpened());
    harness->step(0.3);
    // The early tap is dropped, not kept for later: the row still reaches its open places, and the
    // next tap closes the menu. Had it been queued, the menu would have closed by itself.
    EXPECT_EQ(at(kRowB), kMainPosition + Vec2(2 * step.x, 0.0f));
    harness->tap(kMainPosition);
    EXPECT_FALSE(menu->isOpened());
}

TEST_F(SornPopupMenuTest, AutoCloseClosesOnAnyTouchAndTheTouchStillGoesThrough) {
    int sceneClicks = 0;
    QelButton* below = QelButton::create("button/next.png");
    below->setPosition(500.0f, 500.0f);
    below->setOnClick([&](engine::Node*, QelTouchEvent*) { ++sceneClicks; });
    // The negative order puts this button behind the menu, so the tap has to get past the open
    // menu to count.
    scene->addChild(below, -1);
    menu->setAutoCloseMenu(true);
    menu->openMenu(false);
    harness->step(0.5);
    harness->tap(500.0f, 500.0f);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(SornPopupMenuTest, RemovingAnItemOfAnOpenMenuClosesItFirst) {
    menu->openMenu(false);
    harness->step(0.5);
    menu->removeItem(kRowA);
    EXPECT_FALSE(menu->isOpened());
    // The count drops at once while the node stays a child until kRemoveDelay has passed, so the
    // two must not be taken for each other in between.
    EXPECT_EQ(menu->getHorizontalButtonCount(), 1);
    EXPECT_NE(menu->getChildByTag(kRowA), nullptr);
    harness->step(SornPopupMenu::kRemoveDelay + 0.05);
    EXPECT_EQ(menu->getChildByTag(kRowA), nullptr);
    menu->openMenu(false);
    harness->step(0.5);
    // With kRowA gone, kRowB moves up from two steps to one.
    EXPECT_EQ(at(kRowB), kMainPosition + Vec2(step.x, 0.0f));
}

}  // namespace
