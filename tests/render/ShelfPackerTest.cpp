// Shelf packing: where pictures land on a sheet, and which ones it refuses.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/2d/ShelfPacker.h"

namespace {

// The width and height asked of the packer, in texels.
struct Size {
    int width;
    int height;
};

// The places run parallel to the pictures and are read by the same index, so both lists must have
// the same length. usedHeight is compared once, after the last picture.
struct Case {
    const char* what;
    int top;
    std::vector<Size> pictures;
    // {x, y} per picture, {-1, -1} when refused.
    std::vector<std::pair<int, int>> places;
    int usedHeight;
};

// A 100 x 60 sheet with 2 texels between pictures.
TEST(ShelfPacker, PlacesRowByRowAndRefusesWhatDoesNotFit) {
    // In the second case 50 + 2 + 40 leaves 8 of 100 texels, so the 20 wide picture opens a row at
    // 30 + 2 = 32 and the used height is 32 + 5 = 37. In the fifth, a row under the first would
    // start at 42 and 42 + 20 exceeds 60; that refusal must leave the first row open for the 30
    // wide picture at x = 62.
    const Case cases[] = {
        {"a row fills left to right", 0, {{40, 20}, {40, 10}}, {{0, 0}, {42, 0}}, 20},
        {"a full row starts the next under the tallest",
         0,
         {{50, 30}, {40, 10}, {20, 5}},
         {{0, 0}, {52, 0}, {0, 32}},
         37},
        {"exactly the sheet's width", 0, {{100, 10}, {1, 1}}, {{0, 0}, {0, 12}}, 13},
        {"too wide or too tall is refused, later ones still fit",
         0,
         {{101, 5}, {10, 61}, {10, 60}},
         {{-1, -1}, {-1, -1}, {0, 0}},
         60},
        {"no room under the last row",
         0,
         {{60, 40}, {60, 20}, {30, 10}},
         {{0, 0}, {-1, -1}, {62, 0}},
         40},
        {"rows start below a given top", 25, {{10, 30}, {10, 10}}, {{0, 25}, {12, 25}}, 55},
        {"an empty picture is refused", 0, {{0, 10}, {10, 0}}, {{-1, -1}, {-1, -1}}, 0},
    };
    for (const Case& test : cases) {
        // Each case gets its own packer, since a place depends on the pictures placed before it.
        engine::ShelfPacker packer(100, 60, 2, test.top);
        for (size_t i = 0; i < test.pictures.size(); ++i) {
            std::optional<engine::Rect> place =
                packer.place(test.pictures[i].width, test.pictures[i].height);
            // A negative x marks an expected refusal, and the continue keeps the empty optional
            // from being dereferenced below.
            if (test.places[i].first < 0) {
                EXPECT_FALSE(place) << test.what << ", picture " << i;
                continue;
            }
            ASSERT_TRUE(place) << test.what << ", picture " << i;
            EXPECT_EQ(place->origin.x, test.places[i].first) << test.what << ", picture " << i;
            EXPECT_EQ(place->origin.y, test.places[i].second) << test.what << ", picture " << i;
            EXPECT_EQ(place->size.width, test.pictures[i].width) << test.what;
            EXPECT_EQ(place->size.height, test.pictures[i].height) << test.what;
        }
        // The used height includes the given top but no gap after the last row: 25 + 30 = 55.
        EXPECT_EQ(packer.usedHeight(), test.usedHeight) << test.what;
    }
}

}  // namespace
