/*
 * Checks how a GLView fits a 768 x 1363 design area into frames of various shapes and converts
 * between screen and world coordinates. A table of cases covers the resolution policies: for each
 * frame it lists the expected scale, design size, visible area and viewport. The other tests cover
 * corner mapping, resizing, refused sizes, a view without a design size, and the separate policy
 * for wide frames. LogicGLView supplies the views.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogicGLView.h"

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1363.0f;
// For sizes and positions. Scales are compared more tightly, because an error in them is
// multiplied by hundreds of units.
constexpr float kTolerance = 0.01f;

// Returns a counted reference, so the view lives on in the test independently of the autorelease
// pool.
engine::RefPtr<LogicGLView> makeView(Size frame, ResolutionPolicy policy) {
    engine::RefPtr<LogicGLView> view = LogicGLView::create(frame.width, frame.height);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, policy);
    return view;
}

// One frame and policy with the expected fit. design is the design size after fitting, which the
// fixed-width and fixed-height policies change. The viewport origin is in frame pixels and turns
// negative where the design area sticks out of the frame.
struct FitCase {
    const char* name;
    ResolutionPolicy policy;
    Size frame;
    float scaleX, scaleY;
    Size design;
    Size visibleSize;
    Vec2 visibleOrigin;
    float viewPortX, viewPortY;
};

// Views are autoreleased and no director drains the pool here: the fixtures do.
template <typename Base>
class DrainingPool : public Base {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

using GLViewTest = DrainingPool<::testing::Test>;
class GLViewFitTest : public DrainingPool<::testing::TestWithParam<FitCase>> {};

TEST_P(GLViewFitTest, FitsTheDesignAreaIntoTheFrame) {
    const FitCase& c = GetParam();
    auto view = makeView(c.frame, c.policy);
    // NO_BORDER takes the larger of the two ratios and SHOW_ALL the smaller. For 1536 x 2048 these
    // are 1536 / 768 = 2 and 2048 / 1363 = 1.502568. EXACT_FIT uses both, one per axis, and so
    // distorts the picture.
    EXPECT_NEAR(view->getScaleX(), c.scaleX, 1e-4f);
    EXPECT_NEAR(view->getScaleY(), c.scaleY, 1e-4f);
    // FIXED_WIDTH derives the height, 2048 / 2 = 1024. FIXED_HEIGHT derives the width, 1080 /
    // 1.408657 = 766.69, which is rounded up to 767.
    EXPECT_NEAR(view->getDesignResolutionSize().width, c.design.width, kTolerance);
    EXPECT_NEAR(view->getDesignResolutionSize().height, c.design.height, kTolerance);
    EXPECT_NEAR(view->getVisibleSize().width, c.visibleSize.width, kTolerance);
    EXPECT_NEAR(view->getVisibleSize().height, c.visibleSize.height, kTolerance);
    // The visible origin is the cut part in design units. With NO_BORDER on 1536 x 2048, 1363 -
    // 1024 = 339 units are cut in height, half of them, 169.5, at the bottom.
    EXPECT_NEAR(view->getVisibleOrigin().x, c.visibleOrigin.x, kTolerance);
    EXPECT_NEAR(view->getVisibleOrigin().y, c.visibleOrigin.y, kTolerance);
    // The viewport is centred in the frame. NO_BORDER on 1536 x 2048 gives (2048 - 1363 * 2) / 2 =
    // -339, and SHOW_ALL gives (1536 - 768 * 1.502568) / 2 = 191.01, the width of each side bar.
    EXPECT_NEAR(view->getViewPortRect().origin.x, c.viewPortX, kTolerance);
    EXPECT_NEAR(view->getViewPortRect().origin.y, c.viewPortY, kTolerance);
}

// Fill and crop on the three phone and tablet shapes, then the other policies on a 3:4 frame.
INSTANTIATE_TEST_SUITE_P(
    Policies, GLViewFitTest,
    ::testing::Values(
        // 9:16 is a little wider than the design: the height fits, the sides are cut.
        FitCase{"NoBorderNineBySixteen",
                ResolutionPolicy::NO_BORDER,
                {1080, 1920},
                1.408657f,
                1.408657f,
                {768, 1363},
                {766.6875f, 1363},
                {0.65625f, 0},
                -0.9244f,
                0},
        // 3:4 is much wider: the width fits, top and bottom are cut.
        FitCase{"NoBorderThreeByFour",
                ResolutionPolicy::NO_BORDER,
                {1536, 2048},
                2.0f,
                2.0f,
                {768, 1363},
                {768, 1024},
                {0, 169.5f},
                0,
                -339},
        FitCase{"NoBorderDesignShape",
                ResolutionPolicy::NO_BORDER,
                {768, 1363},
                1.0f,
                1.0f,
                {768, 1363},
                {768, 1363},
                {0, 0},
                0,
                0},
        FitCase{"ShowAllThreeByFour",
                ResolutionPolicy::SHOW_ALL,
                {1536, 2048},
                1.502568f,
                1.502568f,
                {768, 1363},
                {768, 1363},
                {0, 0},
                191.0139f,
                0},
        FitCase{"ExactFitThreeByFour",
                ResolutionPolicy::EXACT_FIT,
                {1536, 2048},
                2.0f,
                1.502568f,
                {768, 1363},
                {768, 1363},
                {0, 0},
                0,
                0},
        FitCase{"FixedWidthThreeByFour",
                ResolutionPolicy::FIXED_WIDTH,
                {1536, 2048},
                2.0f,
                2.0f,
                {768, 1024},
                {768, 1024},
                {0, 0},
                0,
                0},
        FitCase{"FixedHeightNineBySixteen",
                ResolutionPolicy::FIXED_HEIGHT,
                {1080, 1920},
                1.408657f,
                1.408657f,
                {767, 1363},
                {767, 1363},
                {0, 0},
                -0.2201f,
                0}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(GLViewTest, ScreenCornersMapToTheVisibleRectangle) {
    for (Size frame : {Size{1080, 1920}, Size{1536, 2048}, Size{768, 1363}}) {
        auto view = makeView(frame, ResolutionPolicy::NO_BORDER);
        const engine::Rect visible = view->getVisibleRect();
        // Screen origin is the top-left corner, world origin the bottom-left one.
        const Vec2 topLeft = view->screenToWorld({0, 0});
        const Vec2 bottomRight = view->screenToWorld({frame.width, frame.height});
        EXPECT_NEAR(topLeft.x, visible.getMinX(), kTolerance) << frame.width;
        EXPECT_NEAR(topLeft.y, visible.getMaxY(), kTolerance) << frame.width;
        EXPECT_NEAR(bottomRight.x, visible.getMaxX(), kTolerance) << frame.width;
        EXPECT_NEAR(bottomRight.y, visible.getMinY(), kTolerance) << frame.width;
        // An off-centre point with fractions shows that the two conversions undo each other and do
        // not round to whole pixels.
        const Vec2 back = view->worldToScreen(view->screenToWorld({123.5f, 456.25f}));
        EXPECT_NEAR(back.x, 123.5f, 1e-3f);
        EXPECT_NEAR(back.y, 456.25f, 1e-3f);
    }
}

TEST_F(GLViewTest, ResizingTheFrameRefitsTheDesign) {
    auto view = makeView({1080, 1920}, ResolutionPolicy::NO_BORDER);
    // The new frame size alone must trigger the fit, with no second call for the design size: the
    // scale becomes 1536 / 768 = 2 and the visible height 2048 / 2 = 1024.
    view->setFrameSize(1536, 2048);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.0f);
    EXPECT_NEAR(view->getVisibleSize().height, 1024.0f, kTolerance);
}

TEST_F(GLViewTest, NonPositiveSizesAreRefusedWithALogLine) {
    // Started before the view is made, so the count of 2 also shows that a valid setup logs
    // nothing.
    LogCapture log;
    auto view = makeView({1080, 1920}, ResolutionPolicy::NO_BORDER);
    view->setFrameSize(0, 100);
    view->setDesignResolutionSize(-1, 100, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(log.count(), 2u);
    EXPECT_EQ(view->getFrameSize(), (Size{1080, 1920}));
    // A refused design size must not let its policy through either; the earlier fit stays whole.
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::NO_BORDER);
    EXPECT_NEAR(view->getScaleX(), 1.408657f, 1e-4f);
}

TEST_F(GLViewTest, WithoutADesignResolutionOneUnitIsOnePixel) {
    engine::RefPtr<LogicGLView> view = LogicGLView::create(540, 960);
    EXPECT_EQ(view->getDesignResolutionSize(), (Size{540, 960}));
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.0f);
    // The top-left corner of the screen is the top of the world, so y is the full frame height.
    EXPECT_EQ(view->screenToWorld({0, 0}), (Vec2{0, 960}));
}

}  // namespace

// The wide-frame policy overrides the design's own policy for landscape frames without replacing
// it: getEffectivePolicy() changes with the frame, getResolutionPolicy() does not.
TEST_F(GLViewTest, AWideFramePolicyTakesOverOnlyWhileTheFrameIsWiderThanTall) {
    struct Case {
        const char* name;
        Size frame;
        ResolutionPolicy effective;
        float scale;
    };
    const Case cases[] = {
        // Landscape: the whole design height fits, with bars left and right.
        {"landscape", {1600, 900}, ResolutionPolicy::SHOW_ALL, 900.0f / kDesignHeight},
        // Portrait stays fill and crop.
        {"portrait", {540, 960}, ResolutionPolicy::NO_BORDER, 960.0f / kDesignHeight},
    };
    auto view = makeView({540, 960}, ResolutionPolicy::NO_BORDER);
    view->setWideFramePolicy(ResolutionPolicy::SHOW_ALL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setFrameSize(c.frame.width, c.frame.height);
        EXPECT_EQ(view->getEffectivePolicy(), c.effective);
        EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::NO_BORDER) << "the design's own";
        EXPECT_NEAR(view->getScaleX(), c.scale, 1e-4f);
        if (c.effective == ResolutionPolicy::SHOW_ALL) {
            EXPECT_NEAR(view->getVisibleSize().height, kDesignHeight, kTolerance) << "nothing cut";
            // The bars share what the width leaves over: 900 / 1363 = 0.6603, the design is then
            // about 507 pixels wide, and (1600 - 507) / 2 leaves about 546 on each side.
            EXPECT_NEAR(view->getViewPortRect().origin.x,
                        (c.frame.width - kDesignWidth * c.scale) / 2.0f, kTolerance);
        }
    }
    // Without a wide-frame policy, the same landscape frame as in the first case falls back to the
    // design's own policy.
    view->setWideFramePolicy(std::nullopt);
    view->setFrameSize(1600, 900);
    EXPECT_EQ(view->getEffectivePolicy(), ResolutionPolicy::NO_BORDER);
}
