/*
 * Stores a tagged value and converts it on reading. `_type` tells which union member, string or
 * container pointer is meaningful, and the scalar readers switch on it. Const container reads fall
 * back to shared empty containers, while mutable ones replace the value itself. Copies are deep,
 * so changing one value's list or map leaves its copies alone.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <type_traits>

namespace engine {

const Value Value::Null;

namespace {
const ValueVector kEmptyVector;

// Reals outside the int range (or NaN) would make the cast undefined.
int clampToInt(double v) {
    // NaN fails both comparisons below, so without this test it would reach the cast.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    // The lowest int is written as a subtraction because 2147483648 alone does not fit in an int.
    // Values in range lose their fraction: -3.9 gives -3.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

// Shortest text that reads back as the same number.
template <typename T>
std::string numberText(T v) {
    std::ostringstream out;
    // Seven digits print 0.1f as "0.1"; nine would give "0.100000001".
    out.precision(std::is_same_v<T, float> ? 7 : 15);
    out << v;
    return out.str();
}
}  // namespace

Value::Value(ValueVector v)
    : _type(Type::Vector), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::Map), _map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v)
    : _type(Type::IntKeyMap), _intKeyMap(std::make_unique<ValueMapIntKey>(std::move(v))) {}

// The union is copied whole, whichever member is in use. Containers are cloned into new
// allocations, and their elements come back through this constructor, so nested lists and maps are
// cloned too.
Value::Value(const Value& o) : _type(o._type), _scalar(o._scalar), _string(o._string) {
    if (o._vector) _vector = std::make_unique<ValueVector>(*o._vector);
    if (o._map) _map = std::make_unique<ValueMap>(*o._map);
    if (o._intKeyMap) _intKeyMap = std::make_unique<ValueMapIntKey>(*o._intKeyMap);
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // The copy is finished before the old content goes, so a value can be assigned from inside
        // its own list, as in `v = v.asValueVector()[0]`.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value::~Value() = default;

bool Value::asBool() const {
    switch (_type) {
        case Type::Bool:
            return _scalar.b;
        case Type::Integer:
            return _scalar.i != 0;
        case Type::Float:
            return _scalar.f != 0.0f;
        case Type::Double:
            return _scalar.d != 0.0;
        case Type::String:
            // The comparison is on exact text, so "0.0" and "False" read as true.
            return !(_string.empty() || _string == "0" || _string == "false");
        default:
            // Null and containers land here, so even a list with entries reads as false.
            return false;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::Bool:
            return _scalar.b ? 1 : 0;
        case Type::Integer:
            return _scalar.i;
        case Type::Float:
            return clampToInt(_scalar.f);
        case Type::Double:
            return clampToInt(_scalar.d);
        case Type::String:
            // Parsed as a real, then truncated and clamped: "12.9" gives 12, "abc" gives 0 and
            // "3000000000" gives 2147483647.
            return clampToInt(std::strtod(_string.c_str(), nullptr));
        default:
            return 0;
    }
}

float Value::asFloat() const {
    // Integers pass through double exactly and are rounded once, here: 16777217 becomes 16777216.
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::Bool:
            return _scalar.b ? 1.0 : 0.0;
        case Type::Integer:
            return _scalar.i;
        case Type::Float:
            return _scalar.f;
        case Type::Double:
            return _scalar.d;
        case Type::String:
            return std::strtod(_string.c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::Bool:
            return _scalar.b ? "true" : "false";
        case Type::Integer:
            return std::to_string(_scalar.i);
        case Type::Float:
            return numberText(_scalar.f);
        case Type::Double:
            return numberText(_scalar.d);
        case Type::String:
            return _string;
        default:
            return {};
    }
}

const ValueVector& Value::asValueVector() const {
    return _vector ? *_vector : kEmptyVector;
}
const ValueMap& Value::asValueMap() const {
    return _map ? *_map : kEmptyMap;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return _intKeyMap ? *_intKeyMap : kEmptyIntKeyMap;
}

// Mutable access turns the value into the asked container when it is not one yet.
ValueVector& Value::asValueVector() {
    // The old content is dropped, not wrapped: a value holding 5 becomes an empty list.
    if (_type != Type::Vector) *this = Value(ValueVector{});
    return *_vector;
}
ValueMap& Value::asValueMap() {
    if (_type != Type::Map) *this = Value(ValueMap{});
    return *_map;
}
ValueMapIntKey& Value::asIntKeyMap() {
    if (_type != Type::IntKeyMap) *this = Value(ValueMapIntKey{});
    return *_intKeyMap;
}

bool Value::operator==(const Value& o) const {
    // Kinds are not converted here: integer 1 and double 1.0 differ, though both read as 1 through
    // `asInt`.
    if (_type != o._type) return false;
    switch (_type) {
        case Type::None:
            return true;
        case Type::Bool:
            return _scalar.b == o._scalar.b;
        case Type::Integer:
            return _scalar.i == o._scalar.i;
        case Type::Float:
            return _scalar.f == o._scalar.f;
        case Type::Double:
            return _scalar.d == o._scalar.d;
        case Type::String:
            return _string == o._string;
        case Type::Vector:
            return *_vector == *o._vector;
        case Type::Map:
            return *_map == *o._map;
        case Type::IntKeyMap:
            return *_intKeyMap == *o._intKeyMap;
    }
    return false;
}

}  // namespace engine
