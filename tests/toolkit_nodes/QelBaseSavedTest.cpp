/*
 * Checks the saved slots of a toolkit node: position, scale, rotation, both z orders, visibility,
 * enabled state and opacity. Saving copies the current value into a slot, and restoring writes it
 * back, at once or, for the values that take a duration, as an animation. Saving has to come
 * first, because an unsaved slot holds a default. The position restore can also wait for a delay,
 * keep the node untouchable in flight and report its arrival through a callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/toolkit_nodes/NodeScene.h"

using engine::Vec2;

namespace {

const Vec2 kHome{200.0f, 300.0f};
const Vec2 kDropped{500.0f, 900.0f};

class QelBaseSaved : public NodeScene {};

}  // namespace

TEST_F(QelBaseSaved, SlotsNeverSavedRestoreTheirDefaults) {
    CloneableQelNode* node = addCloneable(kDropped);
    node->setScale(2.0f, 3.0f);
    node->setRotation(45.0f);
    node->setLocalZOrder(7);
    node->setGlobalZOrder(4.0f);
    node->setVisible(false);
    node->setEnabled(false, false);
    node->setOpacity(10);

    // Nothing was saved, so these calls write the defaults and not the earlier values: the node
    // jumps from kDropped to (0, 0).
    node->restoreSavedPosition(0.0f);
    node->restoreSavedScale(0.0f);
    node->restoreSavedRotation(0.0f);
    node->restoreSavedZOrder();
    node->restoreSavedGlobalZOrder();
    node->restoreSavedVisible();
    node->restoreSavedEnabled(false);
    node->restoreSavedOpacity(0.0f);

    EXPECT_EQ(node->getPosition(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_EQ(node->getLocalZOrder(), 0);
    EXPECT_EQ(node->getGlobalZOrder(), 0.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(node->isEnabled());
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(QelBaseSaved, SaveCurrentPropertiesRecordsEverySlot) {
    CloneableQelNode* node = addCloneable(kHome);
    node->setScale(1.5f, 0.5f);
    node->setRotation(30.0f);
    node->setLocalZOrder(3);
    node->setGlobalZOrder(2.7f);
    node->setVisible(false);
    node->setEnabled(false, false);
    node->setOpacity(120);
    node->saveCurrentProperties();

    EXPECT_EQ(node->getSavedPosition(), kHome);
    // With uneven scales the single getter gives the X value.
    EXPECT_EQ(node->getSavedScale(), 1.5f);
    EXPECT_EQ(node->getSavedScaleX(), 1.5f);
    EXPECT_EQ(node->getSavedScaleY(), 0.5f);
    EXPECT_EQ(node->getSavedRotation(), 30.0f);
    EXPECT_EQ(node->getSavedZOrder(), 3);
    EXPECT_EQ(node->getSavedGlobalZOrder(), 2);
    EXPECT_FALSE(node->getSavedVisible());
    EXPECT_FALSE(node->getSavedEnabled());
    EXPECT_EQ(node->getSavedOpacity(), 120);
}

// The slot cuts the fraction off: 2.7 is stored as 2, not rounded to 3. Restoring therefore gives
// 2.0 and not the value the node had when it was saved.
TEST_F(QelBaseSaved, GlobalZOrderIsSavedAsAWholeNumber) {
    CloneableQelNode* node = addCloneable(kHome);
    node->setGlobalZOrder(2.7f);
    node->saveCurrentGlobalZOrder();
    node->setGlobalZOrder(9.0f);
    node->restoreSavedGlobalZOrder();
    EXPECT_EQ(node->getSavedGlobalZOrder(), 2);
    EXPECT_EQ(node->getGlobalZOrder(), 2.0f);
}

TEST_F(QelBaseSaved, RestoringWithoutDurationSetsAtOnceWithoutAnAction) {
    CloneableQelNode* node = addCloneable(kHome);
    node->saveCurrentProperties();
    node->setPosition(kDropped);
    node->setScale(3.0f);
    node->setRotation(90.0f);
    node->setOpacity(0);
    node->restoreSavedPosition(0.0f);
    node->restoreSavedScale(0.0f);
    node->restoreSavedRotation(0.0f);
    node->restoreSavedOpacity(0.0f);
    // An action left running could overwrite values set later, so a zero duration has to write
    // directly.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), kHome);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(QelBaseSaved, RestoringWithDurationAnimatesToTheSavedValues) {
    CloneableQelNode* node = addCloneable(kHome);
    node->setScale(2.0f, 1.0f);
    node->setRotation(40.0f);
    node->setOpacity(200);
    node->saveCurrentProperties();
    node->setPosition(kHome + Vec2{100.0f, 0.0f});
    node->setScale(4.0f, 1.0f);
    node->setRotation(80.0f);
    node->setOpacity(0);

    node->restoreSavedPosition(0.5f);
    node->restoreSavedScale(0.5f);
    node->restoreSavedRotation(0.5f);
    node->restoreSavedOpacity(0.5f);
    // Half of the 0.5 s has passed, so the four values are midway: x from 300 to 200 is at 250,
    // scale from 4 to 2 at 3, rotation from 80 to 40 at 60, opacity from 0 to 200 at 100. The
    // animations run side by side without cancelling one another.
    harness.step(0.25);
    EXPECT_NEAR(node->getPositionX(), kHome.x + 50.0f, 0.5f);
    EXPECT_NEAR(node->getScaleX(), 3.0f, 0.05f);
    EXPECT_NEAR(node->getRotation(), 60.0f, 0.5f);
    EXPECT_NEAR(node->getOpacity(), 100, 2);
    // The total is now 0.55 s, past the end, and the final values must be exact.
    harness.step(0.3);
    EXPECT_EQ(node->getPosition(), kHome);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getRotation(), 40.0f);
    EXPECT_EQ(node->getOpacity(), 200);
}

TEST_F(QelBaseSaved, ADroppedItemFliesBackUntouchableAndBecomesTouchableOnArrival) {
    CloneableQelNode* item = addCloneable(kHome);
    CloneableQelNode* child = addCloneable({50.0f, 50.0f}, item);
    log.listenForClicks(item);
    item->saveCurrentPosition();
    item->setPosition(kDropped);

    // The states are recorded inside the callback because the order matters: when it runs, the
    // item must already be home and both nodes enabled. Checks made after the step could not show
    // that.
    std::vector<std::string> atDone;
    item->restoreSavedPosition(0.3f, false, true, true, 0.0f, [&] {
        atDone.push_back(item->isEnabled() ? "enabled" : "disabled");
        atDone.push_back(child->isEnabled() ? "child enabled" : "child disabled");
        atDone.push_back(item->getPosition() == kHome ? "home" : "away");
    });
    harness.stepFrames(1);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(child->isEnabled());
    // The tap goes to where the item is in flight, so the missing click is not a missed target.
    pressAndLift(item->getPositionWorld());
    EXPECT_EQ(log.count("click"), 0);

    harness.step(0.15);
    EXPECT_TRUE(atDone.empty());
    EXPECT_FALSE(item->isEnabled());
    harness.step(0.2);
    EXPECT_EQ(atDone, (std::vector<std::string>{"enabled", "child enabled", "home"}));
    pressAndLift(kHome);
    EXPECT_EQ(log.count("click"), 1);
}

TEST_F(QelBaseSaved, TheFlyBackWaitsForItsDelay) {
    CloneableQelNode* item = addCloneable(kHome);
    item->saveCurrentPosition();
    item->setPosition(kDropped);
    bool done = false;
    item->restoreSavedPosition(0.2f, false, true, false, 0.5f, [&] { done = true; });
    // The flight lasts from 0.5 s to 0.7 s. At 0.45 s the item has not moved, and at 0.75 s it has
    // landed.
    harness.step(0.45);
    EXPECT_EQ(item->getPosition(), kDropped);
    harness.step(0.3);
    EXPECT_EQ(item->getPosition(), kHome);
    EXPECT_TRUE(done);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(QelBaseSaved, EnabledIsSavedAndRestoredPerToolkitChildWhenRecursive) {
    CloneableQelNode* parent = addCloneable(kHome);
    CloneableQelNode* on = addCloneable({}, parent);
    CloneableQelNode* off = addCloneable({}, parent);
    off->setEnabled(false, false);
    parent->saveCurrentEnabled(true);
    parent->setEnabled(false, true);
    // Each node goes back to its own slot: off was saved as disabled, so it stays disabled
    // although its parent is enabled again.
    parent->restoreSavedEnabled(true);
    EXPECT_TRUE(parent->isEnabled());
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());

    parent->setEnabled(false, true);
    // Without recursion the children's slots are not applied, so on keeps the disabled state it
    // was just given.
    parent->restoreSavedEnabled(false);
    EXPECT_TRUE(parent->isEnabled());
    EXPECT_FALSE(on->isEnabled());
}

TEST_F(QelBaseSaved, SetSavedEnabledRecursiveReachesTheToolkitChildren) {
    CloneableQelNode* parent = addCloneable(kHome);
    CloneableQelNode* child = addCloneable({}, parent);
    parent->setSavedEnabled(false, false);
    // Nothing has written the child's slot yet, so it still holds the default, true.
    EXPECT_TRUE(child->getSavedEnabled());
    parent->setSavedEnabled(false, true);
    EXPECT_FALSE(child->getSavedEnabled());
}
