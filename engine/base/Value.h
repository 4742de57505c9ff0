#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// A property-list value: nothing, a scalar, a text, a list or a map. Reads convert between
// kinds the lenient way property lists need ("12" reads as 12, 0 as false); a read of the
// wrong container kind gives an empty one.
class Value {
public:
    enum class Type { None, Bool, Integer, Float, Double, String, Vector, Map, IntKeyMap };

    Value() = default;
    Value(bool v) : _type(Type::Bool) { _scalar.b = v; }
    Value(int v) : _type(Type::Integer) { _scalar.i = v; }
    Value(float v) : _type(Type::Float) { _scalar.f = v; }
    Value(double v) : _type(Type::Double) { _scalar.d = v; }
    Value(const char* v) : _type(Type::String), _string(v ? v : "") {}
    Value(std::string v) : _type(Type::String), _string(std::move(v)) {}
    Value(ValueVector v);
    Value(ValueMap v);
    Value(ValueMapIntKey v);

    Value(const Value& o);
    Value(Value&& o) noexcept = default;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept = default;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::None; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();
    const ValueMapIntKey& asIntKeyMap() const;
    ValueMapIntKey& asIntKeyMap();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    static const Value Null;

private:
    Type _type = Type::None;
    union {
        bool b;
        int i;
        float f;
        double d;
    } _scalar{};
    std::string _string;
    // Containers live behind pointers so Value stays small and can hold itself.
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueMapIntKey> _intKeyMap;
};

}  // namespace engine
