#pragma once

#include <string>

namespace spine {

struct EventData;

// One firing of an event key.
struct Event {
    const EventData* data = nullptr;
    // Animation time of the key, seconds.
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1;
    float balance = 0;
};

}  // namespace spine
