// The shared recipe reading: tree shape, settings, and clear errors for bad sources.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/contentkit/Colour.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/contentkit/ToolArguments.h"

using content::Colour;
using content::RecipeLine;
using content::RecipeTree;

// Parses recipe text into trees and lines and checks the errors for malformed input, then does the
// same for hex colours and the tools' command line. Indentation decides which line is whose child,
// and each line keeps its place in the source for later messages. Settings are converted when they
// are asked for, so a bad number shows up on reading the setting and not on parsing the line.
TEST(RecipeTree, BuildsChildrenFromIndentationAndSkipsComments) {
    const auto roots = RecipeTree::parseText(
        "# a comment\n"
        "picture a.png 10 10\n"
        "  disc at=5,5 r=4\n"
        "    deeper\n"
        "  \n"
        "  star at=1,1\n"
        "picture b.png 4 4\n",
        "test");
    ASSERT_EQ(roots.size(), 2u);
    ASSERT_EQ(roots[0].children.size(), 2u);
    EXPECT_EQ(roots[0].children[0].line.word(), "disc");
    ASSERT_EQ(roots[0].children[0].children.size(), 1u);
    EXPECT_EQ(roots[0].children[0].children[0].line.word(), "deeper");
    EXPECT_EQ(roots[0].children[1].line.word(), "star");
    EXPECT_TRUE(roots[1].children.empty());
    // Comment and blank lines still count towards the line number, so the seventh line of the text
    // is reported as 7.
    EXPECT_EQ(roots[1].line.place(), "test:7");
}

TEST(RecipeLine, SplitsWordsSettingsAndQuotedTexts) {
    const RecipeLine line = RecipeLine::parse(
        "text \"Hello, Zuli = star\" at=1.5,-2 size=30 say=\"a \\\"b\\\"\" bold", "t:1");
    EXPECT_EQ(line.word(), "text");
    // Inside quotes the comma, spaces and equals sign are plain text; otherwise this word would be
    // split or taken for a setting.
    EXPECT_EQ(line.positionalAt(0), "Hello, Zuli = star");
    EXPECT_EQ(line.pair("at"), (std::pair<double, double>{1.5, -2}));
    EXPECT_EQ(line.number("size"), 30);
    // In the recipe itself the inner quotes are written as \", and the backslashes are gone once
    // the line is read.
    EXPECT_EQ(line.text("say"), "a \"b\"");
    // A bare word without a value can be asked for like a setting, which is how flags work.
    EXPECT_TRUE(line.has("bold"));
    EXPECT_FALSE(line.has("italic"));
    // The second argument is the fallback; without one a missing setting throws, as the next test
    // shows.
    EXPECT_EQ(line.number("missing", 7), 7);
}

TEST(RecipeLine, BadInputFailsWithItsPlace) {
    struct Case {
        const char* text;
        const char* setting;
    };
    const Case cases[] = {
        {"disc r=abc", "r"},   // not a number
        {"disc r=1.5x", "r"},  // trailing letters
        {"disc at=3", "at"},   // pair without comma
        {"disc", "r"},         // missing setting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsed outside the try block: these lines are well formed, and the error must come from
        // reading the setting.
        const RecipeLine line = RecipeLine::parse(c.text, "file.recipe:12");
        try {
            if (std::string(c.setting) == "at") {
                line.pair(c.setting);
            } else {
                line.number(c.setting);
            }
            FAIL() << "accepted bad input";
        } catch (const std::runtime_error& error) {
            // The message has to carry the place given to parse(), or an author could not find the
            // faulty line.
            EXPECT_NE(std::string(error.what()).find("file.recipe:12"), std::string::npos);
        }
    }
}

TEST(RecipeTree, RefusesTabsAndUnterminatedQuotes) {
    EXPECT_THROW(RecipeTree::parseText("a\n\tb\n", "t"), std::runtime_error);
    EXPECT_THROW(RecipeTree::parseText("text \"open\n", "t"), std::runtime_error);
    // A file that cannot be opened raises the same exception type as bad text, so callers need a
    // single handler.
    EXPECT_THROW(RecipeTree::parseFile("/no/such/file.recipe"), std::runtime_error);
}

TEST(Colour, ParsesHexAndRefusesOtherText) {
    const Colour pink = Colour::fromHex("#ff6fa8");
    EXPECT_DOUBLE_EQ(pink.r, 1.0);
    EXPECT_NEAR(pink.g, 0x6f / 255.0, 1e-9);
    EXPECT_DOUBLE_EQ(pink.a, 1.0);
    // The leading # is optional, and a fourth pair of digits is the alpha: 80 in hex is 128, about
    // 0.5.
    EXPECT_NEAR(Colour::fromHex("ffffff80").a, 128 / 255.0, 1e-9);
    // Empty, the three-digit short form, five digits, letters outside hex, and ten digits: only
    // six or eight hex digits will do.
    for (const char* bad : {"", "#fff", "ff6fa", "gg0000", "#ff6fa8ff00"}) {
        EXPECT_THROW(Colour::fromHex(bad), std::runtime_error) << bad;
    }
}

TEST(Colour, OutlinesAreDarkerButKeepTheirHue) {
    const Colour fill = Colour::fromHex("9ee6c9");
    const Colour outline = fill.darker(0.35);
    EXPECT_LT(outline.r + outline.g + outline.b, fill.r + fill.g + fill.b);
    // Green stays the strongest channel of a mint, so the outline still reads as mint.
    EXPECT_GT(outline.g, outline.r);
    EXPECT_GT(outline.g, outline.b);
    // Keeps the outline from collapsing to black, which would satisfy the sum check above.
    EXPECT_GT(outline.r + outline.g + outline.b, 0.1);
}

TEST(ToolArguments, RequiresEveryOptionAndAFile) {
    auto parse = [](std::vector<const char*> words) {
        // Stands in for argv[0], the program's own name, which comes first on a real command line.
        words.insert(words.begin(), "tool");
        // The constructor does all the checking, so building a temporary is enough; the list at
        // the end names the required options.
        content::ToolArguments(static_cast<int>(words.size()), const_cast<char**>(words.data()),
                               {"out"});
    };
    EXPECT_NO_THROW(parse({"--out", "dir", "a.recipe"}));
    EXPECT_THROW(parse({"a.recipe"}), std::runtime_error);
    EXPECT_THROW(parse({"--out", "dir"}), std::runtime_error);
    // Here the option is the last word, with no value after it.
    EXPECT_THROW(parse({"--out"}), std::runtime_error);
    // Everything required is present, so only the unknown option can cause the refusal.
    EXPECT_THROW(parse({"--typo", "x", "--out", "dir", "a"}), std::runtime_error);
}
