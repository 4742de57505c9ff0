#pragma once

#include <cstddef>

// Counts the heap allocations of the whole program: a test or benchmark that compiles
// AllocationCounter.cpp into itself replaces the global operator new, so every `new`
// (containers and std::function included) passes here, and malloc, calloc and realloc, which
// count when called from the program's own code (not from the GL driver or system
// libraries). Under AddressSanitizer the sanitizer owns the allocator, so nothing is counted
// there and callers skip.
class AllocationCounter {
public:
    static bool isCounting();
    static size_t count();
};
