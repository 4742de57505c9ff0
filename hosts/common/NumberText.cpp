/*
 * Parses text into numbers with std::from_chars, which ignores the locale and skips no leading
 * spaces, and gives nullopt unless every character was used.
 */
#include "hosts/common/NumberText.h"

#include <charconv>
#include <cmath>

namespace host {

std::optional<double> NumberText::toDouble(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [last, status] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "3x" yields 3 with last before end.
    // It also accepts "inf" and "nan".
    if (text.empty() || status != std::errc() || last != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> NumberText::toNonNegative(std::string_view text) {
    auto value = toDouble(text);
    if (!value || *value < 0.0) return std::nullopt;
    return value;
}

std::optional<int> NumberText::toPositiveInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [last, status] = std::from_chars(text.data(), end, value);
    if (text.empty() || status != std::errc() || last != end || value <= 0) return std::nullopt;
    return value;
}

}  // namespace host
