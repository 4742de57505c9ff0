/*
 * Checks the math value types against small cases worked out by hand: rectangles, matrices, affine
 * transforms, colours and vector angles. Results that went through trigonometry or an inverse are
 * compared with a tolerance, because floats rarely land exactly on the expected number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rect.h"

using namespace engine;

TEST(Math, RectIntersectionAndUnion) {
    // Arguments are origin then size, so a covers 0 to 10 and b covers 5 to 15 on both axes; the
    // overlap is 5 to 10 and the union 0 to 15.
    Rect a(0, 0, 10, 10), b(5, 5, 10, 10), far(20, 20, 1, 1);
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    EXPECT_EQ(a.unionWithRect(b), Rect(0, 0, 15, 15));
    EXPECT_TRUE(a.intersectsRect(b));
    EXPECT_FALSE(a.intersectsRect(far));
    EXPECT_EQ(a.intersection(far), Rect::ZERO);
    // The far edge still counts as inside, and 10.01 is just beyond it.
    EXPECT_TRUE(a.containsPoint({10, 10}));
    EXPECT_FALSE(a.containsPoint({10.01f, 5}));
}

TEST(Math, Mat4ComposesTranslateRotateScaleAndInverts) {
    Mat4 m = Mat4::translation(10, 20) * Mat4::rotationZ(degreesToRadians(90)) * Mat4::scale(2, 3);
    Vec2 p = m.transformPoint(Vec2{1, 1});
    // scale -> (2,3), rotate 90 ccw -> (-3,2), translate -> (7,22)
    EXPECT_NEAR(p.x, 7.0f, 1e-5f);
    EXPECT_NEAR(p.y, 22.0f, 1e-5f);
    Vec2 back = m.inversed().transformPoint(p);
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);
    // A zero scale has no inverse, and the identity is the agreed answer for it.
    EXPECT_TRUE(Mat4::scale(0, 0, 0).inversed().isIdentity());
}

TEST(Math, AffineMatchesMat4AndBoundsRotatedRect) {
    Mat4 m = Mat4::translation(5, 0) * Mat4::rotationZ(degreesToRadians(45));
    AffineTransform t = AffineTransform::fromMat4(m);
    Vec2 viaAffine = t.apply(Vec2{3, 4});
    Vec2 viaMat = m.transformPoint(Vec2{3, 4});
    EXPECT_NEAR(viaAffine.x, viaMat.x, 1e-5f);
    EXPECT_NEAR(viaAffine.y, viaMat.y, 1e-5f);
    Rect box =
        AffineTransform::fromMat4(Mat4::rotationZ(degreesToRadians(45))).apply(Rect(0, 0, 2, 2));
    // The result is the upright box around the turned square, so its width is the square's
    // diagonal, about 2.83.
    EXPECT_NEAR(box.size.width, 2.0f * std::sqrt(2.0f), 1e-4f);
    AffineTransform inv = t.inverted();
    Vec2 back = inv.apply(viaAffine);
    EXPECT_NEAR(back.x, 3.0f, 1e-4f);
    EXPECT_NEAR(back.y, 4.0f, 1e-4f);
}

TEST(Math, ColorConversionsRoundAndClamp) {
    // 0.5 becomes 127.5 and rounds up to 128, while 2.0 is held at 255.
    EXPECT_EQ(Color4B(Color4F(1.0f, 0.5f, 0.0f, 2.0f)), Color4B(255, 128, 0, 255));
    EXPECT_EQ(Color4B(Color4F(-1.0f, 0, 0, 0)), Color4B(0, 0, 0, 0));
    Color4F f(Color4B(51, 102, 153, 204));
    EXPECT_FLOAT_EQ(f.g, 0.4f);
    EXPECT_EQ(Color3B(Color4B(1, 2, 3, 4)), Color3B(1, 2, 3));
}

TEST(Math, Vec2Angles) {
    EXPECT_NEAR(Vec2(0, 1).getAngle(), kPi / 2, 1e-6f);
    EXPECT_NEAR(Vec2(1, 0).getAngle(Vec2(0, 1)), kPi / 2, 1e-6f);
    // Angles between vectors are signed: a clockwise turn is negative.
    EXPECT_NEAR(Vec2(1, 0).getAngle(Vec2(0, -1)), -kPi / 2, 1e-6f);
    Vec2 r = Vec2(1, 0).rotated(kPi);
    EXPECT_TRUE(r.fuzzyEquals({-1, 0}, 1e-6f));
    EXPECT_EQ(Vec2(3, 4).length(), 5.0f);
    EXPECT_EQ(Vec2().getNormalized(), Vec2::ZERO);
}
