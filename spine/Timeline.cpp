/*
 * Finds the key in force at a time by binary search over sorted times.
 */
#include "spine/Timeline.h"

#include <algorithm>

namespace spine {

size_t Timeline::frameAt(float time) const {
    auto after = std::upper_bound(_times.begin(), _times.end(), time);
    if (after == _times.begin()) return 0;
    return static_cast<size_t>(after - _times.begin()) - 1;
}

}  // namespace spine
