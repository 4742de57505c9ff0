/*
 * Runs small paths through computeBezierCurveKeyPoint() and checks which points survive: the two
 * ends of a straight path, plus the corner of a bent one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/paint/QelStrokeKeyPoints.h"

using engine::Vec2;

namespace {

std::vector<Vec2> keyPointsOf(const std::vector<Vec2>& path) {
    // This stale point has to be gone afterwards, even for an empty path: the function replaces
    // what keys holds.
    std::vector<Vec2> keys{{-1, -1}};
    computeBezierCurveKeyPoint(path, keys);
    return keys;
}

TEST(StrokeKeyPoints, ShortAndStraightPathsKeepTheirEnds) {
    EXPECT_EQ(keyPointsOf({}), std::vector<Vec2>{});
    EXPECT_EQ(keyPointsOf({{1, 2}, {5, 6}}), (std::vector<Vec2>{{1, 2}, {5, 6}}));
    std::vector<Vec2> straight;
    for (int i = 0; i <= 20; ++i) straight.push_back({i * 4.0f, i * 2.0f});
    EXPECT_EQ(keyPointsOf(straight), (std::vector<Vec2>{straight.front(), straight.back()}));
}

TEST(StrokeKeyPoints, AnElbowKeepsItsCorner) {
    std::vector<Vec2> elbow;
    for (int i = 0; i <= 10; ++i) elbow.push_back({i * 6.0f, 0.0f});
    // Starts at 1 so that the corner (60, 0) is in the path once.
    for (int i = 1; i <= 10; ++i) elbow.push_back({60.0f, i * 6.0f});
    const std::vector<Vec2> keys = keyPointsOf(elbow);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], Vec2(0, 0));
    EXPECT_EQ(keys[1], Vec2(60, 0));
    EXPECT_EQ(keys[2], Vec2(60, 60));
}

}  // namespace
