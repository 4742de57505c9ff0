#pragma once

#include <string_view>
#include <utility>

namespace spine {

// Looks a word of a file format up in a table of (word, value) pairs; false when absent.
template <typename Value, size_t N>
bool lookUpWord(const std::pair<const char*, Value> (&table)[N], std::string_view word,
                Value& out) {
    for (const auto& [name, value] : table) {
        if (word == name) {
            out = value;
            return true;
        }
    }
    return false;
}

}  // namespace spine
