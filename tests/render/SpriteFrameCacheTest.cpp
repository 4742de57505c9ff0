/*
 * Checks that sprite sheets described by dictionaries in formats 0 to 3 all yield the same frame,
 * and that bad input is turned away. A helper wraps one frame description in the nested frames and
 * metadata maps, the cache reads it beside a plain texture, and the frame is then fetched by name,
 * directly and through a sprite. The cache is a shared singleton, so frames left by one case stay
 * visible to the next until they are removed. The number parser behind the brace strings is also
 * tested alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/2d/sprites/SpriteSheetFormat.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {

// Builds the smallest sheet used here: one named frame under "frames" and the format number under
// "metadata".
ValueMap sheet(int format, const std::string& frameName, ValueMap frame) {
    ValueMap frames;
    frames[frameName] = Value(std::move(frame));
    ValueMap metadata;
    metadata["format"] = Value(format);
    ValueMap root;
    root["frames"] = Value(std::move(frames));
    root["metadata"] = Value(std::move(metadata));
    return root;
}

// One way of writing the frame; rotated is the flag expected back, false for the formats whose map
// carries no such entry.
struct FormatCase {
    const char* name;
    int format;
    ValueMap frame;
    bool rotated;
};

// The four maps spell the same frame: rectangle at 2,4 of 10 x 12, offset 1.5,-2 and untrimmed
// size 14 x 16. One set of expectations can therefore serve them all.
std::vector<FormatCase> formatCases() {
    ValueMap f0{{"x", Value(2)},
                {"y", Value(4)},
                {"width", Value(10)},
                {"height", Value(12)},
                {"offsetX", Value(1.5f)},
                {"offsetY", Value(-2)},
                {"originalWidth", Value(14)},
                {"originalHeight", Value(16)}};
    ValueMap f1{{"frame", Value("{{2,4},{10,12}}")},
                {"offset", Value("{1.5,-2}")},
                {"sourceSize", Value("{14,16}")}};
    // Format 2 differs from format 1 here only by the rotated flag.
    ValueMap f2 = f1;
    f2["rotated"] = Value(true);
    ValueMap f3{{"textureRect", Value("{{2,4},{10,12}}")},
                {"spriteOffset", Value("{1.5,-2}")},
                {"spriteSourceSize", Value("{14,16}")},
                {"textureRotated", Value(true)},
                {"aliases", Value(ValueVector{Value("alias.png")})}};
    return {{"format0", 0, f0, false},
            {"format1", 1, f1, false},
            {"format2", 2, f2, true},
            {"format3", 3, f3, true}};
}

using SpriteFrameCacheTest = RenderFixture;

TEST_F(SpriteFrameCacheTest, ReadsEveryFormat) {
    for (const FormatCase& c : formatCases()) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // Every case uses the name item.png, so without this a format that failed to add its frame
        // could pass on the one left by the format before.
        cache->removeSpriteFrames();
        ASSERT_TRUE(cache->addSpriteFramesWithDictionary(sheet(c.format, "item.png", c.frame),
                                                         solidTexture(32, 32, Color4B::RED)))
            << c.name;
        SpriteFrame* frame = cache->getSpriteFrameByName("item.png");
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getRect(), Rect(2, 4, 10, 12)) << c.name;
        EXPECT_EQ(frame->getOffset(), Vec2(1.5f, -2)) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), Size(14, 16)) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        Sprite* sprite = Sprite::createWithSpriteFrameName("item.png");
        ASSERT_NE(sprite, nullptr) << c.name;
        // The sprite takes the untrimmed 14 x 16, not the 10 x 12 rectangle cut from the sheet.
        EXPECT_EQ(sprite->getContentSize(), Size(14, 16)) << c.name;
    }
    // Only the format 3 map has an alias. It is still cached because that case runs last and the
    // frames are removed at the start of a round, so format 3 must stay at the end of the list.
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("alias.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BadSheetsAndFramesAreRefusedOrSkipped) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    Texture2D* texture = solidTexture(8, 8, Color4B::RED);
    EXPECT_FALSE(cache->addSpriteFramesWithDictionary(ValueMap{}, texture));
    // An unlisted format number refuses the whole sheet, even though its frame is well formed.
    EXPECT_FALSE(cache->addSpriteFramesWithDictionary(
        sheet(7, "a.png", ValueMap{{"frame", Value("{{0,0},{1,1}}")}}), texture));
    // One unreadable frame does not fail the sheet: the call still succeeds and just that frame is
    // absent.
    EXPECT_TRUE(cache->addSpriteFramesWithDictionary(
        sheet(2, "broken.png", ValueMap{{"frame", Value("{{0,0},{oops}}")}}), texture));
    EXPECT_EQ(cache->getSpriteFrameByName("broken.png"), nullptr);
    EXPECT_FALSE(cache->addSpriteFramesWithFile("no/such/sheet.plist"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

TEST(SpriteSheetFormatTest, NumbersInBraces) {
    // The second argument is how many numbers are wanted. Two found where four are wanted gives an
    // empty result, not a partial one.
    EXPECT_EQ(SpriteSheetFormat::numbersIn("{{1,2},{3,4}}", 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(SpriteSheetFormat::numbersIn("{-1.5, 2e1}", 2), (std::vector<float>{-1.5f, 20}));
    EXPECT_TRUE(SpriteSheetFormat::numbersIn("{1,2}", 4).empty());
    EXPECT_TRUE(SpriteSheetFormat::numbersIn("", 2).empty());
}

}  // namespace
