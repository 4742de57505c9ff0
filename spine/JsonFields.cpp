/*
 * Reads typed members of one JSON object, looking values up through member(). A reader that meets
 * an unsuitable value reports it through wrongType() and fail() into an error string owned by the
 * caller, then returns its fallback or an empty result. Several readers can share that string, so
 * a caller may read a whole structure and test for an error once at the end.
 */
#include "spine/JsonFields.h"

#include <cmath>

namespace spine {
namespace {

// Larger magnitudes are no sensible skeleton value and would overflow float maths.
constexpr double kLargest = 1e9;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two hex digits at `text[at]` as 0..1; false when they are not hex.
bool hexChannel(const std::string& text, size_t at, float& out) {
    int high = hexDigit(text[at]);
    int low = hexDigit(text[at + 1]);
    if (high < 0 || low < 0) return false;
    out = static_cast<float>(high * 16 + low) / 255.0f;
    return true;
}

}  // namespace

// The object and the error string are held by reference, so both must outlive this reader; the
// context is its own copy.
JsonFields::JsonFields(const rapidjson::Value& object, std::string context, std::string& error)
    : _object(object), _context(std::move(context)), _error(error) {}

const rapidjson::Value* JsonFields::member(const char* key) const {
    // FindMember needs an object, so anything else counts as having no members and leads to the
    // fallbacks.
    if (!_object.IsObject()) return nullptr;
    auto it = _object.FindMember(key);
    if (it == _object.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

void JsonFields::fail(const std::string& message) {
    if (_error.empty()) _error = _context + ": " + message;
}

void JsonFields::wrongType(const char* key, const char* expected) {
    fail(std::string("'") + key + "' must be " + expected);
}

float JsonFields::number(const char* key, float fallback) {
    const rapidjson::Value* value = member(key);
    if (!value) return fallback;
    // The range is tested as a double, before the cast to float; 2e9 is refused although it is a
    // number.
    if (!value->IsNumber() || std::fabs(value->GetDouble()) > kLargest) {
        wrongType(key, "a number");
        return fallback;
    }
    return static_cast<float>(value->GetDouble());
}

int JsonFields::integer(const char* key, int fallback) {
    const rapidjson::Value* value = member(key);
    if (!value) return fallback;
    // A value written as 3.0 is stored as a double and is refused here, as is one beyond 32 bits.
    if (!value->IsInt()) {
        wrongType(key, "an integer");
        return fallback;
    }
    return value->GetInt();
}

bool JsonFields::boolean(const char* key, bool fallback) {
    const rapidjson::Value* value = member(key);
    if (!value) return fallback;
    if (!value->IsBool()) {
        wrongType(key, "true or false");
        return fallback;
    }
    return value->GetBool();
}

std::string JsonFields::string(const char* key, const std::string& fallback) {
    const rapidjson::Value* value = member(key);
    if (!value) return fallback;
    if (!value->IsString()) {
        wrongType(key, "a string");
        return fallback;
    }
    return std::string(value->GetString(), value->GetStringLength());
}

const rapidjson::Value* JsonFields::array(const char* key) {
    const rapidjson::Value* value = member(key);
    if (value && !value->IsArray()) {
        wrongType(key, "an array");
        return nullptr;
    }
    return value;
}

const rapidjson::Value* JsonFields::object(const char* key) {
    const rapidjson::Value* value = member(key);
    if (value && !value->IsObject()) {
        wrongType(key, "an object");
        return nullptr;
    }
    return value;
}

Color JsonFields::color(const char* key, const Color& fallback, bool withAlpha) {
    // A missing, empty or non-string member ends at the fallback; of these, the non-string one has
    // recorded an error by then.
    std::string text = string(key);
    if (text.empty()) return fallback;
    size_t length = withAlpha ? 8 : 6;
    Color color = fallback;
    // The length test comes first because hexChannel reads two characters unchecked. Channels fill
    // a copy, so a bad digit late in the text cannot leave half a colour in the result. Without
    // alpha, the fallback's alpha stays.
    bool valid = text.size() == length && hexChannel(text, 0, color.r) &&
                 hexChannel(text, 2, color.g) && hexChannel(text, 4, color.b) &&
                 (!withAlpha || hexChannel(text, 6, color.a));
    if (!valid) {
        wrongType(key, withAlpha ? "a colour RRGGBBAA" : "a colour RRGGBB");
        return fallback;
    }
    return color;
}

std::vector<float> JsonFields::numbers(const char* key, float scale) {
    std::vector<float> out;
    const rapidjson::Value* values = array(key);
    if (!values) return out;
    out.reserve(values->Size());
    for (const auto& value : values->GetArray()) {
        if (!value.IsNumber() || std::fabs(value.GetDouble()) > kLargest) {
            wrongType(key, "an array of numbers");
            // One bad element discards the whole list, so a returned element keeps the position it
            // had in the array.
            return {};
        }
        out.push_back(static_cast<float>(value.GetDouble()) * scale);
    }
    return out;
}

}  // namespace spine
