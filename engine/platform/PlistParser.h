#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// Reads XML property lists: dict, array, string, integer, real, true, false, date and data
// (the last two kept as their text). Anything malformed gives no result and one log line.
class PlistParser {
public:
    // Deeper documents are refused, so hostile input cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // The top-level dict or array.
    static std::optional<Value> parse(const char* bytes, std::size_t size);
    // The same without logging: on failure `error` says why.
    static std::optional<Value> parse(const char* bytes, std::size_t size, std::string& error);
    // The top-level dict, or an empty map (with a log line) for anything else.
    static ValueMap parseDictionary(const char* bytes, std::size_t size);
    // The top-level array, or an empty vector (with a log line) for anything else.
    static ValueVector parseArray(const char* bytes, std::size_t size);
};

}  // namespace engine
