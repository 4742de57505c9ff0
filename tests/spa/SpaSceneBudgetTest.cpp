// The spa's frame budget, counted frame by frame at 60 simulated frames a second: foam and
// water under a long drag, the washing hand lathering the hair, the scene left alone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/2d/ProgressTimer.h"
#include "engine/renderer/Texture2D.h"
#include "game/career/MUtils.h"
#include "platform/QelUtils.h"
#include "tests/spa/SpaSceneFixture.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/QelSprite.h"

namespace {

constexpr int kDrawCallBudget = 20;
// Document points that zigzag over the face, so a tool carried along them works on a wide area and
// not on one spot.
const std::vector<engine::Vec2> kOverTheFace = {{300, 560}, {460, 560}, {300, 660},
                                                {460, 660}, {380, 740}, {380, 520}};

class SpaSceneBudget : public SpaSceneFixture {
protected:
    size_t foam() const { return spaFace->getBubbleLayer()->getChildrenCount(); }
    size_t water() const { return spaFace->getWaterLayer()->getChildrenCount(); }
    // A point going round an ellipse of the face document, one turn every two seconds.
    engine::Vec2 round(int frame, const engine::Vec2& centre, const engine::Vec2& radii) const {
        // At 60 frames a second 120 frames are one turn. Round the face, frame 0 is at (470, 620)
        // and frame 30, a quarter turn on, at (380, 690).
        const float turn = static_cast<float>(frame) / 120.0f * 6.2832f;
        return onFace(centre + engine::Vec2(radii.x * std::cos(turn), radii.y * std::sin(turn)));
    }
    engine::Vec2 roundTheFace(int frame) const { return round(frame, {380, 620}, {90, 70}); }
    engine::Vec2 roundTheHair(int frame) const { return round(frame, {370, 980}, {180, 30}); }
    // The visible pictures of a page that do not come from the menu's one texture.
    std::vector<std::string> picturesOfTheirOwn(int page) const {
        std::vector<std::string> files;
        for (engine::Node* child : spa->getPage(page)->getChildren()) {
            auto* sprite = dynamic_cast<QelSprite*>(child);
            if (sprite != nullptr && sprite->isVisible() &&
                sprite->getTexture() != spa->getMenuAtlas().getTexture()) {
                files.push_back(sprite->getSpriteFileName());
            }
        }
        return files;
    }
    // The most draw calls of a frame on each page left alone for a while.
    int mostIdleDrawCallsOverThePages() {
        int most = 0;
        for (int page = 0; page < P003::kPageCount; ++page) {
            showPage(page);
            for (int frame = 0; frame < 90; ++frame) {
                harness->stepFrames(1);
                most = std::max(most, drawCalls());
                EXPECT_LE(drawCalls(), kDrawCallBudget) << "page " << page << " frame " << frame;
            }
            // Comparing whole lists makes a failure print the file names of the stray pictures.
            EXPECT_EQ(picturesOfTheirOwn(page), std::vector<std::string>{}) << "page " << page;
        }
        return most;
    }
};

// Lays foam with the cleanser first, then drags the shower over it for ten seconds, so that foam
// and water are on the face together while the calls are counted.
TEST_F(SpaSceneBudget, FoamAndWaterUnderALongDragStayWithinTheBudget) {
    ASSERT_NE(enterSpaScene(), nullptr);
    showPage(3);
    useTool(3, "facialCleanser", kOverTheFace, 20);
    ASSERT_GT(foam(), 10u);

    const engine::Vec2 start = toolCentre(3, "showerNozzle");
    harness->touchDown(0, start);
    // A tool is picked up by holding it; the quarter second passes before the first move so that
    // the drag starts with the nozzle in hand.
    harness->step(0.25);
    ASSERT_NE(spa->getDraggedTool(), nullptr);
    EXPECT_TRUE(spa->isInterfaceFrozen());
    int framesWithFoamAndWater = 0;
    int most = 0;
    // 600 frames are ten seconds, or five turns round the face.
    for (int frame = 0; frame < 600; ++frame) {
        harness->touchMove(0, roundTheFace(frame));
        harness->stepFrames(1);
        most = std::max(most, drawCalls());
        EXPECT_LE(drawCalls(), kDrawCallBudget) << "frame " << frame;
        // A frame without foam or water is cheap and proves little. Counting the frames that have
        // both shows that the budget was kept under load, for more than a second in all.
        if (foam() > 0 && water() > 0) ++framesWithFoamAndWater;
    }
    EXPECT_GT(framesWithFoamAndWater, 60) << "the shower ran over foam";
    std::printf("spa: at most %d draw calls in a frame of a 10 s shower over foam\n", most);

    harness->touchUp(0, roundTheFace(600));
    harness->step(0.5);
    EXPECT_FALSE(spa->isInterfaceFrozen());
    // The sample takes in other tools, a shadow and the bar below them, since the whole page has
    // to return after the freeze and not just the nozzle.
    for (const char* name : {"facialCleanser", "sponge", "facialCleanserShadow", "bottomBar"}) {
        EXPECT_TRUE(spa->getScrollItemByKey(3, name)->isVisible()) << name << " shows again";
    }
}

TEST_F(SpaSceneBudget, TheWashingHandLathersWithinTheBudget) {
    ASSERT_NE(enterSpaScene(), nullptr);
    showPage(1);
    touchTool(1, "conditioner02");
    ASSERT_TRUE(spa->isHandMode());
    harness->touchDown(0, roundTheHair(0));
    int most = 0;
    // Frame 0 was the touch going down, so the path goes on from 1; 300 frames are two and a half
    // turns over the hair.
    for (int frame = 1; frame <= 300; ++frame) {
        harness->stepFrames(1);
        harness->touchMove(0, roundTheHair(frame));
        most = std::max(most, drawCalls());
        EXPECT_LE(drawCalls(), kDrawCallBudget) << "frame " << frame;
    }
    // Checked before the finger lifts, as the freeze ends once the hand stops.
    EXPECT_TRUE(spa->isInterfaceFrozen());
    EXPECT_GT(spaFace->getHairBubbleLayer()->getChildrenCount(), 20u) << "the hair lathered";
    std::printf("spa: at most %d draw calls in a frame of the hand lathering\n", most);

    harness->touchUp(0, roundTheHair(300));
    harness->step(0.3);
    EXPECT_FALSE(spa->isInterfaceFrozen());
    EXPECT_TRUE(spa->getScrollItemByKey(1, "conditioner01")->isVisible())
        << "the other bottles can be taken again";
    touchTool(1, "conditioner02");
    EXPECT_FALSE(spa->isHandMode()) << "the bottle in use is touched to put it back";
}

TEST_F(SpaSceneBudget, TheCharismaBarFillsAboveTheInterfacePictureWhileAToolIsOut) {
    ASSERT_NE(enterSpaScene(), nullptr);
    engine::ProgressTimer* bar = spa->getCharismaBar();
    ASSERT_NE(bar, nullptr);
    // Read before the tool is touched, because the first use already raises the charisma.
    const float before = bar->getPercentage();
    showPage(3);
    const engine::Vec2 start = toolCentre(3, "sponge");
    harness->touchDown(0, start);
    harness->step(0.25);
    ASSERT_TRUE(spa->isInterfaceFrozen());
    ASSERT_GT(MUtils::getCharisma(), static_cast<int>(before)) << "the first use earns charisma";
    EXPECT_TRUE(QelUtils::isVisibleInParent(bar)) << "a heart is on its way: the bar stays live";
    // Four seconds with the sponge still held give the heart time to arrive and the bar time to
    // fill while the interface stays frozen.
    for (int frame = 0; frame < 240; ++frame) {
        harness->touchMove(0, roundTheFace(frame));
        harness->stepFrames(1);
    }
    EXPECT_TRUE(spa->isInterfaceFrozen());
    EXPECT_TRUE(QelUtils::isVisibleInParent(bar));
    // The percentage is a float and the charisma an int on the same scale, so the fraction is
    // dropped before comparing.
    EXPECT_EQ(static_cast<int>(bar->getPercentage()), MUtils::getCharisma())
        << "the bar shows the new charisma before the tool is put down";
    harness->touchUp(0, roundTheFace(240));
    harness->step(0.5);
    EXPECT_TRUE(QelUtils::isVisibleInParent(bar));
}

// Visits the pages twice, with tools used in between. The second round shows that sprites whose
// pictures changed still draw from the shared texture and did not go back to their own files.
TEST_F(SpaSceneBudget, EveryPageLeftAloneStaysWithinTheBudgetBeforeAndAfterItsToolsChange) {
    ASSERT_NE(enterSpaScene(), nullptr);
    ASSERT_NE(spa->getMenuAtlas().getTexture(), nullptr);
    std::printf("spa: at most %d draw calls in a frame of a page left alone\n",
                mostIdleDrawCallsOverThePages());

    // Tools that change their pictures while in use, and a slice that falls back to its tray.
    showPage(3);
    useTool(3, "sponge", kOverTheFace, 5);
    showPage(4);
    useTool(4, "neat01", kOverTheFace, 5);
    showPage(6);
    // This point is well below the eyes, so the slice finds no slot; the three seconds that follow
    // cover its way back.
    useTool(6, "cuke01", {{380, 300}});
    harness->step(3.0);
    EXPECT_TRUE(spa->getScrollItemByKey(6, "cuke01")->isVisible()) << "the slice is back";
    const int after = mostIdleDrawCallsOverThePages();
    EXPECT_LE(after, kDrawCallBudget);
}

}  // namespace
