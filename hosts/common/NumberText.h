#pragma once

#include <optional>
#include <string_view>

namespace host {

// Strict reading of numbers typed by people: the whole text must be the number.
class NumberText {
public:
    // A finite decimal number ("3", "-0.5", "1e2"); nullopt for anything else.
    static std::optional<double> toDouble(std::string_view text);
    // Like toDouble, and at least zero.
    static std::optional<double> toNonNegative(std::string_view text);
    // A positive whole number that fits an int.
    static std::optional<int> toPositiveInt(std::string_view text);
};

}  // namespace host
