/*
 * Checks the stateless helpers of MUtils, which build picture paths, join and recase texts and
 * draw random numbers with exclusions.
 */
#include <gtest/gtest.h>

#include "game/career/MUtils.h"

namespace {

TEST(MUtilsPaths, SlotPicturesAndNumberedVariants) {
    EXPECT_EQ(
        MUtils::getSkeletonSlotFilename("game/05_dressUp/part/", "cloth", "bracelet", 2, true),
        "game/05_dressUp/part/bracelet/cloth02_bracelet.png");
    EXPECT_EQ(MUtils::getSkeletonSlotFilename("dir/", "hair", "hair_back", 11, false),
              "dir/hair11_hair_back.png");
    // The variant replaces the last two characters before the extension: "001" with "05" becomes
    // "005". A shorter name such as "a" is replaced whole.
    EXPECT_EQ(MUtils::newImageFilePath("game/02_facial/001.png", "05"), "game/02_facial/005.png");
    EXPECT_EQ(MUtils::newImageFilePath("photo/bg01.jpg", "02"), "photo/bg02.jpg");
    EXPECT_EQ(MUtils::newImageFilePath("a.png", "05"), "05.png");
}

TEST(MUtilsTexts, JoinedAndFirstLetters) {
    // The nullptr ends the argument list and must not be left out.
    EXPECT_EQ(MUtils::getStringWithSeparate("waist", "pants", "coat", nullptr), "waist|pants|coat");
    EXPECT_EQ(MUtils::getStringWithSeparate("dress", nullptr), "dress");
    EXPECT_EQ(MUtils::getStringWithSeparate(nullptr), "");
    EXPECT_EQ(MUtils::getFirstCharUpper("zuli"), "Zuli");
    EXPECT_EQ(MUtils::getFirstCharLower("Zuli"), "zuli");
    EXPECT_EQ(MUtils::getFirstCharUpper(""), "");
}

TEST(MUtilsRandom, ExceptNeverGivesTheExcludedValues) {
    srand48(3);
    for (int i = 0; i < 500; ++i) {
        // The bound 4 is itself excluded, so the draw is from 0 to 3, and without 1 and 2 only 0
        // and 3 remain.
        const long value = MUtils::randomIntExcept(4, 1, 2);
        EXPECT_TRUE(value == 0 || value == 3) << value;
    }
    // Nothing left to draw: the plain draw instead of an endless loop.
    const long only = MUtils::randomIntExcept(2, 0, 1);
    EXPECT_TRUE(only == 0 || only == 1);
    EXPECT_EQ(MUtils::randomIntExcept(1, 5, 5), 0);
}

}  // namespace
