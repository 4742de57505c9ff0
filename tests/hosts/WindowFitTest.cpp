/*
 * Checks the size that fitWindowInto gives a desktop window for a given usable screen area.
 */
#include <gtest/gtest.h>

#include "hosts/desktop/WindowFit.h"

namespace {

using host::WindowSize;

TEST(WindowFitTest, ALargerWindowShrinksToTheScreenKeepingItsShape) {
    struct Case {
        const char* name;
        WindowSize asked;
        WindowSize usable;
        WindowSize opened;
    };
    // The tighter side sets the scale: 1040 / 1920 takes a width of 1080 to 585, and 1920 / 4000
    // takes a height of 1000 to 480. A screen of 0 by 0 leaves the asked size alone.
    const Case cases[] = {
        {"fits", {540, 960}, {1920, 1040}, {540, 960}},
        {"too tall", {1080, 1920}, {1920, 1040}, {585, 1040}},
        {"too wide", {4000, 1000}, {1920, 1040}, {1920, 480}},
        {"both", {3000, 3000}, {1280, 720}, {720, 720}},
        {"unknown screen", {1080, 1920}, {0, 0}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowSize opened = host::fitWindowInto(c.asked, c.usable);
        EXPECT_EQ(opened.width, c.opened.width);
        EXPECT_EQ(opened.height, c.opened.height);
    }
}

}  // namespace
