/*
 * Checks the text helpers of QelUtils: splitting, replacing, number padding, prefix and suffix
 * tests, and parsing of points, colours and integer lists. The tests share no state and need no
 * engine setup. Many cases pin down what happens with empty or malformed text, since callers get a
 * fallback value instead of an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/QelUtils.h"

TEST(QelUtilsText, SplitSkipsRunsAndTrailingDelimitersButKeepsALeadingOne) {
    struct Case {
        std::string text;
        std::string delimiter;
        std::vector<std::string> pieces;
    };
    // Empty pieces between or after delimiters are dropped, but one at the start is kept. Empty
    // text therefore still gives one empty piece.
    const Case cases[] = {
        {"one::two", ":", {"one", "two"}},
        {":one", ":", {"", "one"}},
        {"one:", ":", {"one"}},
        {"", ":", {""}},
        {"a|||b|||c", "|||", {"a", "b", "c"}},
        {"no delimiter", ",", {"no delimiter"}},
        {"a:b:c", ":", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        // The vector starts with an entry to show that split appends and doesn't clear it.
        std::vector<std::string> out{"kept"};
        QelUtils::split(c.text, c.delimiter, out);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << "'" << c.text << "'";
    }
}

TEST(QelUtilsText, ReplaceAndBuildTexts) {
    std::string text = "a-b-c";
    // This form changes the text in place, only at the first match, and tells whether there was
    // one. The form used below returns a new string instead.
    EXPECT_TRUE(QelUtils::replace(text, "-", "+"));
    EXPECT_EQ(text, "a+b-c");
    EXPECT_FALSE(QelUtils::replace(text, "x", "y"));
    EXPECT_EQ(QelUtils::replace("abcabc", "bc", "X"), "aXabc");
    QelUtils::replaceAll(text, "-", "+");
    EXPECT_EQ(text, "a+b+c");
    std::string grow = "a.b";
    QelUtils::replaceAll(grow, ".", "..");  // would never end if repeated from the start
    EXPECT_EQ(grow, "a..b");

    EXPECT_EQ(QelUtils::stringAddInt("P", 7, 3), "P007");
    // The width is a minimum: a longer number is written in full, not cut.
    EXPECT_EQ(QelUtils::stringAddInt("P", 1234, 3), "P1234");
    EXPECT_TRUE(QelUtils::startWith("button_01", "button"));
    EXPECT_TRUE(QelUtils::startWith("x", ""));
    EXPECT_FALSE(QelUtils::startWith("bu", "button"));
    EXPECT_TRUE(QelUtils::endWith("a.png", ".png"));
    EXPECT_FALSE(QelUtils::endWith("png", ".png"));
}

TEST(QelUtilsText, ParseHelpersNeverFail) {
    float x = -1, y = -1;
    QelUtils::parsePositionCString("{12.5,-3}", x, y);
    EXPECT_FLOAT_EQ(x, 12.5f);
    EXPECT_FLOAT_EQ(y, -3.0f);
    QelUtils::parsePositionCString("{7}", x, y);
    EXPECT_FLOAT_EQ(x, 12.5f) << "no comma leaves the point as it was";
    EXPECT_EQ(QelUtils::parsePositionString("{1, 2}"), engine::Vec2(1, 2));

    EXPECT_EQ(QelUtils::parseColorString("255|128|0"), engine::Color3B(255, 128, 0));
    EXPECT_EQ(QelUtils::parseColorString("256|1|2"), engine::Color3B(0, 1, 2)) << "8 bits each";
    // Fewer than three fields give black as a whole, while an empty field among three counts as 0.
    EXPECT_EQ(QelUtils::parseColorString("255|128"), engine::Color3B::BLACK);
    EXPECT_EQ(QelUtils::parseColorString("1||2"), engine::Color3B(1, 0, 2)) << "empty green";
    EXPECT_EQ(QelUtils::parseColorString("255|0|"), engine::Color3B(255, 0, 0)) << "empty blue";
    EXPECT_EQ(QelUtils::parseColorString("|7|9"), engine::Color3B(0, 7, 9)) << "empty red";

    struct Case {
        std::string text;
        std::vector<int> numbers;
    };
    // Text that isn't a number reads as 0 and parsing goes on. An empty field also gives 0 but
    // ends the list, so the 2 in "1,,2" is not read.
    const Case cases[] = {
        {"1,2,3", {1, 2, 3}}, {"", {}}, {"42", {42}}, {"-1,x,7", {-1, 0, 7}}, {"1,,2", {1, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> out;
        QelUtils::parseIntString(c.text, out);
        EXPECT_EQ(out, c.numbers) << c.text;
    }
}
