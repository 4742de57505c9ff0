/*
 * Draws a progress timer into the fixture's 200 x 200 frame and checks which pixels are lit, for
 * bar and radial shapes in both directions. The drawing tests set a percentage by hand, call
 * drawFrame and then read pixels, since pixelAt sees only the last frame drawn. The action tests
 * draw nothing: they start an action on a timer, step it by seconds and read the percentage back.
 */
#include <gtest/gtest.h>

#include "engine/2d/ProgressTimer.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/RefPtr.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {

class ProgressTimerTest : public RenderFixture {
protected:
    // Columns of row `y` whose red channel is lit.
    int litColumns(int y, int* first) const {
        // `first` stays -1 when no column is lit, which is what the 0 percent case expects.
        int count = 0;
        *first = -1;
        for (int x = 0; x < kSize; ++x) {
            if (pixelAt(x, y).r > 128) {
                if (*first < 0) *first = x;
                ++count;
            }
        }
        return count;
    }
};

// The 100 x 20 sprite is centred at (100, 100), so a full bar lights columns 50 to 149 and rows 90
// to 109. The midpoint's x of 0 makes it grow from the left edge; reversed, 25 percent lights 125
// to 149 instead.
ProgressTimer* bar(Texture2D* texture, float percentage, bool reverse) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0.0f, 0.5f));
    timer->setBarChangeRate(Vec2(1.0f, 0.0f));
    timer->setReverseDirection(reverse);
    timer->setPercentage(percentage);
    timer->setPosition(100, 100);
    return timer;
}

TEST_F(ProgressTimerTest, BarCoversItsPercentageOfTheWidth) {
    struct Case {
        float percentage;
        bool reverse;
        int expectedWidth;
        int expectedFirst;
    };
    const Case cases[] = {
        {25, false, 25, 50}, {25, true, 25, 125},   {100, false, 100, 50},
        {0, false, 0, -1},   {140, false, 100, 50},  // clamped
    };
    Texture2D* texture = solidTexture(100, 20, Color4B::RED);
    for (const Case& c : cases) {
        drawFrame(bar(texture, c.percentage, c.reverse));
        int first = 0;
        int width = litColumns(100, &first);
        // One column of slack allows for rounding at the bar's moving edge.
        EXPECT_NEAR(width, c.expectedWidth, 1) << c.percentage << (c.reverse ? " reversed" : "");
        EXPECT_NEAR(first, c.expectedFirst, 1) << c.percentage << (c.reverse ? " reversed" : "");
        // The full height is always shown (change rate 0 vertically).
        if (c.expectedWidth > 0) {
            // Row 109 is the top row of the bar, so a bar that also shrank vertically would miss
            // it.
            EXPECT_GT(pixelAt(first + 1, 109).r, 128);
        }
    }
}

TEST_F(ProgressTimerTest, RadialQuarterShowsTheTopRightQuadrant) {
    ProgressTimer* timer =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(100, 100, Color4B::RED)));
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setPercentage(25);
    timer->setPosition(100, 100);
    drawFrame(timer);
    EXPECT_GT(pixelAt(125, 125).r, 128);
    EXPECT_LT(pixelAt(75, 125).r, 128);
    EXPECT_LT(pixelAt(125, 75).r, 128);
    EXPECT_LT(pixelAt(75, 75).r, 128);
    // Reversing mirrors the sweep, so the same 25 percent lands in the top left quadrant.
    timer->setReverseDirection(true);
    drawFrame(timer);
    EXPECT_GT(pixelAt(75, 125).r, 128);
    EXPECT_LT(pixelAt(125, 125).r, 128);
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentage) {
    ProgressTimer* timer =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(10, 10, Color4B::RED)));
    timer->setPercentage(20);
    RefPtr<ProgressTo> to(ProgressTo::create(1.0f, 60));
    to->startWithTarget(timer);
    // Halfway from 20 to 60 is 40.
    to->step(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
    // The way back leads to 20, the percentage found when `to` was started, so reverse() has to
    // come after startWithTarget.
    RefPtr<ProgressTo> back(to->reverse());
    ASSERT_TRUE(back);
    back->startWithTarget(timer);
    back->step(1.0f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);

    RefPtr<ProgressFromTo> fromTo(ProgressFromTo::create(2.0f, 100, 0));
    fromTo->startWithTarget(timer);
    // A quarter of the two seconds takes 100 down to 75; the reverse then runs from 0 up to 100.
    fromTo->step(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75);
    RefPtr<ProgressFromTo> reversed(fromTo->reverse());
    reversed->startWithTarget(timer);
    reversed->step(2.0f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, UnstartedProgressToHasNoReverse) {
    // Without a start there is no percentage to go back to, hence the null result.
    RefPtr<ProgressTo> to(ProgressTo::create(1.0f, 60));
    EXPECT_EQ(to->reverse(), nullptr);
}

}  // namespace
