/*
 * Sets counts and selections on a track bar and checks its dots, highlight and layout. The bar has
 * one dot per index, tagged with that index, and a single highlight sprite that stands in for the
 * selected dot, which is hidden meanwhile. Most tests read this state as a string from dots(),
 * where "_" marks the place the highlight takes. The dot pictures must be set before the count, or
 * no dots are made.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/toolkit_nodes/TestPictures.h"
#include "tests/toolkit_scroll/ScrollScene.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelTrackBar.h"

namespace {

class TrackBar : public ScrollScene {
protected:
    void SetUp() override {
        ScrollScene::SetUp();
        TestPictures::install();
        bar = QelTrackBar::create();
        bar->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10.0f);
        scene->addChild(bar);
    }

    // Which dots show, left to right ("." shown, "_" hidden), and where the highlight is.
    std::string dots() const {
        std::string shown;
        for (int i = 0; i < bar->getCount(); ++i) {
            const engine::Node* dot = bar->getChildByTag(i);
            // A missing child becomes "?", so the comparison fails with a readable string instead
            // of a null access.
            shown += dot == nullptr ? '?' : (dot->isVisible() ? '.' : '_');
        }
        return shown;
    }

    const QelSprite* highlight() const { return bar->getSelectedSprite(); }

    QelTrackBar* bar = nullptr;
};

}  // namespace

TEST_F(TrackBar, FiveDotsStartWithTheSecondHighlighted) {
    bar->setCount(5);
    // Nothing has been selected yet: index 1 is the bar's own starting selection.
    EXPECT_EQ(dots(), "._...");
    EXPECT_EQ(bar->getSelectedIndex(), 1);
    // 20 x 20 pictures at 0.6: 12 wide, 10 apart.
    EXPECT_NEAR(bar->getContentSize().width, 5 * 12.0f + 4 * 10.0f, kNear);
    EXPECT_NEAR(bar->getContentSize().height, 12.0f, kNear);
    // Dots are spaced by width plus gap: 3 x (12 + 10) = 66, with dot 0 at 0.
    EXPECT_NEAR(bar->getChildByTag(3)->getPositionX(), 66.0f, kNear);
    EXPECT_EQ(bar->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(bar->isIgnoreAnchorPointForPosition());
    auto* dot = dynamic_cast<const QelSprite*>(bar->getChildByTag(0));
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(TestPictures::shows(dot, "dotGray.png"));
    const QelSprite* white = highlight();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getTag(), QelTrackBar::kHighlightTag);
    EXPECT_EQ(white->getParent(), bar);
    EXPECT_TRUE(TestPictures::shows(white, "dotWhite.png"));
    EXPECT_EQ(white->getLocalZOrder(), 1);
}

TEST_F(TrackBar, TheHighlightTakesTheSelectedDotsPlace) {
    bar->setCount(5);
    bar->setSelectIndex(3);
    // Dot 1, hidden at the start, shows again once the selection moves to 3.
    EXPECT_EQ(dots(), "..._.");
    EXPECT_EQ(highlight()->getPosition(), bar->getChildByTag(3)->getPosition());
    EXPECT_TRUE(highlight()->isVisible());
}

struct IgnoredCase {
    const char* name;
    int count;
    int select;
};

class TrackBarIgnored : public TrackBar, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(TrackBarIgnored, OutOfRangeValuesChangeNothing) {
    bar->setCount(5);
    // Index 2 differs from the starting selection of 1, so a rejected value that reset the bar
    // would be noticed.
    bar->setSelectIndex(2);
    bar->setCount(GetParam().count);
    bar->setSelectIndex(GetParam().select);
    EXPECT_EQ(bar->getCount(), 5);
    EXPECT_EQ(bar->getSelectedIndex(), 2);
    EXPECT_EQ(dots(), ".._..");
}

// With five dots the valid indexes are 0 to 4, so 5 is the first one outside. Selecting 2 repeats
// the current selection, leaving the count as the only value under test.
INSTANTIATE_TEST_SUITE_P(Values, TrackBarIgnored,
                         ::testing::Values(IgnoredCase{"IndexAtCount", 0, 5},
                                           IgnoredCase{"NegativeIndex", 0, -1},
                                           IgnoredCase{"ZeroCount", 0, 2},
                                           IgnoredCase{"NegativeCount", -3, 2}),
                         ScrollCaseName());

TEST_F(TrackBar, ASingleDotIsHighlightedOnlyWhenSelected) {
    bar->setCount(1);
    // Unlike five dots, a lone dot starts without a highlight, until index 0 is selected
    // explicitly.
    EXPECT_FALSE(highlight()->isVisible());
    bar->setSelectIndex(0);
    EXPECT_EQ(dots(), "_");
    EXPECT_TRUE(highlight()->isVisible());
}

TEST_F(TrackBar, WithoutPicturesThereAreNoDots) {
    QelTrackBar* empty = QelTrackBar::create();
    // No picture files were set, so the count creates no children, but the index is still stored.
    empty->setCount(4);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    empty->setSelectIndex(2);
    EXPECT_EQ(empty->getSelectedIndex(), 2);
}

TEST_F(TrackBar, AClonedBarHasTheSameDotsAndSelection) {
    bar->setCount(4);
    bar->setSelectIndex(2);
    bar->setPosition(300.0f, 200.0f);
    auto* copy = dynamic_cast<QelTrackBar*>(bar->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getCount(), 4);
    EXPECT_EQ(copy->getSelectedIndex(), 2);
    EXPECT_EQ(copy->getPosition(), bar->getPosition());
    EXPECT_EQ(copy->getContentSize(), bar->getContentSize());
    // The copy's own dot 2 must be hidden, which shows that the selection reached its dots and not
    // just its index.
    EXPECT_FALSE(copy->getChildByTag(2)->isVisible());
}
