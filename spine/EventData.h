#pragma once

#include <string>

namespace spine {

// An event's name and default values; keys in an animation may override the values.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1;
    float balance = 0;
};

}  // namespace spine
