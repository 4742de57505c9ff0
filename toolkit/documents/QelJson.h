#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

// Typed reads of a parsed scene document. Every read checks the member's type first: a
// missing member gives the default, and so does a member of another type, so a damaged
// document can never make the reader look at the wrong kind of value.
using Json = rapidjson::Value;
using JsonDocument = std::unique_ptr<rapidjson::Document>;

// The file's bytes through the engine's file reader (search paths, decrypting readers);
// empty when it cannot be read.
std::string readJsonFileData(const std::string& file);
// Null, with a log line naming the file and the fault, when the file is missing or is not
// a JSON object.
JsonDocument readJsonFromFile(const std::string& file);
JsonDocument parseJson(const std::string& text, const std::string& nameForLog);

// The member, or null when `json` is not an object or lacks it.
const Json* Json_getItem(const Json* json, const char* key);
// The i-th element of an array or member value of an object; null past the end.
const Json* Json_getItemAt(const Json* json, int index);
// Elements of an array or members of an object; 0 for anything else.
int Json_getSize(const Json* json);

// True only for the JSON value true; false for any other present value.
bool Json_getBool(const Json* json, const char* key, bool defaultValue);
// Fractions are cut toward zero; numbers beyond the int range are clamped.
int Json_getInt(const Json* json, const char* key, int defaultValue);
float Json_getFloat(const Json* json, const char* key, float defaultValue);
const char* Json_getString(const Json* json, const char* key, const char* defaultValue);
// Two decimals, cut toward zero: 1.239 gives 1.23 and -0.005 gives 0.
float Json_getRoundedFloat(const Json* json, const char* key, float defaultValue);
