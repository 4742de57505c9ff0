/*
 * Checks labels in two ways: by the sizes, line counts and types they report, and by the pixels
 * they leave in a rendered frame. The logic tests create labels from system, TTF and bitmap fonts
 * and also cover the fallback when a font or its page picture can't be loaded. The pixel tests put
 * a label into a running scene, step a frame, read the frame back and count the pixels of a given
 * colour inside a rectangle. They need a GL context and are skipped without one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/2d/text/Label.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

const std::string kFixtures = TEXT_FIXTURES;

// The harness is a member, so each test gets a fresh engine that is up before its body runs and
// torn down after it.
class LabelLogicTest : public ::testing::Test {
protected:
    EngineHarness harness;
};

TEST_F(LabelLogicTest, ContentSizeFollowsTheText) {
    Label* label = Label::createWithSystemFont("Zuli", "Comfortaa", 30.0f);
    ASSERT_NE(label, nullptr);
    Size shortText = label->getContentSize();
    EXPECT_GT(shortText.width, 30.0f);
    EXPECT_GT(shortText.height, 30.0f);
    label->setString("Zuli goes to the spa");
    // Height must stay the same while the width grows, since no width limit is set and the longer
    // text still fits on one line.
    EXPECT_GT(label->getContentSize().width, 3.0f * shortText.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, shortText.height);
    EXPECT_EQ(label->getString(), "Zuli goes to the spa");
    EXPECT_EQ(label->getStringNumLines(), 1u);
}

TEST_F(LabelLogicTest, WrappingAtAWidthAddsLines) {
    Label* label = Label::createWithSystemFont("Zuli goes to the spa today", "Comfortaa", 30.0f);
    float oneLine = label->getContentSize().height;
    label->setWidth(150.0f);
    // A set width becomes the width of the box itself, even if the wrapped lines are narrower. The
    // height then follows the line count, for example about three times the single line height for
    // three lines.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 150.0f);
    EXPECT_GE(label->getStringNumLines(), 3u);
    EXPECT_NEAR(label->getContentSize().height, oneLine * label->getStringNumLines(), 1.0f);
}

TEST_F(LabelLogicTest, DimensionsFixTheBox) {
    Label* label = Label::createWithSystemFont("Hi", "Comfortaa", 20.0f, Size(300.0f, 120.0f),
                                               TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(300.0f, 120.0f));
    // With both dimensions given, doubling the font size changes the text but must not resize the
    // box.
    label->setSystemFontSize(40.0f);
    EXPECT_EQ(label->getContentSize(), Size(300.0f, 120.0f));
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 40.0f);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
}

TEST_F(LabelLogicTest, LargerFontMeansLargerText) {
    Label* label = Label::createWithTTF(
        "Zuli", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf", 20.0f);
    // Creation from a TTF falls back to a system font when the file can't be loaded, so the type
    // is asserted first. Otherwise the size comparison could run on the wrong font.
    ASSERT_EQ(label->getLabelType(), Label::Type::TTF);
    Size small = label->getContentSize();
    ASSERT_TRUE(label->setTTFConfig(TTFConfig(label->getTTFConfig().fontFilePath, 40.0f)));
    // Doubling the font size should about double the text. The margin of 15 percent of the small
    // size allows for metrics that don't scale exactly.
    EXPECT_NEAR(label->getContentSize().width, 2.0f * small.width, small.width * 0.15f);
    EXPECT_NEAR(label->getContentSize().height, 2.0f * small.height, small.height * 0.15f);
}

TEST_F(LabelLogicTest, MissingFontsFallBackToTheSystemFont) {
    LogCapture log;
    Label* ttf = Label::createWithTTF("Zuli", "fonts/no_such_font.ttf", 30.0f);
    ASSERT_NE(ttf, nullptr);
    EXPECT_GT(ttf->getContentSize().width, 20.0f);
    EXPECT_FALSE(ttf->setTTFConfig(TTFConfig("fonts/still_missing.ttf", 30.0f)));

    Label* bitmap = Label::createWithBMFont("fonts/no_such_font.fnt", "Zuli");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getLabelType(), Label::Type::SYSTEM_FONT);
    EXPECT_GT(bitmap->getContentSize().width, 20.0f);
    EXPECT_EQ(bitmap->getString(), "Zuli");
    // Three loads fail here: the TTF at creation, the TTF in setTTFConfig and the bitmap font.
    // Together they must leave at least three log lines.
    EXPECT_GE(log.warnings().size() + log.errors().size(), 3u);
}

TEST_F(LabelLogicTest, ABitmapFontWithoutItsPagePictureFallsBackToTheSystemFont) {
    // The process id in the folder name keeps test runs that share a temp folder from overwriting
    // each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vantelle-bmfont-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(kFixtures + "/mini.fnt");
    std::string font((std::istreambuf_iterator<char>(in)), {});
    const std::string page = "file=\"mini_0.png\"";
    // The loop below replaces this text at the position find returns, and replace throws when that
    // position is npos, so a changed fixture has to stop the test here.
    ASSERT_NE(font.find(page), std::string::npos);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a label tries to load it. The font files in the loop are written the same way.
    std::ofstream(dir / "garbage.png") << "not a picture at all";
    struct Case {
        const char* name;
        const char* pageFile;
        bool onlyLine;  // a missing file is said once; a broken one may add the decoder's words
    };
    for (const Case& c :
         {Case{"missing.fnt", "absent.png", true}, Case{"undecodable.fnt", "garbage.png", false}}) {
        SCOPED_TRACE(c.name);
        std::string text = font;
        text.replace(text.find(page), page.size(), std::string("file=\"") + c.pageFile + "\"");
        std::ofstream((dir / c.name).string()) << text;
        // A new capture for each case starts the counts at zero, so lines from the first font
        // can't be taken for the second.
        LogCapture log;
        Label* label = Label::createWithBMFont((dir / c.name).string(), "AV");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLabelType(), Label::Type::SYSTEM_FONT);
        EXPECT_GT(label->getContentSize().width, 20.0f) << "the text still shows";
        int named = 0;
        // Adds one for each warning that contains the picture's file name. Exactly one such line
        // is expected in both cases.
        for (const std::string& line : log.warnings()) named += line.find(c.pageFile) != line.npos;
        EXPECT_EQ(named, 1);
        if (c.onlyLine) {
            EXPECT_EQ(log.warnings().size() + log.errors().size(), 1u);
        }
    }
    std::filesystem::remove_all(dir);
}

// The escaped bytes are two valid three-byte UTF-8 characters followed by FF and FE, which can't
// occur in valid UTF-8. The label must still measure the rest of the text. An empty string is no
// error either and gives a zero size.
TEST_F(LabelLogicTest, TextOutsideTheFontDoesNotBreakTheLabel) {
    Label* label =
        Label::createWithSystemFont("Zuli \xE4\xBD\xA0\xE5\xA5\xBD \xFF\xFE", "Comfortaa", 30.0f);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    Label* empty = Label::createWithSystemFont("", "Comfortaa", 30.0f);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
}

TEST_F(LabelLogicTest, BitmapFontLaysOutWithAdvancesAndKerning) {
    Label* label = Label::createWithBMFont(kFixtures + "/mini.fnt", "AV");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getLabelType(), Label::Type::BMFONT);
    // 12 + 12 advance, -2 kerning; one line of the font's line height.
    EXPECT_EQ(label->getContentSize(), Size(22.0f, 20.0f));
    label->setString("A\nV\xC3\xA9");
    // The second line is the wider one: 12 for V and 11 for the accented e make 23. Two lines of
    // 20 give the height of 40.
    EXPECT_EQ(label->getContentSize(), Size(23.0f, 40.0f));
    EXPECT_EQ(label->getStringNumLines(), 2u);
    // Characters the font lacks take no room.
    label->setString("AZ");
    // Z has no glyph in the fixture, so only the 12 of A counts.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 12.0f);
}

// --- pixels -----------------------------------------------------------------------------------

constexpr Size kScreen{768.0f, 1363.0f};

// Running totals for matching pixels. With no match centreX gives -1, which lies left of the
// screen and so can't pass for a real position.
struct Ink {
    int count = 0;
    double sumX = 0.0;
    double centreX() const { return count ? sumX / count : -1.0; }
};

class LabelPixelTest : public ::testing::Test {
protected:
    // Frame and design size are equal so that one world unit is one pixel, which inkIn relies on
    // when it turns world coordinates into pixel indices. The skip returns from here before a
    // scene exists, and GoogleTest then leaves out the test body.
    void SetUp() override {
        EngineHarness::Options options;
        options.gl = true;
        options.frameSize = kScreen;
        options.designSize = kScreen;
        harness = std::make_unique<EngineHarness>(options);
        if (!harness->hasGL()) GTEST_SKIP() << "no GL context";
        scene = Scene::create();
        harness->runScene(scene);
    }

    // Anchors the label at its bottom left corner, so a rectangle made from its position and
    // content size covers exactly its box. The label is returned to let calls be chained.
    Label* place(Label* label, const Vec2& position) {
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(position);
        scene->addChild(label);
        return label;
    }

    // Pixels in a world rectangle that match `isInk`; x centre in world units.
    template <typename Predicate>
    Ink inkIn(const Rect& world, Predicate isInk) {
        // Steps a frame before reading, so changes made to a label since the last call are in the
        // pixels.
        harness->stepFrames(1);
        Data pixels = harness->readPixels();
        int width = static_cast<int>(kScreen.width);
        Ink ink;
        for (int y = static_cast<int>(world.getMinY()); y < static_cast<int>(world.getMaxY());
             ++y) {
            for (int x = static_cast<int>(world.getMinX()); x < static_cast<int>(world.getMaxX());
                 ++x) {
                // World y grows upwards but the rows are stored from the top down, so y 0 is row
                // 1362 and y 604 is row 758. The index isn't checked, so the rectangle must lie
                // within the screen.
                int row = static_cast<int>(kScreen.height) - 1 - y;
                const uint8_t* p = &pixels[(static_cast<size_t>(row) * width + x) * 4];
                if (!isInk(p)) continue;
                ++ink.count;
                ink.sumX += x;
            }
        }
        return ink;
    }

    // The thresholds accept nearly pure colour only, which leaves out the blended pixels at the
    // edges of glyphs.
    static bool isRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
    static bool isBlue(const uint8_t* p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }

    std::unique_ptr<EngineHarness> harness;
    Scene* scene = nullptr;
};

TEST_F(LabelPixelTest, TextColourAppearsInsideTheLabelBox) {
    Label* label = place(Label::createWithSystemFont("Zuli", "Comfortaa", 60.0f), {100.0f, 600.0f});
    label->setTextColor(Color4B(255, 0, 0, 255));
    Rect box(label->getPosition(), label->getContentSize());
    EXPECT_GT(inkIn(box, isRed).count, 300);
    // Nothing red strays far outside the box.
    Rect below(100.0f, 400.0f, 400.0f, 150.0f);
    EXPECT_EQ(inkIn(below, isRed).count, 0);
}

TEST_F(LabelPixelTest, OutlineColourSurroundsTheGlyphs) {
    Label* label = place(Label::createWithSystemFont("O", "Comfortaa", 80.0f), {200.0f, 600.0f});
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->enableOutline(Color4B(0, 0, 255, 255), 4);
    // Starts 10 units left of and below the label and is 20 larger each way, so it leaves a margin
    // of 10 on all four sides for the outline.
    Rect box(Vec2(190.0f, 590.0f), label->getContentSize() + Size(20.0f, 20.0f));
    Ink outline = inkIn(box, isBlue);
    Ink fill = inkIn(box, isRed);
    EXPECT_GT(outline.count, 200);
    EXPECT_GT(fill.count, 200);
    EXPECT_NEAR(outline.centreX(), fill.centreX(), 3.0);
    label->disableEffect();
    EXPECT_EQ(inkIn(box, isBlue).count, 0);
}

TEST_F(LabelPixelTest, AlignmentMovesTheInk) {
    const Rect box(50.0f, 600.0f, 600.0f, 100.0f);
    // Indexed by the alignment's enum value. The checks after the loop expect left at 0, centre at
    // 1 and right at 2.
    double centres[3] = {};
    for (TextHAlignment alignment :
         {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT}) {
        Label* label = place(Label::createWithSystemFont("Spa", "Comfortaa", 50.0f, box.size,
                                                         alignment, TextVAlignment::CENTER),
                             box.origin);
        label->setTextColor(Color4B(255, 0, 0, 255));
        centres[static_cast<int>(alignment)] = inkIn(box, isRed).centreX();
        // Without this the label would still be drawn in the next round, and its ink would shift
        // the next centre.
        label->removeFromParent();
    }
    // The box runs from x 50 to 650, so the ink must centre left of 150, within 10 of 350, and
    // right of 550.
    EXPECT_LT(centres[0], box.getMinX() + 100.0);
    EXPECT_NEAR(centres[1], box.getMidX(), 10.0);
    EXPECT_GT(centres[2], box.getMaxX() - 100.0);
}

TEST_F(LabelPixelTest, CharactersTheFontLacksComeFromAnInstalledFont) {
    Label* label =
        place(Label::createWithSystemFont("\u2665", "Comfortaa", 60.0f), {100.0f, 600.0f});
    label->setTextColor(Color4B(255, 0, 0, 255));
    Rect box(label->getPosition(), label->getContentSize());
    EXPECT_GT(inkIn(box, isRed).count, 300);
}

TEST_F(LabelPixelTest, NodeOpacityFadesTheText) {
    Label* label = place(Label::createWithSystemFont("Zuli", "Comfortaa", 60.0f), {100.0f, 600.0f});
    Rect box(label->getPosition(), label->getContentSize());
    // No text colour is set in this test, so it also relies on labels being white by default.
    // After the opacity drops to 100, no pixel in the box may remain above 240 in all three
    // channels.
    auto isWhite = [](const uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };
    EXPECT_GT(inkIn(box, isWhite).count, 300);
    label->setOpacity(100);
    EXPECT_EQ(inkIn(box, isWhite).count, 0);
}

TEST_F(LabelPixelTest, BitmapFontDrawsItsGlyphs) {
    Label* label = place(Label::createWithBMFont(kFixtures + "/mini.fnt", "AV"), {300.0f, 600.0f});
    label->setTextColor(Color4B(255, 0, 0, 255));
    // The fixture's glyphs are solid 12 x 16 boxes from the top of the line.
    Ink first = inkIn(Rect(300.0f, 604.0f, 12.0f, 16.0f), isRed);
    // The line is 20 high and the glyphs fill its top 16, from y 604 to 620, so the rows just
    // above y 600 must stay empty.
    Ink gap = inkIn(Rect(300.0f, 600.0f, 22.0f, 3.0f), isRed);
    // An exact count, 192, so a glyph that is shifted, scaled or blurred by even a pixel fails.
    EXPECT_EQ(first.count, 12 * 16);
    EXPECT_EQ(gap.count, 0);
}

}  // namespace
}  // namespace engine
