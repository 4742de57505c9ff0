/*
 * Formats through std::to_chars, whose shortest form fits the 64 characters with room to spare.
 */
#include "tools/contentkit/NumberFormat.h"

#include <charconv>

namespace content {

std::string formatNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace content
