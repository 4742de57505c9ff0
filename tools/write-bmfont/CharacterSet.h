#pragma once

#include <string>
#include <vector>

namespace content {

// The characters a bitmap font holds, as sorted distinct code points.
class CharacterSet {
public:
    // Printable ASCII and the accented letters of the game's texts (é è à ç ñ ö ü).
    static std::vector<char32_t> standard();
    // The distinct characters of a UTF-8 text; throws on a malformed sequence.
    static std::vector<char32_t> fromUtf8(const std::string& text);
};

}  // namespace content
