/*
 * Covers the variant type Value: lenient conversion between scalars, deep copies of nested
 * containers, and the difference between const and mutable container access. Reading never changes
 * a value's type, but asking for a mutable container can.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/base/Value.h"

using namespace engine;

TEST(Value, ScalarConversionsAreLenient) {
    struct Case {
        Value value;
        bool asBool;
        int asInt;
        double asDouble;
        std::string asString;
    };
    // Text that is no number reads as 0, yet it is true unless it is "0", "false" or empty.
    // Fractions are cut off, so 2.5 gives 2, and doubles beyond the int range stop at its largest
    // or smallest value.
    const Case cases[] = {
        {Value(), false, 0, 0.0, ""},
        {Value(true), true, 1, 1.0, "true"},
        {Value(42), true, 42, 42.0, "42"},
        {Value(2.5f), true, 2, 2.5, "2.5"},
        {Value(0.25), true, 0, 0.25, "0.25"},
        {Value("12"), true, 12, 12.0, "12"},
        {Value("0"), false, 0, 0.0, "0"},
        {Value("false"), false, 0, 0.0, "false"},
        {Value("abc"), true, 0, 0.0, "abc"},
        {Value(1e300), true, 2147483647, 1e300, "1e+300"},
        {Value(-1e300), true, -2147483647 - 1, -1e300, "-1e+300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, ContainersNestCopyDeepAndCompare) {
    ValueMap inner{{"n", Value(1)}};
    ValueMap outer{{"list", Value(ValueVector{Value(1), Value("two"), Value(inner)})}};
    Value a(outer);
    Value b = a;
    // The change is made two levels down. If copies shared their containers, the list in a would
    // grow to four as well.
    b.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(a.asValueMap().at("list").asValueVector().size(), 3u);
    EXPECT_EQ(b.asValueMap().at("list").asValueVector().size(), 4u);
    EXPECT_NE(a, b);
    Value c = a;
    EXPECT_EQ(a, c);
    EXPECT_EQ(a.asValueMap().at("list").asValueVector()[2].asValueMap().at("n").asInt(), 1);
}

TEST(Value, WrongContainerReadsAsEmptyAndMutableAccessConverts) {
    Value text("x");
    EXPECT_TRUE(std::as_const(text).asValueMap().empty());
    EXPECT_TRUE(std::as_const(text).asValueVector().empty());
    EXPECT_EQ(text.getType(), Value::Type::String);
    // Without const, the access turns the string into a map, and the old text is lost.
    text.asValueMap()["k"] = Value(1);
    EXPECT_EQ(text.getType(), Value::Type::Map);
    EXPECT_EQ(std::as_const(text).asValueMap().at("k").asInt(), 1);
}
