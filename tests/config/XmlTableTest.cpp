/*
 * Checks how XML text becomes rows that are looked up by key and read as string, int, float or
 * bool. The conversion test fills one attribute set by hand, so it needs no parser. The others
 * send a document through parsed() and query the table that comes back. Input that is refused has
 * to leave a table with no rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/XmlTable.h"

namespace {

// The result of parseText is dropped on purpose of the callers: a refused document shows itself as
// a table without rows.
XmlTable parsed(const std::string& xml) {
    XmlTable table;
    table.parseText(xml.data(), xml.size());
    return table;
}

}  // namespace

TEST(XmlTableAttributes, ConversionsReadTextTheLenientWay) {
    XmlTableAttributes row;
    row.add("two", "2");
    row.add("true", "true");
    row.add("TRUE", "TRUE");
    row.add("yes", "yes");
    row.add("mixed", "1.5abc");
    row.add("letters", "abc");
    row.add("empty", "");
    row.add("negative", "-7 apples");
    row.add("two", "a later text for the same name is ignored");
    struct Case {
        const char* name;
        std::string text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Numbers are read from the front of the text and the rest is ignored, so "1.5abc" gives 1 and
    // 1.5. A bool is true for a number other than zero or for the exact text "true"; "TRUE" and
    // "yes" are false. An absent name reads like an empty text.
    const Case cases[] = {
        {"two", "2", 2, 2.0f, true},
        {"true", "true", 0, 0.0f, true},
        {"TRUE", "TRUE", 0, 0.0f, false},
        {"yes", "yes", 0, 0.0f, false},
        {"mixed", "1.5abc", 1, 1.5f, true},
        {"letters", "abc", 0, 0.0f, false},
        {"empty", "", 0, 0.0f, false},
        {"absent", "", 0, 0.0f, false},
        {"negative", "-7 apples", -7, -7.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.convertToString(c.name), c.text);
        EXPECT_EQ(row.convertToInt(c.name), c.asInt);
        EXPECT_FLOAT_EQ(row.convertToFloat(c.name), c.asFloat);
        EXPECT_EQ(row.convertToBool(c.name), c.asBool);
    }
}

TEST(XmlTable, RowsAreKeyedByTheirFirstAttributeAndTheFirstOneWins) {
    XmlTable table = parsed(R"(<?xml version="1.0" encoding="UTF-8"?>
<XML_TABLE>
  <Row Key="b" Text="second in file"/>
  <AnyName Key="a" Text="first &amp; only"><Nested Key="ignored"/></AnyName>
  <Row Key="b" Text="dropped duplicate"/>
  <Row Text="no key" Key="c"/>
  <Empty/>
</XML_TABLE>)");
    const XmlTable::Rows& rows = table.queryAttributes();
    std::string order;
    // The brackets make the empty key of the row without attributes visible. Rows come out sorted
    // by key, so "a" precedes "b" although "b" stands first in the document.
    for (const auto& [key, row] : rows) order += "[" + key + "]";
    EXPECT_EQ(order, "[][a][b][no key]");
    EXPECT_EQ(table.queryAttribute("a")->convertToString("Text"), "first & only");
    EXPECT_EQ(table.queryAttribute("b")->convertToString("Text"), "second in file");
    EXPECT_EQ(table.queryAttribute("no key")->convertToString("Key"), "c");
    // This key sits on a nested element, and just the direct children of the root become rows.
    EXPECT_EQ(table.queryAttribute("ignored"), nullptr);
    EXPECT_EQ(table.queryAttribute("zzz"), nullptr);
}

TEST(XmlTable, WhitespaceInsideAttributesIsKept) {
    XmlTable table = parsed("<XML_TABLE><Row Key=\"k\" Text=\"  two  spaces \"/></XML_TABLE>");
    EXPECT_EQ(table.queryAttribute("k")->convertToString("Text"), "  two  spaces ");
}

TEST(XmlTable, AnythingButAnXmlTableIsEmpty) {
    const char* documents[] = {
        "",
        "not xml at all",
        "<OTHER_ROOT><Row Key=\"a\"/></OTHER_ROOT>",
        "<XML_TABLE><Row Key=\"a\"></XML_TABLE>",
        "<XML_TABLE><Row Key=\"a\"/>",
        // A repeated attribute is not well-formed XML; the parser refuses the document.
        "<XML_TABLE><Row Key=\"a\" Text=\"1\" Text=\"2\"/></XML_TABLE>",
    };
    for (const char* xml : documents) {
        SCOPED_TRACE(xml);
        EXPECT_TRUE(parsed(xml).queryAttributes().empty());
    }
    // A file that cannot be opened is reported by the return value and also leaves the table
    // empty.
    XmlTable missing;
    EXPECT_FALSE(missing.parse("configXml/does-not-exist.xml"));
    EXPECT_TRUE(missing.queryAttributes().empty());
}
