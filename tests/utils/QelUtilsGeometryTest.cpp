/*
 * Checks the angle, curve and scene graph helpers of QelUtils. The angle and curve tests compare
 * plain numbers with values worked out by hand. The scene graph test builds a small tree, searches
 * it, then changes anchors and visibility on its deepest node, so its later steps depend on the
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"
#include "platform/QelUtils.h"

using engine::Vec2;

TEST(QelUtilsGeometry, AnglesBetweenDirections) {
    struct Case {
        float a, b, expected;
    };
    // The result is the shorter way round, from 0 to 180: 350 and 10 differ by 340, so the answer
    // is 360 - 340 = 20, whichever comes first.
    const Case cases[] = {{350, 10, 20}, {10, 350, 20}, {90, 270, 180}, {30, 30, 0}, {200, 0, 160}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(QelUtils::subDegree(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
    const float pi = engine::kPi;
    struct Direction {
        Vec2 a;
        float expected;
    };
    // Angles run counterclockwise from the positive x axis, seen from the second point, and stay
    // between 0 and 2 pi instead of going negative. Two equal points have no direction and give
    // pi.
    const Direction directions[] = {
        {{0, -5}, 3 * pi / 2}, {{-5, 0}, pi},          {{5, 0}, 0},
        {{0, 5}, pi / 2},      {{0, 0}, pi},           {{5, 5}, pi / 4},
        {{-5, 5}, 3 * pi / 4}, {{-5, -5}, 5 * pi / 4}, {{5, -5}, 7 * pi / 4},
    };
    for (const Direction& d : directions) {
        EXPECT_NEAR(QelUtils::twoPointRadianNormal(d.a, Vec2{0, 0}), d.expected, 1e-5f)
            << d.a.x << "," << d.a.y;
    }
    EXPECT_NEAR(QelUtils::twoPointDegreeNormal({0, -1}, {0, 0}), 270.0f, 1e-3f);
}

TEST(QelUtilsGeometry, PointsAlongABezierCurve) {
    std::vector<Vec2> points;
    // A straight "curve" of length 100: the estimate stops at t = 49/50 (98 units), so
    // spacing 10 gives 9 points, evenly spread in t, the end excluded.
    QelUtils::getPointVector(points, {0, 0}, {100.0f / 3, 0}, {200.0f / 3, 0}, {100, 0}, 10, 50);
    ASSERT_EQ(points.size(), 9u);
    EXPECT_TRUE(points.front().fuzzyEquals({0, 0}, 1e-4f));
    // The ninth point lies at t = 8/9, which is 88.9 of 100 units.
    EXPECT_NEAR(points.back().x, 800.0f / 9, 1e-3f);
    points.clear();
    // The estimated length is 3 * 49/50 = 2.94, less than one spacing of 10.
    QelUtils::getPointVector(points, {0, 0}, {1, 0}, {2, 0}, {3, 0}, 10, 50);
    EXPECT_TRUE(points.empty()) << "a curve shorter than the spacing gives no point";
}

TEST(QelUtilsGeometry, SceneGraphSearchesAndAnchorChanges) {
    engine::Node* root = engine::Node::create();
    // Holds the tree until the release at the end, independent of the autorelease pool.
    root->retain();
    engine::Node* deep = engine::Node::create();
    engine::Node* branch = engine::Node::create();
    engine::Node* sibling = engine::Node::create();
    // Both names start with "btn_", and branch is added before sibling. A search that went down
    // each branch first would return deep, so finding sibling proves the order.
    branch->addChild(deep, 0, 7);
    deep->setName("btn_close");
    sibling->setName("btn_open");
    root->addChild(branch);
    root->addChild(sibling);
    EXPECT_EQ(QelUtils::findChildByTag(root, 7), deep);
    EXPECT_EQ(QelUtils::findChildByNameStartWith(root, "btn_"), sibling) << "direct children first";
    EXPECT_EQ(QelUtils::findChildByTag(root, 99), nullptr);

    deep->setContentSize({100, 50});
    deep->setScale(2);
    deep->setAnchorPoint({0.5f, 0.5f});
    deep->setPosition(200, 100);
    // The node measures 200 x 100 after scaling and is centred on (200, 100), so its corner is at
    // (100, 50). Moving the anchor to that corner must also move the position there, or the node
    // would jump.
    Vec2 cornerBefore = deep->convertToWorldSpace({0, 0});
    QelUtils::setNodeAnchorPoint(deep, {0, 0});
    EXPECT_TRUE(deep->convertToWorldSpace({0, 0}).fuzzyEquals(cornerBefore, 1e-3f));
    // With rotation the position has to shift along the turned axes, so an unrotated offset would
    // fail here.
    deep->setRotation(30);
    cornerBefore = deep->convertToWorldSpace({0, 0});
    QelUtils::setNodeAnchorPoint2(deep, {1, 1});
    EXPECT_TRUE(deep->convertToWorldSpace({0, 0}).fuzzyEquals(cornerBefore, 1e-3f));

    EXPECT_TRUE(QelUtils::isVisibleInParent(deep));
    // Only the parent is hidden; deep's own flag is unchanged, so the check must climb the tree.
    branch->setVisible(false);
    EXPECT_FALSE(QelUtils::isVisibleInParent(deep));
    root->release();
    engine::EngineContext::reset();
}
