// Which boxes of a kept frame must be drawn again, from two frames' lists of drawings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/renderer/FrameDamage.h"

namespace {

using engine::FrameDamage;
using engine::PixelBox;
using Area = FrameDamage::Area;

// Boxes here are given by two corners, low x and y then high x and y, not by position and size.
const PixelBox kFrame{0, 0, 720, 1280};
// Draw calls that finish() may let its passes take. The value lies between the 14 calls of one
// merged pass and the 26 of two separate passes in the last test, so that test has to merge.
constexpr int kCallBudget = 20;

struct Drawing {
    uint64_t digest;
    PixelBox pixels;
    // The default puts a frame's drawings under one material; the draw call test sets its own
    // values.
    uint64_t material = 1;
};

// A frame's list; a drawing with digest 0 stands for a clip (a state command).
using Frame = std::vector<Drawing>;

// Feeds one complete frame through begin, the add calls and finish. The damage object remembers
// what it was fed, so each call is compared with the frame listed before it on the same object.
// Clips are all added with the value 7, so two lists differ in state only by the number and place
// of their clips.
Area list(FrameDamage& damage, const Frame& frame, uint64_t setup = 1) {
    damage.begin(setup);
    for (const Drawing& drawing : frame) {
        if (drawing.digest == 0) {
            damage.addState(7);
        } else {
            damage.addDrawing(drawing.digest, drawing.pixels, drawing.material);
        }
    }
    return damage.finish(kFrame, kCallBudget);
}

// Adds up the overlaps, so pixels split between several boxes still count as covered. The sum is
// exact as long as the boxes don't overlap one another.
bool covers(const std::vector<PixelBox>& boxes, const PixelBox& pixels) {
    long inside = 0;
    for (const PixelBox& box : boxes) inside += box.intersection(pixels).area();
    return inside >= pixels.area();
}

const PixelBox kBackground{0, 0, 720, 1280};
const PixelBox kTitle{80, 1040, 640, 1240};
const PixelBox kButton{240, 150, 480, 390};
// Ten pixels larger than kButton on every side, so it contains the old button: redrawing 260 x 260
// = 67600 pixels is enough for both states.
const PixelBox kButtonGrown{230, 140, 490, 400};
// Clear of the title and the button, so its change touches the background alone.
const PixelBox kStar{600, 700, 640, 740};

const Frame kHome = {{10, kBackground}, {11, kTitle}, {12, kButton}};

struct Case {
    const char* name;
    Frame next;
    Area expected;
    // Pixels the boxes must cover, and the most pixels they may take.
    std::vector<PixelBox> mustCover;
    // Stays 0 for cases that expect Whole or Nothing, since the test returns before reading it.
    long mostPixels = 0;
};

// GoogleTest finds this operator and prints the case's name in its messages instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class FrameDamageCases : public ::testing::TestWithParam<Case> {};

// Runs three frames through one object: the first has nothing to compare with, the second proves
// that equal lists give no damage, and the third is the case's change against kHome.
TEST_P(FrameDamageCases, RedrawsWhereTheFramesDiffer) {
    const Case& c = GetParam();
    FrameDamage damage;
    EXPECT_EQ(list(damage, kHome), Area::Whole) << "the first frame";
    EXPECT_EQ(list(damage, kHome), Area::Nothing) << "the same frame again";
    ASSERT_EQ(list(damage, c.next), c.expected);
    if (c.expected != Area::Boxes) return;
    long pixels = 0;
    for (const PixelBox& box : damage.boxes()) {
        pixels += box.area();
        EXPECT_EQ(box.intersection(kFrame), box) << "inside the frame";
    }
    // The cover check is the lower limit and mostPixels the upper one. For
    // TitleAndButtonChangeApart the limit is 112000 + 67600 = 179600 pixels; a single box around
    // both would take 560 x 1100 = 616000 and fail.
    for (const PixelBox& must : c.mustCover) EXPECT_TRUE(covers(damage.boxes(), must));
    EXPECT_LE(pixels, c.mostPixels);
    EXPECT_LE(damage.boxes().size(), FrameDamage::kMostBoxes);
}

// The star is inserted mid-list, so the unchanged button after it must still be matched although
// its index moved. A removed title damages the place where it was. Added clips force a whole
// redraw even though the drawings are equal, and a drawing outside the frame adds no damage.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameDamageCases,
    ::testing::Values(
        Case{"ButtonBreathes",
             {{10, kBackground}, {11, kTitle}, {13, kButtonGrown}},
             Area::Boxes,
             {kButtonGrown},
             kButtonGrown.area()},
        Case{"TitleAndButtonChangeApart",
             {{10, kBackground}, {14, kTitle}, {13, kButtonGrown}},
             Area::Boxes,
             {kTitle, kButtonGrown},
             kTitle.area() + kButtonGrown.area()},
        Case{"AStarAppearsBetween",
             {{10, kBackground}, {11, kTitle}, {20, kStar}, {12, kButton}},
             Area::Boxes,
             {kStar},
             kStar.area()},
        Case{"TheTitleGoes",
             {{10, kBackground}, {12, kButton}},
             Area::Boxes,
             {kTitle},
             kTitle.area()},
        Case{"TheBackgroundChanges", {{15, kBackground}, {11, kTitle}, {12, kButton}}, Area::Whole},
        Case{"AClipIsAdded",
             {{10, kBackground}, {0, {}}, {11, kTitle}, {0, {}}, {12, kButton}},
             Area::Whole},
        Case{"OnlyOffScreenChanges",
             {{10, kBackground}, {11, kTitle}, {12, kButton}, {30, {800, 0, 900, 100}}},
             Area::Nothing}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The setup value passed to begin() is part of the comparison: the same drawings under another
// setup are drawn whole once, then match again.
TEST(FrameDamage, ASetupChangeOrAnUnknownCommandDrawsWhole) {
    FrameDamage damage;
    list(damage, kHome);
    EXPECT_EQ(list(damage, kHome, 2), Area::Whole) << "another viewport";
    EXPECT_EQ(list(damage, kHome, 2), Area::Nothing);

    damage.begin(2);
    damage.addDrawing(10, kBackground, 1);
    // An unknown command spoils two frames: its own, and the next one, which has no usable list to
    // compare with.
    damage.addUnknown();
    EXPECT_EQ(damage.finish(kFrame, kCallBudget), Area::Whole) << "drawing into a target";
    EXPECT_EQ(list(damage, kHome, 2), Area::Whole) << "the frame after it";
    EXPECT_EQ(list(damage, kHome, 2), Area::Nothing);

    // After forget() an identical list no longer counts as unchanged.
    damage.forget();
    EXPECT_EQ(list(damage, kHome, 2), Area::Whole) << "the pixels were lost";
}

// Drawings, order and number of clips stay equal; the first state value alone goes from 7 to 8,
// which must be enough.
TEST(FrameDamage, ClipsThatChangeDrawWhole) {
    FrameDamage damage;
    const Frame clipped = {{10, kBackground}, {0, {}}, {11, kTitle}, {0, {}}};
    list(damage, clipped);
    damage.begin(1);
    damage.addDrawing(10, kBackground, 1);
    damage.addState(8);  // the clip's effect changed
    damage.addDrawing(11, kTitle, 1);
    damage.addState(7);
    EXPECT_EQ(damage.finish(kFrame, kCallBudget), Area::Whole);
}

TEST(FrameDamage, ChangesOverMostOfTheFrameDrawWhole) {
    FrameDamage damage;
    // 720 x 880 pixels, about 69% of the frame, and still drawn whole although the background is
    // unchanged.
    const PixelBox upper{0, 400, 720, 1280};
    list(damage, {{10, kBackground}, {11, upper}});
    EXPECT_EQ(list(damage, {{10, kBackground}, {12, upper}}), Area::Whole);
}

// Many small changes far apart: at most four passes, still covering every change.
TEST(FrameDamage, ManyScatteredChangesTakeFewPasses) {
    Frame before = {{10, kBackground}};
    Frame after = {{10, kBackground}};
    std::vector<PixelBox> moved;
    for (int i = 0; i < 40; ++i) {
        // Five columns 60 apart and eight rows 50 apart: i = 7 gives column 2, row 1, so {120, 50,
        // 132, 62}. The whole grid spans 252 x 362 pixels, about a tenth of the frame, so even one
        // box around it stays far from a whole redraw.
        const PixelBox star{(i % 5) * 60, (i / 5) * 50, (i % 5) * 60 + 12, (i / 5) * 50 + 12};
        // Digests 100 to 139 and 200 to 239 never meet, so every star counts as changed while its
        // place stays the same.
        before.push_back({100u + i, star});
        after.push_back({200u + i, star});
        moved.push_back(star);
    }
    FrameDamage damage;
    list(damage, before);
    ASSERT_EQ(list(damage, after), Area::Boxes);
    EXPECT_LE(damage.boxes().size(), FrameDamage::kMostBoxes);
    for (const PixelBox& star : moved) EXPECT_TRUE(covers(damage.boxes(), star));
}

// Passes over boxes each draw every material reaching them: boxes merge until the passes
// fit the frame's draw calls.
TEST(FrameDamage, PassesStayWithinTheFramesDrawCalls) {
    Frame before;
    Frame after;
    // Twelve unchanged full-frame drawings of different materials reach any box, so every pass
    // costs at least twelve calls.
    for (uint64_t material = 1; material <= 12; ++material) {
        before.push_back({material, kBackground, material});
        after.push_back({material, kBackground, material});
    }
    const PixelBox left{0, 0, 40, 40};
    const PixelBox right{300, 300, 340, 340};
    before.push_back({50, left, 99});
    before.push_back({51, right, 98});
    after.push_back({52, left, 99});
    after.push_back({53, right, 98});
    FrameDamage damage;
    list(damage, before);
    ASSERT_EQ(list(damage, after), Area::Boxes);
    // Apart, each box needs 12 + 1 = 13 calls, and 2 x 13 = 26 is over the budget of 20. Merged,
    // one pass takes 12 + 2 = 14.
    EXPECT_EQ(damage.boxes().size(), 1u) << "two passes would take 26 calls";
    EXPECT_EQ(damage.callsOfPasses(), 14) << "the twelve below and the two changed";
}

}  // namespace
