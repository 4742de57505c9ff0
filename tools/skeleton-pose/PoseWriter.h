#pragma once

#include <ostream>
#include <vector>

#include "spine/Event.h"

namespace spine {
class Skeleton;
}

// Writes a posed skeleton as JSON: bones, slots, draw order, events and world vertices.
void writePose(std::ostream& out, const spine::Skeleton& skeleton,
               const std::vector<spine::Event>& events);
