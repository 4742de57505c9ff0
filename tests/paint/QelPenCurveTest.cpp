// How smooth lines are cut into curve pieces and where their control points go.
#include <ostream>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/base/RefPtr.h"
#include "tests/paint/PaintFixture.h"
#include "tests/paint/ProbePen.h"
#include "toolkit/paint/QelPen.h"

using engine::Vec2;

namespace {

// b is the corner, with a before it and c after it on the path. A smoothness of 0 asks for a value
// worked out from the angle at b.
struct ControlCase {
    const char* name;
    Vec2 a, b, c;
    float smoothness;
    Vec2 incoming, outgoing;
};
void PrintTo(const ControlCase& test, std::ostream* out) {
    *out << test.name;
}

class ControlPoint : public ::testing::TestWithParam<ControlCase> {};

// The two control points lie on a line through b that is parallel to the one from a to c. Each is
// moved along it in proportion to the length of its own side, so the curve passes the corner
// without a kink.
TEST_P(ControlPoint, LiesWhereTheCornerAsksForIt) {
    const ControlCase& test = GetParam();
    QelPen::ControlPoints out;
    QelPen::computeControlPoint(test.a, test.b, test.c, out, test.smoothness);
    EXPECT_NEAR(out.incoming.x, test.incoming.x, 1e-3);
    EXPECT_NEAR(out.incoming.y, test.incoming.y, 1e-3);
    EXPECT_NEAR(out.outgoing.x, test.outgoing.x, 1e-3);
    EXPECT_NEAR(out.outgoing.y, test.outgoing.y, 1e-3);
}

// Straight through: smoothness 1/3, split 10 : 20 along a - c = (-30, 0).
// Right angle: smoothness (90 - 15) / 90 / 3, split evenly along (-10, 10).
constexpr float kRightAngleK = 75.0f / 90.0f / 3.0f / 2.0f * 10.0f;
// With smoothness 0.5 the straight case moves 30 * 0.5 = 15 in all, split 5 : 10 around x = 10,
// which gives 5 and 20. The sharp corner is about 5.7 degrees, less than the 15 that are taken
// off, so no smoothing is left and both control points stay on it. Three equal points have no side
// lengths to split by and must still give the point itself.
INSTANTIATE_TEST_SUITE_P(
    Corners, ControlPoint,
    ::testing::Values(
        ControlCase{"straight_auto",
                    {0, 0},
                    {10, 0},
                    {30, 0},
                    0.0f,
                    {10 - 30.0f / 9, 0},
                    {10 + 60.0f / 9, 0}},
        ControlCase{"straight_given", {0, 0}, {10, 0}, {30, 0}, 0.5f, {5, 0}, {20, 0}},
        ControlCase{"right_angle_auto",
                    {0, 10},
                    {0, 0},
                    {10, 0},
                    0.0f,
                    {-kRightAngleK, kRightAngleK},
                    {kRightAngleK, -kRightAngleK}},
        ControlCase{
            "sharp_corner_keeps_its_point", {0, 0}, {10, 0}, {0, 1}, 0.0f, {10, 0}, {10, 0}},
        ControlCase{"three_equal_points", {5, 5}, {5, 5}, {5, 5}, 0.3f, {5, 5}, {5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- pieces ---------------------------------------------------------------------------------

using SmoothLine = PaintFixture;

struct PieceCase {
    const char* name;
    std::vector<Vec2> points;
    std::string kinds;
};
void PrintTo(const PieceCase& test, std::ostream* out) {
    *out << test.name;
}

class SmoothLinePieces : public PaintFixture, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(SmoothLinePieces, AreTheCurvesOfThePath) {
    engine::RefPtr<ProbePen> pen = ProbePen::create(makeBrush("dot", 1, 1, engine::Color4B::WHITE));
    ASSERT_TRUE(pen);
    // Smoothness 0 leaves the amount of rounding at each corner to its angle.
    pen->drawSmoothLine(GetParam().points, 0.0f);
    EXPECT_EQ(pen->kinds(), GetParam().kinds);
    // The pieces run from point to point in order.
    for (size_t i = 0; i < pen->pieces.size() && GetParam().points.size() > 2; ++i) {
        // Paths of one or two points are kept out of this loop. A lone point still gives one
        // piece, and points[i + 1] would then lie past the end of the list.
        EXPECT_EQ(pen->pieces[i].from, GetParam().points[i]) << i;
        EXPECT_EQ(pen->pieces[i].to, GetParam().points[i + 1]) << i;
    }
}

// An open path of n points, three or more, gives n - 1 pieces. The first and last have a rounded
// corner at one end only and so one control point, which makes them quadratic; those between are
// cubic. When the last point repeats the first, each point has a neighbour on both sides and all
// pieces are cubic: five points of the square give "CCCC".
INSTANTIATE_TEST_SUITE_P(
    Paths, SmoothLinePieces,
    ::testing::Values(PieceCase{"none", {}, ""}, PieceCase{"one_point", {{3, 3}}, "L"},
                      PieceCase{"two_points", {{3, 3}, {9, 9}}, "L"},
                      PieceCase{"open_three", {{0, 0}, {10, 5}, {20, 0}}, "QQ"},
                      PieceCase{"open_five", {{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 0}}, "QCCQ"},
                      PieceCase{"closed_three", {{0, 0}, {10, 5}, {0, 0}}, "CC"},
                      PieceCase{
                          "closed_square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "CCCC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmoothLine, ClosedLoopIsRoundAtEveryPoint) {
    // A closed path is a loop of curves through every point, bulging out between them.
    engine::RefPtr<QelPen> pen = QelPen::create(makeBrush("dot", 1, 1, engine::Color4B::WHITE));
    ASSERT_TRUE(pen);
    // Everything drawn between begin and end goes into this render, which is read back once it is
    // closed.
    engine::RenderTexture* target = makeTarget(64, 64);
    target->begin();
    pen->drawSmoothLine({{12, 12}, {52, 12}, {52, 52}, {12, 52}, {12, 12}}, 0.0f);
    target->end();
    auto image = readTarget(target);
    ASSERT_TRUE(image);
    // A stamp centred on a pixel corner lights one of the four pixels around it.
    auto aroundCorner = [&](int x, int y) {
        return pixelUp(*image, x - 1, y - 1).a + pixelUp(*image, x, y - 1).a +
               pixelUp(*image, x - 1, y).a + pixelUp(*image, x, y).a;
    };
    for (Vec2 corner : {Vec2(12, 12), Vec2(52, 12), Vec2(52, 52), Vec2(12, 52)}) {
        EXPECT_GT(aroundCorner(int(corner.x), int(corner.y)), 0) << corner.x << "," << corner.y;
    }
    // The corners at (12, 12) and (52, 12) put their control points at about y = 6.4, so the
    // middle of this edge lies at (12 + 3 * 6.4 + 3 * 6.4 + 12) / 8, roughly 7.8. Rows 6 to 9
    // leave room around it, and row 12, where a straight edge would run, must be empty.
    int belowEdge = 0;
    for (int y = 6; y <= 9; ++y) belowEdge += pixelUp(*image, 32, y).a;
    EXPECT_GT(belowEdge, 0) << "the bottom edge bulges outwards";
    EXPECT_EQ(pixelUp(*image, 32, 12).a, 0) << "and does not run straight";
    EXPECT_EQ(pixelUp(*image, 32, 32).a, 0);
}

}  // namespace
