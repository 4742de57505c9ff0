#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Writes a map or vector as an XML property list that PlistParser reads back to an equal
// value. Dict keys are sorted so the same value always gives the same bytes; empty values
// are left out; numbers use the shortest text that reads back exactly.
class PlistWriter {
public:
    // "" with a log line when `root` is neither a map nor a vector.
    static std::string toXml(const Value& root);
};

}  // namespace engine
