/*
 * Checks the plist parser on hand-written documents and the writer by feeding its output back
 * through the parser. Small helpers wrap a body into a whole document and call the parser with an
 * explicit length. Tables of cases run under SCOPED_TRACE, so a failure names its row. Where input
 * must be refused, a LogCapture counts the lines, because one refusal has to give exactly one
 * report.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/PlistParser.h"
#include "engine/platform/PlistWriter.h"
#include "tests/support/LogCapture.h"

using engine::PlistParser;
using engine::PlistWriter;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// An empty optional means the document was refused, which differs from a present but empty dict or
// array.
std::optional<Value> parse(const std::string& text) {
    return PlistParser::parse(text.data(), text.size());
}

// The body goes in unescaped, so a case that needs a literal "<" or "&" has to write the entity
// itself.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

struct SnippetCase {
    const char* name;
    std::string document;
    Value expected;
};

TEST(PlistParserTest, ReadsEveryKindOfValue) {
    // The big integer is 2^32, one step beyond what 32 unsigned bits hold, so the expected value
    // is a double rather than an int. The integer " +3 " shows that surrounding spaces and a plus
    // sign are accepted.
    const SnippetCase cases[] = {
        {"empty dict", plist("<dict/>"), Value(ValueMap{})},
        {"empty array", plist("<array></array>"), Value(ValueVector{})},
        {"string", plist("<dict><key>s</key><string>a &lt;b&gt; &amp; c</string></dict>"),
         Value(ValueMap{{"s", Value("a <b> & c")}})},
        {"empty string", plist("<dict><key>s</key><string/></dict>"),
         Value(ValueMap{{"s", Value("")}})},
        {"integers",
         plist("<array><integer>42</integer><integer>-7</integer>"
               "<integer> +3 </integer></array>"),
         Value(ValueVector{Value(42), Value(-7), Value(3)})},
        {"big integer", plist("<array><integer>4294967296</integer></array>"),
         Value(ValueVector{Value(4294967296.0)})},
        {"reals", plist("<array><real>0.5</real><real>-1e3</real><real>2</real></array>"),
         Value(ValueVector{Value(0.5), Value(-1000.0), Value(2.0)})},
        {"booleans", plist("<dict><key>yes</key><true/><key>no</key><false/></dict>"),
         Value(ValueMap{{"yes", Value(true)}, {"no", Value(false)}})},
        {"date and data as text",
         plist("<array><date>2024-05-01T10:00:00Z</date><data>AAEC</data></array>"),
         Value(ValueVector{Value("2024-05-01T10:00:00Z"), Value("AAEC")})},
        {"nested",
         plist("<dict><key>frames</key><dict><key>a.png</key><array><integer>1"
               "</integer></array></dict></dict>"),
         Value(ValueMap{{"frames", Value(ValueMap{{"a.png", Value(ValueVector{Value(1)})}})}})},
        {"bare dict without plist element", "<dict><key>k</key><integer>1</integer></dict>",
         Value(ValueMap{{"k", Value(1)}})},
        {"unicode key", plist("<dict><key>名字</key><string>祖莉</string></dict>"),
         Value(ValueMap{{"名字", Value("祖莉")}})},
    };
    for (const SnippetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Value> value = parse(c.document);
        // This has to be an ASSERT, since the next line dereferences the optional; it also ends
        // the test, so later rows don't run after a refusal.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

TEST(PlistParserTest, MalformedInputGivesNothingAndOneLogLine) {
    // The deep error sits inside a dict, an array and another dict. It must still give one line,
    // so the containers around a failure may not each report it again while parsing unwinds.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not xml", "hello"},
        {"unclosed", plist("<dict><key>a</key><string>b</string>")},
        {"scalar at top", plist("<string>alone</string>")},
        {"empty plist", plist("")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>b</string></dict>")},
        {"unknown element", plist("<array><colour>red</colour></array>")},
        {"bad integer", plist("<array><integer>12abc</integer></array>")},
        {"empty integer", plist("<array><integer/></array>")},
        {"bad real", plist("<array><real>one</real></array>")},
        {"deep error", plist("<dict><key>a</key><array><dict><key>b</key><integer>x"
                             "</integer></dict></array></dict>")},
    };
    for (const auto& [name, document] : cases) {
        SCOPED_TRACE(name);
        // A new capture for each row starts the count at zero, so one row's extra line can't hide
        // another row's missing one.
        LogCapture log;
        EXPECT_FALSE(parse(document).has_value());
        EXPECT_EQ(log.count(), 1u);
    }
}

// Gives all the opening tags and then all the closing ones: depth 2 becomes
// <array><array></array></array> inside the plist element.
std::string nestedArrays(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return plist(text);
}

// Exactly kMaxDepth arrays pass and one more is refused, so the surrounding plist element doesn't
// count as a level.
TEST(PlistParserTest, NestingIsBounded) {
    EXPECT_TRUE(parse(nestedArrays(PlistParser::kMaxDepth)).has_value());
    // Capturing starts after the accepted document, so the two lines expected below belong to the
    // two refusals.
    LogCapture log;
    EXPECT_FALSE(parse(nestedArrays(PlistParser::kMaxDepth + 1)).has_value());
    // A parser that recursed without a bound could exhaust the stack on this depth instead of
    // returning.
    EXPECT_FALSE(parse(nestedArrays(100000)).has_value());
    EXPECT_EQ(log.count(), 2u);
}

TEST(PlistParserTest, TypedEntryPointsRefuseTheOtherContainer) {
    LogCapture log;
    const std::string array = plist("<array><integer>1</integer></array>");
    const std::string dict = plist("<dict><key>a</key><integer>1</integer></dict>");
    // An empty result alone could also come from a document with an empty dict, so the log count
    // below is what shows the refusal.
    EXPECT_TRUE(PlistParser::parseDictionary(array.data(), array.size()).empty());
    EXPECT_TRUE(PlistParser::parseArray(dict.data(), dict.size()).empty());
    EXPECT_EQ(log.count(), 2u);
    EXPECT_EQ(PlistParser::parseDictionary(dict.data(), dict.size()).size(), 1u);
}

TEST(PlistWriterTest, WhatIsWrittenReadsBackEqual) {
    ValueMap map;
    map["text"] = "quotes \" and <tags> & ampersands, 日本";
    // The outer spaces would be lost if strings were trimmed in the way that the integer " +3 "
    // is.
    map["spaces"] = "  padded  ";
    map["empty"] = "";
    map["int"] = std::numeric_limits<int>::min();
    // As a double this is 0.30000000000000004, so output with fewer than 17 significant digits
    // would read back as another number.
    map["double"] = 0.1 + 0.2;
    // The smallest positive double, which a careless conversion would turn into zero.
    map["tiny"] = 5e-324;
    map["bool"] = true;
    map["list"] = ValueVector{Value(1), Value(ValueVector{}), Value(ValueMap{})};
    const std::string xml = PlistWriter::toXml(Value(map));
    const std::optional<Value> back = parse(xml);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, Value(map));
}

TEST(PlistWriterTest, FloatsComeBackAsTheSameFloat) {
    // The list includes the largest finite float, and 1e-45f, which rounds to the smallest
    // positive one.
    for (float f : {0.1f, 1.0f / 3.0f, 3.4028235e38f, -2.5f, 1e-45f}) {
        const std::string xml = PlistWriter::toXml(Value(ValueVector{Value(f)}));
        const std::optional<Value> back = parse(xml);
        ASSERT_TRUE(back.has_value());
        // Compared for exact equality, since a tolerance would hide lost digits.
        EXPECT_EQ(back->asValueVector().at(0).asFloat(), f);
    }
}

TEST(PlistWriterTest, OutputIsDeterministicAndRefusesScalars) {
    ValueMap first, second;
    // The same 50 keys go in forwards and then backwards, so equal text shows that insertion order
    // doesn't reach the output.
    for (int i = 0; i < 50; ++i) first["k" + std::to_string(i)] = i;
    for (int i = 49; i >= 0; --i) second["k" + std::to_string(i)] = i;
    EXPECT_EQ(PlistWriter::toXml(Value(first)), PlistWriter::toXml(Value(second)));
    LogCapture log;
    EXPECT_EQ(PlistWriter::toXml(Value(3)), "");
    EXPECT_EQ(log.count(), 1u);
}

}  // namespace
