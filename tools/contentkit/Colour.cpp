/*
 * Parses hex colours and derives related ones from them. Every operation returns a new value and
 * leaves its input alone. Only the darkening clamps its channels, so the other blends stay in
 * range only for amounts from 0 to 1.
 */
#include "tools/contentkit/Colour.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace content {

namespace {

// Reads two hex digits at `at`: "80" becomes 128 / 255, about 0.502. fromHex has already checked
// length and digits.
double channel(const std::string& hex, size_t at) {
    return std::strtol(hex.substr(at, 2).c_str(), nullptr, 16) / 255.0;
}

}  // namespace

Colour Colour::fromHex(const std::string& text) {
    const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    const bool valid = (hex.size() == 6 || hex.size() == 8) &&
                       hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (!valid) {
        throw std::runtime_error("not a hex colour: '" + text + "'");
    }
    Colour colour{channel(hex, 0), channel(hex, 2), channel(hex, 4), 1.0};
    if (hex.size() == 8) {
        colour.a = channel(hex, 6);
    }
    return colour;
}

Colour Colour::darker(double amount) const {
    // Darken, then push away from grey so outlines keep the hue of their fill.
    const double keep = 1.0 - amount;
    // With amount 0.5, (1, 0.6, 0.2) first becomes (0.5, 0.3, 0.1). The grey is 0.3 and the boost
    // 1.25, which gives (0.55, 0.3, 0.05).
    Colour dark{r * keep, g * keep, b * keep, a};
    const double grey = (dark.r + dark.g + dark.b) / 3.0;
    const double boost = 1.0 + amount * 0.5;
    dark.r = std::clamp(grey + (dark.r - grey) * boost, 0.0, 1.0);
    dark.g = std::clamp(grey + (dark.g - grey) * boost, 0.0, 1.0);
    dark.b = std::clamp(grey + (dark.b - grey) * boost, 0.0, 1.0);
    return dark;
}

Colour Colour::lighter(double amount) const {
    return Colour{r + (1.0 - r) * amount, g + (1.0 - g) * amount, b + (1.0 - b) * amount, a};
}

// Alpha is blended along with the channels, unlike in darker and lighter, which keep it.
Colour Colour::mixedWith(const Colour& other, double amount) const {
    return Colour{r + (other.r - r) * amount, g + (other.g - g) * amount,
                  b + (other.b - b) * amount, a + (other.a - a) * amount};
}

Colour Colour::withAlpha(double alpha) const {
    return Colour{r, g, b, alpha};
}

}  // namespace content
