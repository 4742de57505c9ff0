#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "spine/Color.h"

namespace spine {

// Typed reads of one JSON object's members for the skeleton reader. A missing or null member
// gives the fallback; a member of the wrong type records an error naming the object and the
// member (the first error wins) and gives the fallback, so reading can go on without checks
// after every member.
class JsonFields {
public:
    JsonFields(const rapidjson::Value& object, std::string context, std::string& error);

    bool has(const char* key) const { return member(key) != nullptr; }
    // The raw member, null when absent or null.
    const rapidjson::Value* value(const char* key) const { return member(key); }
    float number(const char* key, float fallback);
    int integer(const char* key, int fallback);
    bool boolean(const char* key, bool fallback);
    std::string string(const char* key, const std::string& fallback = {});
    // Null when absent; null and an error when present but not of that type.
    const rapidjson::Value* array(const char* key);
    const rapidjson::Value* object(const char* key);
    // Hex "RRGGBBAA" (or "RRGGBB" when `withAlpha` is false).
    Color color(const char* key, const Color& fallback, bool withAlpha = true);
    // Every element must be a number.
    std::vector<float> numbers(const char* key, float scale = 1);

    void fail(const std::string& message);
    bool ok() const { return _error.empty(); }
    const std::string& context() const { return _context; }

private:
    const rapidjson::Value* member(const char* key) const;
    void wrongType(const char* key, const char* expected);

    const rapidjson::Value& _object;
    std::string _context;
    std::string& _error;
};

}  // namespace spine
