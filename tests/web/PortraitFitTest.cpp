#include <gtest/gtest.h>

#include "hosts/web/PortraitFit.h"

using host::PortraitFit;

TEST(PortraitFit, TheCanvasIsAsTallAsThePageAndNeverWiderThanPortrait) {
    struct Case {
        double pageWidth, pageHeight;
        int width, height;
    };
    for (const Case& c : {
             Case{1920, 1080, 607, 1080},   // desktop: upright strip in the middle
             Case{450, 800, 450, 800},      // exactly 9:16
             Case{390, 844, 390, 844},      // phone narrower than 9:16: the whole page
             Case{800.7, 600.9, 337, 600},  // fractions are dropped, not rounded up
             Case{0, 0, 1, 1},              // not laid out yet
         }) {
        const PortraitFit fit = PortraitFit::forPage(c.pageWidth, c.pageHeight);
        EXPECT_EQ(fit.width, c.width) << c.pageWidth << "x" << c.pageHeight;
        EXPECT_EQ(fit.height, c.height) << c.pageWidth << "x" << c.pageHeight;
    }
}
