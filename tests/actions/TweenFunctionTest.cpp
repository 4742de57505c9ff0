// The easing curves: exact ends, known midpoints, out = in played backwards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/TweenFunction.h"

namespace engine {
namespace {

using Curve = std::function<float(float)>;

// One easing shape in its three forms. The fields are std::function so that plain functions and
// lambdas with a bound parameter both fit.
struct Family {
    std::string name;
    Curve in, out, inOut;
};

// Curves that take a parameter are bound to one value here. The names are more than labels: the
// overshoot test below picks out "back" and "elastic" by them.
std::vector<Family> families() {
    using namespace tween;
    return {
        {"power2.5", [](float t) { return powerIn(t, 2.5f); },
         [](float t) { return powerOut(t, 2.5f); }, [](float t) { return powerInOut(t, 2.5f); }},
        {"sine", sineIn, sineOut, sineInOut},
        {"quadratic", quadraticIn, quadraticOut, quadraticInOut},
        {"cubic", cubicIn, cubicOut, cubicInOut},
        {"quartic", quarticIn, quarticOut, quarticInOut},
        {"quintic", quinticIn, quinticOut, quinticInOut},
        {"exponential", exponentialIn, exponentialOut, exponentialInOut},
        {"circle", circleIn, circleOut, circleInOut},
        {"elastic", [](float t) { return elasticIn(t, 0.3f); },
         [](float t) { return elasticOut(t, 0.3f); },
         [](float t) { return elasticInOut(t, 0.3f); }},
        {"back", backIn, backOut, backInOut},
        {"bounce", bounceIn, bounceOut, bounceInOut},
    };
}

TEST(TweenFunctionTest, EveryTypeMapsZeroToZeroAndOneToOne) {
    // Walks the enum by number, so the values must be contiguous from 0, with BounceEaseInOut
    // last.
    for (int type = 0; type <= static_cast<int>(TweenType::BounceEaseInOut); ++type) {
        auto tweenType = static_cast<TweenType>(type);
        // An ease that did not begin at 0 would make the node jump on its first frame.
        EXPECT_NEAR(tween::ease(tweenType, 0.0f), 0.0f, 1e-6f) << "type " << type;
        EXPECT_NEAR(tween::ease(tweenType, 1.0f), 1.0f, 1e-6f) << "type " << type;
    }
}

TEST(TweenFunctionTest, OutIsInPlayedBackwardsAndInOutIsSymmetric) {
    for (const Family& f : families()) {
        // The sum of 0.05 steps is rounded and may stop just short of 1; the exact ends are
        // covered by the test above.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            // For quadratic at t = 0.25, in(0.75) is 0.5625, so out must be 0.4375.
            EXPECT_NEAR(f.out(t), 1.0f - f.in(1.0f - t), 1e-5f) << f.name << " t=" << t;
            // Turning the curve half a turn about (0.5, 0.5) must give the same curve, which also
            // forces it through that point.
            EXPECT_NEAR(f.inOut(t), 1.0f - f.inOut(1.0f - t), 1e-5f) << f.name << " t=" << t;
        }
        EXPECT_NEAR(f.inOut(0.5f), 0.5f, 1e-6f) << f.name;
    }
}

TEST(TweenFunctionTest, KnownMidpoints) {
    using namespace tween;
    struct Point {
        const char* name;
        float value;
        float expected;
    };
    // Expected values come from the formulas, not from the code. Quadratic in-out at 0.25 is 2 *
    // 0.25 * 0.25 = 0.125. The exponential is scaled to start at exactly 0: (2^5 - 1) / (2^10 - 1)
    // = 31 / 1023. Back dips below zero on its way in. Elastic out, one full period in, is at a
    // trough below 1 by the decayed swing 2^-3, so 0.875.
    const Point points[] = {
        {"sineIn", sineIn(0.5f), 1.0f - std::sqrt(0.5f)},
        {"sineOut", sineOut(0.5f), std::sqrt(0.5f)},
        {"quadraticIn", quadraticIn(0.5f), 0.25f},
        {"quadraticOut", quadraticOut(0.5f), 0.75f},
        {"quadraticInOut", quadraticInOut(0.25f), 0.125f},
        {"cubicIn", cubicIn(0.5f), 0.125f},
        {"quarticIn", quarticIn(0.5f), 0.0625f},
        {"quinticIn", quinticIn(0.5f), 0.03125f},
        {"powerIn rate 3", powerIn(0.5f, 3.0f), 0.125f},
        {"exponentialIn", exponentialIn(0.5f), 31.0f / 1023.0f},
        {"circleIn", circleIn(0.5f), 1.0f - std::sqrt(0.75f)},
        {"backIn", backIn(0.5f), -0.0876975f},
        {"bounceOut", bounceOut(0.5f), 0.765625f},
        {"bounceOut first landing", bounceOut(1.0f / 2.75f), 1.0f},
        {"elasticOut one period in", elasticOut(0.3f, 0.3f), 1.0f - std::exp2(-3.0f)},
    };
    for (const Point& p : points) EXPECT_NEAR(p.value, p.expected, 1e-4f) << p.name;
}

TEST(TweenFunctionTest, OvershootingCurvesLeaveTheRangeOthersStayInIt) {
    // Starts from 0 and 1, so the result differs from that pair just when a sample leaves the
    // range.
    auto extremes = [](const Curve& curve) {
        float lo = 0.0f, hi = 1.0f;
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            lo = std::min(lo, curve(t));
            hi = std::max(hi, curve(t));
        }
        return std::pair{lo, hi};
    };
    for (const Family& f : families()) {
        bool overshoots = f.name == "back" || f.name == "elastic";
        auto [lo, hi] = extremes(f.out);
        // Comparing the two flags checks both ways: back and elastic must go past 1, and the
        // others must not.
        EXPECT_EQ(hi > 1.0001f, overshoots) << f.name;
        EXPECT_GE(lo, -1e-6f) << f.name;
        auto [inLo, inHi] = extremes(f.in);
        // The in curves mirror the out curves, so their excursion is below 0 at the start and they
        // stay under 1.
        EXPECT_EQ(inLo < -0.0001f, overshoots) << f.name;
        EXPECT_LE(inHi, 1.0f + 1e-6f) << f.name;
    }
}

TEST(TweenFunctionTest, UnknownTypeIsLinear) {
    // A value outside the enum gives the time back unchanged instead of failing.
    EXPECT_FLOAT_EQ(tween::ease(static_cast<TweenType>(99), 0.3f), 0.3f);
}

}  // namespace
}  // namespace engine
