#pragma once

#include <cstddef>

// Counts the heap allocations of the whole program: this binary replaces the global
// operator new, so every `new` (containers and std::function included) passes here.
class AllocationCounter {
public:
    static size_t count();
};
