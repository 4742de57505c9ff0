/*
 * Checks node geometry: how local points map to parent and world space and back, how the bounding
 * box is found, and how anchors and normalized positions follow sizes. The table-driven tests
 * describe a node by a Geometry, apply it through the setters and compare with points or boxes
 * worked out by hand. The remaining tests build small trees and repeat conversions after a change.
 * The y axis points up and angles run clockwise, so 90 degrees takes (1, 0) to (0, -1).
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "SceneTestBase.h"
#include "engine/event/Touch.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Wide enough for expected values typed with four decimals, such as 0.7071.
constexpr float kEps = 1e-3f;

// A macro rather than a function, so that a failure reports the caller's line and the text of the
// expression. Both arguments are evaluated once. A comma inside an argument must sit within
// parentheses, since braces do not protect it.
#define EXPECT_VEC2_NEAR(actual, expected)                \
    do {                                                  \
        Vec2 a_ = (actual), e_ = (expected);              \
        EXPECT_NEAR(a_.x, e_.x, kEps) << "x of " #actual; \
        EXPECT_NEAR(a_.y, e_.y, kEps) << "y of " #actual; \
    } while (0)

// The defaults describe a node that maps points to themselves, so a case names only what it
// changes. Designated initialisers must follow the order of these fields.
struct Geometry {
    Vec2 position{};
    Vec2 anchor{};
    Size size{};
    Vec2 scale{1.0f, 1.0f};
    // Equal values give a plain rotation; different ones turn the two axes by different angles.
    Vec2 rotationSkew{};  // x and y, degrees clockwise
    Vec2 skew{};
    bool ignoreAnchor = false;

    void applyTo(Node* node) const {
        node->setContentSize(size);
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        node->setScale(scale.x, scale.y);
        node->setRotationSkewX(rotationSkew.x);
        node->setRotationSkewY(rotationSkew.y);
        node->setSkewX(skew.x);
        node->setSkewY(skew.y);
        node->setIgnoreAnchorPointForPosition(ignoreAnchor);
    }
};

// The pair of points is checked in both directions, so the geometry must be invertible: a scale of
// 0 would not work here.
struct TransformCase {
    const char* name;
    Geometry geometry;
    Vec2 local;
    Vec2 inParent;
};

// Parameterised tests print the case by its name.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeTransformTest : public SceneTestBase {};

class NodeToParentTest : public NodeTransformTest,
                         public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeToParentTest, MapsLocalPointsIntoTheParentAndBack) {
    const TransformCase& c = GetParam();
    Node* parent = Node::create();
    Node* node = Node::create();
    parent->addChild(node);
    c.geometry.applyTo(node);

    EXPECT_VEC2_NEAR(node->getNodeToParentTransform().transformPoint(c.local), c.inParent);
    EXPECT_VEC2_NEAR(node->getParentToNodeTransform().transformPoint(c.inParent), c.local);
    // The parent sits at the world origin, so world and parent space agree here.
    EXPECT_VEC2_NEAR(node->convertToWorldSpace(c.local), c.inParent);
    EXPECT_VEC2_NEAR(node->convertToNodeSpace(c.inParent), c.local);
}

const Size kBox{20.0f, 10.0f};

// Anchored in the middle of a 20 x 10 box at (100, 50), unless a case says otherwise.
Geometry boxAt100x50(Geometry g = {}) {
    // These three fields are overwritten whatever g held. Scale, rotation, skew and ignoreAnchor
    // are what a caller can choose.
    g.position = {100, 50};
    g.anchor = Vec2::ANCHOR_MIDDLE;
    g.size = kBox;
    return g;
}

// The middle anchor is (10, 5) in points, so local (0, 0) lands at (100 - 10, 50 - 5) = (90, 45);
// doubling the scale doubles that offset, giving (80, 40). Point (20, 5) lies 10 right of the
// anchor, and a clockwise quarter turn puts it 10 below, at (100, 40). With the anchor ignored the
// corner sits at (100, 50), the pivot at (110, 55), and the same point ends at (110, 45). In
// SkewBeforeScale, (0, 1) shears to (1, 1) and then scales to (2, 1); the other order would give
// (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Geometry, NodeToParentTest,
    ::testing::Values(
        TransformCase{"AnchorMiddle", boxAt100x50(), {0, 0}, {90, 45}},
        TransformCase{"AnchorMiddleTopRight", boxAt100x50(), {20, 10}, {110, 55}},
        TransformCase{"ScaleAroundAnchor", boxAt100x50({.scale = {2, 2}}), {0, 0}, {80, 40}},
        TransformCase{"NonUniformScale", {.size = kBox, .scale = {2, 3}}, {1, 1}, {2, 3}},
        TransformCase{"RotationIsClockwise", {.rotationSkew = {90, 90}}, {1, 0}, {0, -1}},
        TransformCase{"RotationYAxis", {.rotationSkew = {90, 90}}, {0, 1}, {1, 0}},
        TransformCase{
            "RotationAroundAnchor", boxAt100x50({.rotationSkew = {90, 90}}), {20, 5}, {100, 40}},
        TransformCase{
            "RotationSkewXOnlyTurnsXAxis", {.rotationSkew = {45, 0}}, {1, 1}, {0.7071f, 0.2929f}},
        TransformCase{"SkewX", {.skew = {45, 0}}, {0, 10}, {10, 10}},
        TransformCase{"SkewY", {.skew = {0, 45}}, {10, 0}, {10, 10}},
        // The shear acts on content before the scale does.
        TransformCase{"SkewBeforeScale", {.scale = {2, 1}, .skew = {45, 0}}, {0, 1}, {2, 1}},
        TransformCase{"IgnoredAnchorPositionsTheCorner",
                      boxAt100x50({.ignoreAnchor = true}),
                      {0, 0},
                      {100, 50}},
        TransformCase{"IgnoredAnchorStillPivotsOnTheAnchor",
                      boxAt100x50({.rotationSkew = {90, 90}, .ignoreAnchor = true}),
                      {20, 5},
                      {110, 45}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST_F(NodeTransformTest, NestedParentsCompose) {
    Node* root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    root->setPosition(5, 5);
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    child->setPosition(10, 0);

    // (10, 0) scaled to (20, 0), turned clockwise to (0, -20), moved by both parents.
    EXPECT_VEC2_NEAR(child->convertToWorldSpace(Vec2::ZERO), Vec2(105, 85));
    EXPECT_VEC2_NEAR(child->convertToNodeSpace(Vec2(105, 85)), Vec2::ZERO);
    // A point away from the origin with unequal coordinates, so swapped axes or a lost scale would
    // show.
    EXPECT_VEC2_NEAR(child->convertToNodeSpace(child->convertToWorldSpace(Vec2(3, -7))),
                     Vec2(3, -7));
    EXPECT_VEC2_NEAR(child->getWorldToNodeTransform().transformPoint(Vec2(105, 85)), Vec2::ZERO);

    // Moving an ancestor moves the world position without touching the child.
    root->setPosition(0, 0);
    // Just root's (5, 5) drops out of (105, 85).
    EXPECT_VEC2_NEAR(child->convertToWorldSpace(Vec2::ZERO), Vec2(100, 80));
}

TEST_F(NodeTransformTest, ConversionsRelativeToTheAnchor) {
    Node* node = Node::create();
    node->setContentSize(kBox);
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(100, 50);
    // Half of 20 x 10. The box corner is therefore at (90, 45) in the world.
    EXPECT_EQ(node->getAnchorPointInPoints(), Vec2(10, 5));
    // The AR calls measure from the anchor instead of the corner, so the node's own position maps
    // to zero.
    EXPECT_VEC2_NEAR(node->convertToNodeSpaceAR(Vec2(100, 50)), Vec2::ZERO);
    EXPECT_VEC2_NEAR(node->convertToWorldSpaceAR(Vec2(10, 0)), Vec2(110, 50));

    engine::Touch touch;
    touch.setTouchInfo(0, Vec2(95, 55), Vec2(1, 2));
    // (95, 55) less the corner (90, 45) is (5, 10); less the anchor (10, 5) it is (-5, 5). A null
    // touch gives zero.
    EXPECT_VEC2_NEAR(node->convertTouchToNodeSpace(&touch), Vec2(5, 10));
    EXPECT_VEC2_NEAR(node->convertTouchToNodeSpaceAR(&touch), Vec2(-5, 5));
    EXPECT_VEC2_NEAR(node->convertTouchToNodeSpace(nullptr), Vec2::ZERO);
}

TEST_F(NodeTransformTest, AnchorInPointsFollowsContentSize) {
    Node* node = Node::create();
    // The anchor is set before the size on purpose: its value in points must be worked out again
    // when the size changes, to 0.25 * 40 = 10 and 1 * 8 = 8.
    node->setAnchorPoint(Vec2(0.25f, 1.0f));
    node->setContentSize(Size(40, 8));
    EXPECT_EQ(node->getAnchorPointInPoints(), Vec2(10, 8));
}

TEST_F(NodeTransformTest, NormalizedPositionFollowsTheParentSize) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    // Set while there is no parent to measure against; the position is resolved by the time the
    // child has been added, to 0.5 * 200 = 100 and 0.25 * 100 = 25.
    child->setNormalizedPosition(Vec2(0.5f, 0.25f));
    parent->addChild(child);
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));
    parent->setContentSize(Size(400, 400));
    EXPECT_EQ(child->getPosition(), Vec2(200, 100));
    // A plain position ends the normalized one, so the next resize of the parent leaves the child
    // where it is.
    child->setPosition(1, 2);
    parent->setContentSize(Size(10, 10));
    EXPECT_EQ(child->getPosition(), Vec2(1, 2));
}

// The expected rectangle is x, y, width and height in parent space.
struct BoxCase {
    const char* name;
    Geometry geometry;
    Rect expected;
};

// Parameterised tests print the case by its name.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeBoundingBoxTest : public NodeTransformTest,
                            public ::testing::WithParamInterface<BoxCase> {};

// The node needs no parent, since the box depends on its own geometry alone.
TEST_P(NodeBoundingBoxTest, CoversTheContentInTheParentSpace) {
    Node* node = Node::create();
    GetParam().geometry.applyTo(node);
    Rect box = node->getBoundingBox();
    const Rect& e = GetParam().expected;
    EXPECT_NEAR(box.getMinX(), e.getMinX(), kEps);
    EXPECT_NEAR(box.getMinY(), e.getMinY(), kEps);
    EXPECT_NEAR(box.size.width, e.size.width, kEps);
    EXPECT_NEAR(box.size.height, e.size.height, kEps);
}

// Scaled is 40 x 30 around (100, 50), so its corner is (80, 35). A quarter turn swaps the sides to
// 10 x 20. The 10 x 10 square turned by 45 degrees about its corner reaches 7.0711 above and below
// the x axis and 14.1421 along it. Mirroring moves the box to the left of the origin but keeps its
// width positive, and an empty node gives an empty box at its position.
INSTANTIATE_TEST_SUITE_P(
    Geometry, NodeBoundingBoxTest,
    ::testing::Values(
        BoxCase{"Plain", boxAt100x50(), {90, 45, 20, 10}},
        BoxCase{"Scaled", boxAt100x50({.scale = {2, 3}}), {80, 35, 40, 30}},
        BoxCase{"Rotated", boxAt100x50({.rotationSkew = {90, 90}}), {95, 40, 10, 20}},
        BoxCase{"Rotated45",
                {.size = {10, 10}, .rotationSkew = {45, 45}},
                {0, -7.0711f, 14.1421f, 14.1421f}},
        BoxCase{"Mirrored", {.size = kBox, .scale = {-1, 1}}, {-20, 0, 20, 10}},
        BoxCase{"Empty", {.position = {5, 5}, .anchor = Vec2::ANCHOR_MIDDLE}, {5, 5, 0, 0}}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

}  // namespace
