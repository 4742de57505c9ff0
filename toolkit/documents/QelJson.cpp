/*
 * Loads scene documents with rapidjson and reads typed members out of them. A load goes from the
 * engine's file reader through the parser to a document the caller owns, or ends in a log line and
 * null. The getters rest on Json_getItem, which accepts a null or non-object parent, so reads can
 * be chained through absent members without a check at each step. Pointers to members and to their
 * strings reach into the document and are valid only while it lives.
 */
#include "toolkit/documents/QelJson.h"

#include <rapidjson/error/en.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kLogTag = "QelLayerJson";

}  // namespace

std::string readJsonFileData(const std::string& file) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    // An unresolved name gives empty text, which readJsonFromFile reports in the same way as an
    // empty file.
    if (path.empty()) return {};
    return files->getStringFromFile(path);
}

JsonDocument parseJson(const std::string& text, const std::string& nameForLog) {
    auto document = std::make_unique<rapidjson::Document>();
    // Iterative parsing: a document nested thousands of levels deep cannot exhaust the stack.
    document->Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document->HasParseError()) {
        engine::logError(kLogTag, "%s: not valid JSON at byte %zu: %s", nameForLog.c_str(),
                         document->GetErrorOffset(),
                         rapidjson::GetParseError_En(document->GetParseError()));
        return nullptr;
    }
    // A bare array or number is valid JSON and parses without error, so the root's type needs a
    // test of its own.
    if (!document->IsObject()) {
        engine::logError(kLogTag, "%s: the document is not a JSON object", nameForLog.c_str());
        return nullptr;
    }
    return document;
}

JsonDocument readJsonFromFile(const std::string& file) {
    const std::string text = readJsonFileData(file);
    if (text.empty()) {
        engine::logError(kLogTag, "%s: document missing or empty", file.c_str());
        return nullptr;
    }
    return parseJson(text, file);
}

const Json* Json_getItem(const Json* json, const char* key) {
    if (json == nullptr || !json->IsObject()) return nullptr;
    auto found = json->FindMember(key);
    return found == json->MemberEnd() ? nullptr : &found->value;
}

const Json* Json_getItemAt(const Json* json, int index) {
    // Json_getSize gives 0 for scalars, so whatever passes this check is an array or an object.
    if (json == nullptr || index < 0 || index >= Json_getSize(json)) return nullptr;
    if (json->IsArray()) return &(*json)[static_cast<rapidjson::SizeType>(index)];
    return &(json->MemberBegin() + index)->value;
}

int Json_getSize(const Json* json) {
    if (json == nullptr) return 0;
    if (json->IsArray()) return static_cast<int>(json->Size());
    if (json->IsObject()) return static_cast<int>(json->MemberCount());
    return 0;
}

bool Json_getBool(const Json* json, const char* key, bool defaultValue) {
    const Json* item = Json_getItem(json, key);
    if (item == nullptr) return defaultValue;
    // Unlike the other getters, a member of another type gives false here and not the default:
    // with a default of true, a stored 1 still reads as false.
    return item->IsTrue();
}

int Json_getInt(const Json* json, const char* key, int defaultValue) {
    const Json* item = Json_getItem(json, key);
    if (item == nullptr || !item->IsNumber()) return defaultValue;
    // Fractions and numbers too big for an int take the longer way through double: 2.9 gives 2,
    // and 3000000000 gives 2147483647.
    if (item->IsInt()) return item->GetInt();
    const double value = std::trunc(item->GetDouble());
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined behaviour.
    return value <= low    ? std::numeric_limits<int>::min()
           : value >= high ? std::numeric_limits<int>::max()
                           : static_cast<int>(value);
}

float Json_getFloat(const Json* json, const char* key, float defaultValue) {
    const Json* item = Json_getItem(json, key);
    if (item == nullptr || !item->IsNumber()) return defaultValue;
    const double value = item->GetDouble();
    constexpr double limit = std::numeric_limits<float>::max();
    // Clamped while still a double, since a value such as 1e300 does not fit a float.
    return static_cast<float>(value > limit ? limit : value < -limit ? -limit : value);
}

const char* Json_getString(const Json* json, const char* key, const char* defaultValue) {
    const Json* item = Json_getItem(json, key);
    if (item == nullptr || !item->IsString()) return defaultValue;
    return item->GetString();
}

float Json_getRoundedFloat(const Json* json, const char* key, float defaultValue) {
    const Json* item = Json_getItem(json, key);
    if (item == nullptr || !item->IsNumber()) return defaultValue;
    // Two decimals are what the editor shows. The nudge keeps 0.29 from becoming 0.28 when
    // its binary value falls a hair short.
    const double value = item->GetDouble();
    // 0.29 times 100 comes out just under 29; the nudge lifts it past 29 before the cut, so 0.29
    // survives, while 1.239 still becomes 1.23. The nudge takes the value's sign, so negative
    // numbers are treated alike.
    const double rounded = std::trunc(value * 100.0 + std::copysign(1e-7, value)) / 100.0;
    constexpr double limit = std::numeric_limits<float>::max();
    const double clamped = rounded > limit ? limit : rounded < -limit ? -limit : rounded;
    // A small negative such as -0.005 is cut to negative zero, which compares equal to 0.0 and is
    // replaced by plain zero.
    return static_cast<float>(clamped == 0.0 ? 0.0 : clamped);
}
