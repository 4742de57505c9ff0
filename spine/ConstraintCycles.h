#pragma once

#include <string>

namespace spine {

class SkeletonData;

// A constraint depends on another when a bone it reads (its target, or the bones its path
// hangs on) is moved by the other: one of that constraint's bones or a descendant. Such
// dependencies must not form a cycle (a constraint reading a bone it moves included), or no
// order of updates can pose the skeleton. Empty when there is none, else the cycle named.
std::string findConstraintCycle(const SkeletonData& data);

}  // namespace spine
