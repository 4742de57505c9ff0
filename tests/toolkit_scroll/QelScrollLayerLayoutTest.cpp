/*
 * Builds scroll lists from items, from children already placed and from picture files, and checks
 * what the list works out from them: item places, content size, page count, scroll bounds, and the
 * clip and touch rectangles. A row moves towards negative x to show later items, a column towards
 * positive y. Most values are read straight after the list is built; tests call settle() or step a
 * frame where the list needs time to correct itself.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/toolkit_nodes/TestPictures.h"
#include "tests/toolkit_scroll/ScrollScene.h"
#include "toolkit/QelLayer.h"

using engine::Rect;
using engine::Vec2;

namespace {

class ScrollLayout : public ScrollScene {};

}  // namespace

// A row of equally wide items and the number of pages it should make in a window 300 wide.
struct PageCountCase {
    const char* name;
    int items;
    float itemWidth;
    float expectedPages;
};

class ScrollPageCount : public ScrollScene, public ::testing::WithParamInterface<PageCountCase> {};

// A rest of 20 in a window of 300 is 6.7 percent and earns a page, so 620 makes three pages. A
// rest of 10 is 3.3 percent and does not, so 610 makes two.
TEST_P(ScrollPageCount, ALastPageCountsWhenItHoldsMoreThanFivePercentOfAWindow) {
    const PageCountCase& c = GetParam();
    QelHScrollLayer* list = QelHScrollLayer::create(
        makeItems(c.items, {c.itemWidth, 100.0f}), window(), std::nullopt, false, 255,
        engine::Color3B::WHITE, false, false, false, 0.0f, 0.0f);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentWidth(), c.items * c.itemWidth);
    EXPECT_EQ(list->getPageCount(), c.expectedPages);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ScrollPageCount,
                         ::testing::Values(PageCountCase{"SevenHundredInThree", 7, 100.0f, 3.0f},
                                           PageCountCase{"SixTwentyInThree", 2, 310.0f, 3.0f},
                                           PageCountCase{"SixTenInTwo", 2, 305.0f, 2.0f},
                                           PageCountCase{"ExactlyOneWindow", 3, 100.0f, 1.0f}),
                         ScrollCaseName());

TEST_F(ScrollLayout, ARowStartsAtTheWindowAndItemsSitSideBySide) {
    QelHScrollLayer* list = addRow(4, false);
    for (int i = 0; i < 4; ++i) {
        engine::Node* node = itemNode(list, i);
        EXPECT_EQ(node->getPositionX(), kWindowX + 50.0f + 100.0f * i) << "item " << i;
        EXPECT_EQ(node->getTag(), i);
        EXPECT_EQ(node->getParent(), list);
    }
    EXPECT_TRUE(list->isClipAreaEnabled());
    EXPECT_EQ(list->getClipArea(), window());
    EXPECT_EQ(list->getTouchRect(), window());
}

// With a space of 20 and a lead of 10, items of 100 follow each other every 120: item 2 starts at
// 10 + 240. The content of 360 equals three such steps.
TEST_F(ScrollLayout, WithSpacingItemsAreAnchoredAtTheirLeadingEdge) {
    QelHScrollLayer* row =
        QelHScrollLayer::create(makeItems(3), window(), std::nullopt, false, 255,
                                engine::Color3B::WHITE, false, false, false, 20.0f, 10.0f);
    EXPECT_EQ(itemNode(row, 0)->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(itemNode(row, 0)->getPositionX(), kWindowX + 10.0f);
    EXPECT_EQ(itemNode(row, 2)->getPositionX(), kWindowX + 10.0f + 240.0f);
    EXPECT_EQ(row->getContentWidth(), 360.0f);

    QelVScrollLayer* column =
        QelVScrollLayer::create(makeItems(3), window(), std::nullopt, false, 255,
                                engine::Color3B::WHITE, false, false, false, 20.0f, 10.0f);
    // A column leads with its upper edge, so items hang from an anchor of 1 and their y falls by
    // 120 each.
    EXPECT_EQ(itemNode(column, 0)->getAnchorPoint().y, 1.0f);
    EXPECT_EQ(itemNode(column, 0)->getPositionY(), kWindowY + kWindowHeight - 10.0f);
    EXPECT_EQ(itemNode(column, 1)->getPositionY(), kWindowY + kWindowHeight - 10.0f - 120.0f);
    EXPECT_EQ(column->getContentHeight(), 360.0f);
}

TEST_F(ScrollLayout, AColumnRunsDownFromTheWindowsTop) {
    auto* list = addList<QelVScrollLayer>(3);
    EXPECT_EQ(itemNode(list, 0)->getPositionY(), kWindowY + kWindowHeight - 50.0f);
    EXPECT_EQ(itemNode(list, 2)->getPositionY(), kWindowY + kWindowHeight - 250.0f);
    // Three items of 100 in a window 100 high: one page each, and 300 - 100 = 200 of scrolling.
    EXPECT_EQ(list->getPageCount(), 3.0f);
    // Later items come into view as the column moves up.
    EXPECT_EQ(list->getMinPosition(), 0.0f);
    EXPECT_EQ(list->getMaxPosition(), 200.0f);
    EXPECT_FALSE(list->getHorizontalMove());
    EXPECT_TRUE(list->getVerticalMove());
}

TEST_F(ScrollLayout, BoundsWidenByTheFirstAndLastSpace) {
    QelHScrollLayer* list = addRow(7, false);
    EXPECT_EQ(list->getMaxPosition(), 0.0f);
    // 700 of content in a window of 300 leaves 400 to scroll. The first space is added to the
    // upper bound and the last one to the lower, giving 30 and -440.
    EXPECT_EQ(list->getMinPosition(), -400.0f);
    list->setScrollFirstLastSpace(30.0f, 40.0f);
    EXPECT_EQ(list->getMaxPosition(), 30.0f);
    EXPECT_EQ(list->getMinPosition(), -440.0f);
    // Content shorter than the window never scrolls backwards.
    QelHScrollLayer* shortList = addRow(2, false);
    // 200 of content in 300 would put the lower bound at +100, above the upper one; it is held at
    // 0 instead.
    EXPECT_EQ(shortList->getMinPosition(), 0.0f);
}

TEST_F(ScrollLayout, PagesStartFromTheFirstPagePosition) {
    // A list whose first page is shown with the layer at x = 40 (as documents place them).
    QelHScrollLayer* list = addRow(7, true);
    list->setPosition(40.0f, 0.0f);
    // Page 0 is tied to this position, so each page lies 300 further left of 40 and not of 0.
    list->setFirstPagePosition({40.0f, 0.0f});
    list->showPage(0.0f, true, false);
    EXPECT_EQ(list->getPositionX(), 40.0f);
    list->showPage(1.0f, true, false);
    EXPECT_EQ(list->getPositionX(), 40.0f - 300.0f);
}

TEST_F(ScrollLayout, ToolkitChildrenBecomeItemsInOrderAlongTheAxis) {
    QelHScrollLayer* list = QelHScrollLayer::create();
    list->setContentSize({400.0f, 100.0f});
    list->setPosition(50.0f, 500.0f);
    // Out of order on purpose: items must be numbered by their place along the axis, not by the
    // order in which they were added.
    const float xs[] = {250.0f, 50.0f, 150.0f};
    for (float x : xs) {
        TestQelNode* node = TestQelNode::create({60.0f, 60.0f});
        node->setPosition(x, 50.0f);
        list->addChild(node);
    }
    list->addChild(engine::Node::create());  // decoration stays
    // Must run after the children are added, as it makes the items from them.
    ASSERT_TRUE(list->initWithSubNodes(true));
    scene->addChild(list);
    ASSERT_EQ(list->getItemCount(), 3);
    EXPECT_EQ(itemNode(list, 0)->getPositionX(), 50.0f);
    EXPECT_EQ(itemNode(list, 2)->getPositionX(), 250.0f);
    EXPECT_EQ(itemNode(list, 1)->getTag(), 1);
    // From 0 to the middle of the gaps, the last to its own far edge.
    EXPECT_EQ(list->getItem(0)->getWidth(), 100.0f);
    EXPECT_EQ(list->getItem(1)->getWidth(), 100.0f);
    EXPECT_EQ(list->getItem(2)->getWidth(), 80.0f);
    EXPECT_EQ(list->getItem(0)->getHeight(), 100.0f);
    EXPECT_EQ(list->getContentWidth(), 280.0f);
    // The window is taken from the layer itself, its position and content size.
    EXPECT_EQ(list->getScrollRect(), (Rect{50.0f, 500.0f, 400.0f, 100.0f}));
    EXPECT_EQ(list->getFirstPagePosition(), (Vec2{50.0f, 500.0f}));
    EXPECT_FALSE(list->getItem(0)->getContentBase()->isTouchSwallowsTouches());
    // The plain node remains a child without becoming an item.
    EXPECT_EQ(list->getChildrenCount(), 4u);
}

TEST_F(ScrollLayout, AnEmptyListLaysNothingOutAndPagesSafely) {
    QelHScrollLayer* list = addRow(0, true);
    EXPECT_EQ(list->getItemCount(), 0);
    // None of these calls may divide up or look up items that are not there; the page stays at 0.
    list->showNextPage();
    list->showPrevPage();
    list->lazyLoadPage(1.0f, false);
    settle();
    EXPECT_EQ(list->getCurrentPage(), 0.0f);
}

TEST_F(ScrollLayout, LayerItemsCanBeTouchedAcrossTheWholeTouchRectangle) {
    QelScrollLayer::Items items;
    for (int i = 0; i < 3; ++i) {
        QelLayer* box = QelLayer::create();
        box->setContentSize({100.0f, 40.0f});
        box->setPositionY(kWindowY + 30.0f);
        items.emplace_back(QelScrollItem::create(box, 100.0f, 40.0f));
    }
    // Reaches from 50 below the window to 150 above its lower edge, far more than the boxes, which
    // are 40 high.
    const engine::Rect touch{kWindowX, kWindowY - 50.0f, kWindowWidth, 200.0f};
    QelHScrollLayer* list = QelHScrollLayer::create(
        items, window(), touch, false, 255, engine::Color3B::WHITE, true, true, true, 0.0f, 0.0f);
    scene->addChild(list);
    EXPECT_EQ(list->getTouchRect(), touch);
    int clicked = -1;
    list->setOnItemClick([&](engine::Node* node, QelTouchEvent*) { clicked = node->getTag(); });
    // Placed by its corner: item 1 spans 200 to 300.
    EXPECT_EQ(itemNode(list, 1)->getPositionX(), 200.0f);
    // Far below item 1's own 40 units, inside the touch rectangle.
    harness.tap(250.0f, kWindowY - 40.0f);
    EXPECT_EQ(clicked, 1);
    clicked = -1;
    // 60 below the window is 10 outside the touch rectangle, so the reset value must survive.
    harness.tap(250.0f, kWindowY - 60.0f);
    EXPECT_EQ(clicked, -1);
}

TEST_F(ScrollLayout, ABackgroundStaysBehindAndADocumentBackgroundStaysStill) {
    QelHScrollLayer* list = addRow(7, false);
    engine::Node* back = engine::Node::create();
    list->setBackground(back, 10.0f, 20.0f);
    // Far below the default order of 0, so that items are drawn over it.
    EXPECT_EQ(back->getLocalZOrder(), -1000);
    EXPECT_EQ(back->getPosition(), (Vec2{10.0f, 20.0f}));
    engine::Node* other = engine::Node::create();
    list->setBackground(other, 0.0f, 0.0f);
    EXPECT_EQ(back->getParent(), nullptr) << "replaced";

    engine::Node* document = engine::Node::create();
    // The list finds the document's background by this tag, so the node has to be there before the
    // lock.
    list->getProtectedNode()->addChild(document, 0, QelScrollLayer::kDocumentBackgroundTag);
    list->lockLayerJsonBackground();
    list->setPosition(-250.0f, 0.0f);
    harness.stepFrames(1);
    // Its position is in the list's space, which has moved by -250. Only in world space does it
    // show that the background stayed in the middle of the window.
    const Vec2 world = list->convertToWorldSpace(document->getPosition());
    EXPECT_NEAR(world.x, window().getMidX(), kNear);
    EXPECT_NEAR(world.y, window().getMidY(), kNear);
}

TEST_F(ScrollLayout, ItemsFromPictureFilesAreSizedByTheirScaledPictures) {
    TestPictures::install();
    const QelScrollLayer::Items items =
        QelScrollItem::create({"thumb.png", "missing.png", "a.png"}, 10.0f, 20.0f, 0.5f);
    ASSERT_EQ(items.size(), 2u) << "a missing picture is left out";
    EXPECT_EQ(items[0]->getWidth(), 50.0f);
    EXPECT_EQ(items[1]->getWidth(), 5.0f);
    EXPECT_EQ(items[1]->getHeight(), 30.0f);
    // The tag is the place in the list of names, so the missing picture leaves a gap: the second
    // item carries 2, not 1.
    EXPECT_EQ(items[1]->getContentNode()->getTag(), 2);
    EXPECT_EQ(items[1]->getContentNode()->getPosition(), (Vec2{10.0f, 20.0f}));
    // Without a node there is no item, and the caller gets null.
    EXPECT_EQ(QelScrollItem::create(nullptr, 1.0f, 1.0f), nullptr);
}

TEST_F(ScrollLayout, ANewWindowKeepsTheClipSwitchAndSettles) {
    QelHScrollLayer* list = addRow(7, false);
    list->setClipEnabled(false);
    // Beyond the upper bound of 0, so that the new window has something to pull back.
    list->setPosition(60.0f, 0.0f);
    const engine::Rect wider{50.0f, 600.0f, 500.0f, 100.0f};
    list->setScrollRect(wider);
    EXPECT_FALSE(list->isClipAreaEnabled());
    EXPECT_EQ(list->getClipArea(), wider);
    EXPECT_EQ(list->getTouchRect(), wider);
    settle();
    EXPECT_NEAR(list->getPositionX(), 0.0f, kNear) << "pulled back inside the bounds";
    // The lower bound follows the new width: 500 - 700 = -200.
    EXPECT_EQ(list->getMinPosition(), -200.0f);
}
