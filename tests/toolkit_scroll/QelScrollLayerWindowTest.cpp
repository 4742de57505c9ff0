/*
 * Moves lists by fixed amounts, without touches, and checks which item indexes count as inside the
 * window. It also checks that skipping items while drawing leaves their own visible flag alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit_scroll/ScrollScene.h"

namespace {

using ScrollWindow = ScrollScene;

std::vector<int> itemsInWindow(const QelScrollLayer* list) {
    std::vector<int> inside;
    for (int i = 0; i < list->getItemCount(); ++i) {
        if (list->isItemInWindow(i)) inside.push_back(i);
    }
    return inside;
}

// Items 100 long in a window 300 long: an item only touching an edge is outside.
TEST_F(ScrollWindow, AnItemIsInTheWindowWhenAnyPartOfItLiesInside) {
    struct Case {
        const char* name;
        bool horizontal;
        float moved;
        std::vector<int> inside;
    };
    // With the row moved by -50, item 0 covers -50 to 50 and item 3 covers 250 to 350 of the
    // window, so both count. Moved by -300, item 2 ends exactly at 0 and is out.
    const Case cases[] = {
        {"row at rest", true, 0.0f, {0, 1, 2}},
        {"row half a slot on", true, -50.0f, {0, 1, 2, 3}},
        {"row a page on", true, -300.0f, {3, 4, 5}},
        {"row pulled past its start", true, 250.0f, {0}},
        {"column at rest", false, 0.0f, {0}},
        {"column half a slot on", false, 50.0f, {0, 1}},
        {"column three slots on", false, 300.0f, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QelScrollLayer* list = c.horizontal ? static_cast<QelScrollLayer*>(addRow(7, false))
                                            : addList<QelVScrollLayer>(7);
        // Offsets are added to the position the list was created with, so the cases hold wherever
        // that is.
        const engine::Vec2 start = list->getPosition();
        list->setPosition(c.horizontal ? start + engine::Vec2(c.moved, 0)
                                       : start + engine::Vec2(0, c.moved));
        EXPECT_EQ(itemsInWindow(list), c.inside);
        list->removeFromParent();
    }
}

TEST_F(ScrollWindow, ItemsLeftOutOfTheDrawingKeepTheirOwnVisibility) {
    QelHScrollLayer* list = addRow(7, true);
    list->setDrawsOnlyItemsInWindow(true);
    // At rest items 3 to 6 lie outside the window, but only item 5, hidden by hand, may report
    // itself invisible after drawing.
    itemNode(list, 5)->setVisible(false);
    harness.stepFrames(2);
    for (int i = 0; i < list->getItemCount(); ++i) {
        EXPECT_EQ(itemNode(list, i)->isVisible(), i != 5) << i;
    }
}

}  // namespace
