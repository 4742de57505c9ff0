/*
 * Removes, inserts, adds, selects and clicks items of a scroll row, also while a page turns, and
 * checks that the row closes up again. The counter done is raised by the callbacks handed to the
 * list, so it shows both that an accepted change reports its end and that a refused one stays
 * silent. Tags and the item count change at once while positions follow over time, which is why
 * tests look at the row during an animation and again after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/toolkit_scroll/ScrollScene.h"

using engine::Vec2;

namespace {

class ScrollItems : public ScrollScene {
protected:
    // Every item sits in its slot, tagged with its index, side by side without a gap.
    void expectGapFreeRow(QelScrollLayer* list) {
        for (int i = 0; i < list->getItemCount(); ++i) {
            engine::Node* node = itemNode(list, i);
            EXPECT_EQ(node->getTag(), i);
            EXPECT_EQ(node->getParent(), list) << "item " << i;
            // Without spacing an item is placed by its middle: item 2 sits 50 + 200 = 250 right of
            // the window's left edge.
            EXPECT_NEAR(node->getPositionX(), kWindowX + 50.0f + 100.0f * i, kNear) << "item " << i;
            // A dragged item flies back to its saved position, so that position has to move along
            // whenever the slot does.
            EXPECT_EQ(list->getItem(i)->getContentBase()->getSavedPosition(), node->getPosition())
                << "item " << i << " saved where it sits";
        }
        EXPECT_EQ(list->getContentWidth(), 100.0f * list->getItemCount());
    }

    QelScrollItem* newItem() { return makeItems(1).front().get(); }

    int done = 0;
};

}  // namespace

TEST_F(ScrollItems, ARemovalSlidesTheFollowingItemsBackAndReportsWhenDone) {
    QelHScrollLayer* list = addRow(5, false);
    engine::Node* removed = itemNode(list, 2);
    engine::Node* third = itemNode(list, 3);
    list->removeItem(2, 0.3f, true, [this](QelScrollLayer*) { ++done; });
    EXPECT_EQ(removed->getParent(), nullptr);
    // Indices close up before the slide has run: the old item 3 is item 2 already, though it still
    // stands near its old slot.
    EXPECT_EQ(third->getTag(), 2);
    EXPECT_EQ(itemNode(list, 3)->getTag(), 3);
    harness.step(0.15);
    EXPECT_EQ(done, 0);
    // Halfway through the 0.3 seconds the item is between its old middle at 350 and its new one at
    // 250.
    EXPECT_GT(third->getPositionX(), kWindowX + 250.0f);
    EXPECT_LT(third->getPositionX(), kWindowX + 350.0f);
    harness.step(0.2);
    EXPECT_EQ(done, 1);
    expectGapFreeRow(list);
}

TEST_F(ScrollItems, AnInsertOpensASlotAndPutsTheItemIntoItAfterTheDelay) {
    QelHScrollLayer* list = addRow(3, false);
    QelScrollItem* item = newItem();
    // The item comes back from the scene, where it was dragged.
    scene->addChild(item->getContentNode());
    // The delay of 0.2 and the slide of 0.3 seconds end at 0.5: the look at 0.1 falls into the
    // delay, the one at 0.55 after the end.
    list->insertItem(
        1, item, 0.3f, [this](QelScrollLayer*) { ++done; }, 0.2f);
    EXPECT_EQ(list->getItemCount(), 4);
    // The former item 1 has its new index at once but keeps its old place until the delay is over.
    EXPECT_EQ(itemNode(list, 2)->getTag(), 2);
    harness.step(0.1);
    EXPECT_EQ(itemNode(list, 2)->getPositionX(), kWindowX + 150.0f) << "still waiting";
    harness.step(0.45);
    EXPECT_EQ(done, 1);
    expectGapFreeRow(list);
    EXPECT_FALSE(item->getContentBase()->isTouchSwallowsTouches()) << "set up like the others";

    // No duration, no delay and no callback is allowed too; two frames are enough for the item to
    // be in its slot.
    list->addItem(newItem(), 0.0f, nullptr, 0.0f);
    harness.stepFrames(2);
    expectGapFreeRow(list);
}

TEST_F(ScrollItems, OutOfRangeRemovalsAndSelectionsAreIgnored) {
    QelHScrollLayer* list = addRow(3, false);
    // With three items, index 3 is the first one past the end. The node passed further down was
    // never in the list.
    list->removeItem(3, 0.1f, true, [this](QelScrollLayer*) { ++done; });
    list->removeItem(-1, 0.1f, true, [this](QelScrollLayer*) { ++done; });
    list->removeItem(engine::Node::create(), 0.1f, true, nullptr);
    harness.step(0.2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(list->getItemCount(), 3);

    log.listenForSelection(list->getItem(1)->getContentBase());
    list->setSelectedItem(1);
    // There is no item 7, yet the call takes the selection from item 1 and is remembered: 7
    // becomes the selected index and 1 the previous one.
    list->setSelectedItem(7);
    EXPECT_EQ(log.names, (std::vector<std::string>{"selected", "deselected"}));
    EXPECT_EQ(list->getSelectedItem(), 7);
    EXPECT_EQ(list->getPreSelectedItem(), 1);
}

// Times for three changes to one row, all counted from the start of the page turn.
struct ChangeCase {
    const char* name;
    // Offsets into the page turn (seconds) of: remove item 2, insert at 0, remove the last.
    float removeAt;
    float insertAt;
    float removeLastAt;
};

class ScrollItemsDuringPageTurn : public ScrollItems,
                                  public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ScrollItemsDuringPageTurn, ChangesWhileAPageTurnsEndInAGapFreeRow) {
    const ChangeCase& c = GetParam();
    QelHScrollLayer* list = addRow(9, true);
    list->showNextPage();
    struct Change {
        float at;
        std::function<void()> apply;
    };
    std::vector<Change> changes{
        {c.removeAt, [&] { list->removeItem(2, 0.3f, true, [this](QelScrollLayer*) { ++done; }); }},
        {c.insertAt,
         [&] {
             list->insertItem(
                 0, newItem(), 0.3f, [this](QelScrollLayer*) { ++done; }, 0.1f);
         }},
        {c.removeLastAt,
         [&] {
             // The index is worked out when the change is applied, because the other changes may
             // have altered the count by then.
             list->removeItem(list->getItemCount() - 1, 0.2f, true,
                              [this](QelScrollLayer*) { ++done; });
         }},
    };
    // The cases give their times in any order, but the harness is only stepped forward. Changes
    // with equal times may come in either order; the checks below hold for both.
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.at < b.at; });
    float now = 0.0f;
    for (const Change& change : changes) {
        // Steps only the difference to the previous change: 0.05, 0.1 and 0.15 become three steps
        // of 0.05.
        harness.step(change.at - now);
        now = change.at;
        change.apply();
    }
    settle();
    EXPECT_EQ(done, 3);
    // Nine items, less two removed, plus one inserted.
    EXPECT_EQ(list->getItemCount(), 8);
    expectGapFreeRow(list);
    // Page 1 lies at -300, which eight items still allow: 800 of content in a window of 300 reach
    // down to -500.
    EXPECT_NEAR(list->getPositionX(), -300.0f, kNear) << "the page turn ended on its page";
}

INSTANTIATE_TEST_SUITE_P(Timings, ScrollItemsDuringPageTurn,
                         ::testing::Values(ChangeCase{"AllAtOnce", 0.0f, 0.0f, 0.0f},
                                           ChangeCase{"Overlapping", 0.05f, 0.1f, 0.15f},
                                           ChangeCase{"InsertFirst", 0.2f, 0.0f, 0.1f},
                                           ChangeCase{"AfterTheTurn", 0.35f, 0.4f, 0.5f}),
                         ScrollCaseName());

// The items go while both the page turn and the slides of earlier removals are under way.
// Afterwards no child may be left, paging must cope with no items, and a new item must land in
// slot 0.
TEST_F(ScrollItems, EmptyingTheListWhilePagingNeverCrashes) {
    QelHScrollLayer* list = addRow(4, true);
    list->showNextPage();
    harness.step(0.1);
    while (list->getItemCount() > 0) list->removeItem(0, 0.1f, true, nullptr);
    list->showNextPage();
    settle();
    EXPECT_EQ(list->getItemCount(), 0);
    EXPECT_EQ(list->getChildrenCount(), 0u);
    list->addItem(newItem(), 0.1f, nullptr, 0.0f);
    settle();
    expectGapFreeRow(list);
}

TEST_F(ScrollItems, AClickOutsideTheWindowIsIgnored) {
    auto* list = addList<QelHScrollLayer>(5, {.clickAble = true});
    list->setSelectOnClick(true);
    std::vector<int> clicked;
    list->setOnItemClick(
        [&](engine::Node* node, QelTouchEvent*) { clicked.push_back(node->getTag()); });
    // Item 4 spans 500 to 600, outside the window that ends at 400, so the finger hits the item
    // but the list must not report it.
    harness.tap(550.0f, 650.0f);
    harness.tap(250.0f, 650.0f);
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    EXPECT_EQ(list->getSelectedItem(), 1);
}

TEST_F(ScrollItems, AnItemListedTwiceIsRefused) {
    QelHScrollLayer* list = addRow(3, false);
    // Item 0 is in the list already, so nothing is inserted and the callback stays silent.
    list->insertItem(
        1, list->getItem(0), 0.1f, [this](QelScrollLayer*) { ++done; }, 0.0f);
    settle();
    EXPECT_EQ(list->getItemCount(), 3);
    EXPECT_EQ(done, 0);
    expectGapFreeRow(list);
}

TEST_F(ScrollItems, ARemovedItemNoLongerReportsToTheList) {
    auto* list = addList<QelHScrollLayer>(3, {.clickAble = true});
    int clicks = 0;
    list->setOnItemClick([&](engine::Node*, QelTouchEvent*) { ++clicks; });
    engine::Node* kept = itemNode(list, 2);
    list->removeItem(2, 0.1f, false, nullptr);
    settle();
    EXPECT_EQ(kept->getParent(), list) << "removeNode off keeps the node";
    // The node is still drawn where it was, so this tap does hit it; only its link to the list is
    // gone.
    harness.tap(350.0f, 650.0f);
    EXPECT_EQ(clicks, 0);
    // A tap on an item that stayed shows that the list itself still reports clicks.
    harness.tap(250.0f, 650.0f);
    EXPECT_EQ(clicks, 1);
}
