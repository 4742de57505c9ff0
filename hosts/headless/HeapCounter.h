#pragma once

#include <cstdint>

namespace host {

// Heap allocations through operator new since the program started (all threads).
int64_t heapAllocations();

}  // namespace host
