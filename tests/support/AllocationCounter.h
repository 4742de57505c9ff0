#pragma once

#include <cstddef>

// Counts the heap allocations of the whole program: a test or benchmark that compiles
// AllocationCounter.cpp into itself replaces the global operator new, so every `new`
// (containers and std::function included) passes here. Under AddressSanitizer the sanitizer
// owns operator new, so nothing is counted there and callers skip.
class AllocationCounter {
public:
    static bool isCounting();
    static size_t count();
};
